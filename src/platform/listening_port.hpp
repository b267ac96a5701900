// A port a server listens on: its own while it listens.
#pragma once

#include <cstdint>

// Readies a socket, by its system handle, to be bound and listen: no other program may bind its
// port while it listens, and a server started anew binds the port at once, the connections of
// the last one still closing. False, with the system's error number, when the system refuses.
bool claim_listening_port(std::intptr_t socket, int& error);
