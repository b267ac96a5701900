// The processors of a POSIX system the process may run on.
#include "platform/processors.hpp"

#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

unsigned processors_available() {
#ifdef __linux__
    // A process started under taskset, a container's CPU set or a batch system's may use fewer
    // processors than the machine has.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}
