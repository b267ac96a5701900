// The three standard streams on Windows.
#include "platform/standard_streams.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {
constexpr const char* NULL_DEVICE = "NUL";
}

bool open_missing_standard_streams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::_get_osfhandle(descriptor) != -1) continue;
        // The C runtime gives the lowest free number, which the lower ones being open makes this.
        const int opened = ::_open(NULL_DEVICE, descriptor == 0 ? _O_WRONLY : _O_RDONLY);
        if (opened != descriptor) {
            if (opened >= 0) ::_close(opened);
            return false;
        }
    }
    return true;
}

// A console answers its mode; a file, a pipe and the null device (a character device too) do not.
bool standard_output_is_terminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}
