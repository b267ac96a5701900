// Standard output on Windows.
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/descriptors.hpp"

bool prepare_standard_output() {
    // In text mode the C runtime writes each line feed as CR LF, the line end a Windows user
    // expects on the console and in a redirected console log alike.
    ::_setmode(STANDARD_OUTPUT, _O_TEXT);
    // A console, not merely a character device: NUL is one too, and is better written in one go.
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

// Windows has no broken-pipe signal: the write simply fails.
void ignore_broken_pipe_signal() {}
