// A listening port on Windows: SO_EXCLUSIVEADDRUSE, for Windows's SO_REUSEADDR would let another
// program bind the same port and take its connections. Windows binds a port whose last
// connections are still closing without being told.
#include "platform/listening_port.hpp"

#include <winsock2.h>

bool claim_listening_port(std::intptr_t socket, int& error) {
    const BOOL on = TRUE;
    if (::setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                     reinterpret_cast<const char*>(&on), sizeof on) == 0)
        return true;
    error = ::WSAGetLastError();
    return false;
}
