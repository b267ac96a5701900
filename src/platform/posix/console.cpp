// Standard output on POSIX systems.
#include <unistd.h>

#include "platform/descriptors.hpp"

bool prepare_standard_output() { return ::isatty(STANDARD_OUTPUT) == 1; }
