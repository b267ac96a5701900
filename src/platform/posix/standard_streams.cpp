// The three standard streams on POSIX systems.
#include "platform/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {
constexpr const char* NULL_DEVICE = "/dev/null";
}

bool open_missing_standard_streams() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // The lower ones are open by now, so open answers this very number.
        const int opened = ::open(NULL_DEVICE, descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (opened != descriptor) {
            if (opened >= 0) ::close(opened);
            return false;
        }
    }
    return true;
}

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }
