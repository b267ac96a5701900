// A listening port on a POSIX system: SO_REUSEADDR binds a port whose last connections are still
// in TIME_WAIT, and never one another socket listens on.
#include "platform/listening_port.hpp"

#include <sys/socket.h>

#include <cerrno>

bool claim_listening_port(std::intptr_t socket, int& error) {
    const int on = 1;
    if (::setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0) return true;
    error = errno;
    return false;
}
