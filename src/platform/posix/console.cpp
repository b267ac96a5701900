// Standard output on POSIX systems.
#include <signal.h>
#include <unistd.h>

#include "platform/descriptors.hpp"

bool prepare_standard_output() { return ::isatty(STANDARD_OUTPUT) == 1; }

void ignore_broken_pipe_signal() { ::signal(SIGPIPE, SIG_IGN); }
