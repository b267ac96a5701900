// The processors of a Windows system the process may run on.
#define WIN32_LEAN_AND_MEAN
#include "platform/processors.hpp"

#include <windows.h>

#include <bitset>
#include <thread>

unsigned processors_available() {
    // The process's affinity mask covers its processor group, as a job object or start /affinity
    // narrows it.
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) != 0 && process_mask != 0)
        return static_cast<unsigned>(std::bitset<sizeof(DWORD_PTR) * 8>(process_mask).count());
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}
