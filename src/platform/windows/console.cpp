// Standard output on Windows.
#include "platform/console.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdlib>
#include <string>

namespace {
constexpr int STDOUT_DESCRIPTOR = 1;
// The C runtime writes at most this much in one call; longer texts go out in pieces.
constexpr std::size_t LARGEST_WRITE = 1U << 30;

// A console, not merely a character device: NUL is one too, and is better written in one go.
bool stdout_is_console() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

struct ConsoleBuffer {
    // In text mode the C runtime writes each line feed as CR LF, the line end a Windows user
    // expects on the console and in a redirected console log alike.
    ConsoleBuffer() { ::_setmode(STDOUT_DESCRIPTOR, _O_TEXT); }

    std::string pending;
    bool is_console = stdout_is_console();
    bool flush_registered = false;
};

ConsoleBuffer& console_buffer() {
    static ConsoleBuffer buffer;
    return buffer;
}

// Standard output is the one channel for every console text; a failure to write it has
// nowhere to be reported, so it ends the write and is otherwise left alone.
void write_all(std::string_view text) {
    while (!text.empty()) {
        const std::size_t piece = text.size() < LARGEST_WRITE ? text.size() : LARGEST_WRITE;
        const int written = ::_write(STDOUT_DESCRIPTOR, text.data(), static_cast<unsigned>(piece));
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}
}  // namespace

void console_write(std::string_view text) {
    ConsoleBuffer& buffer = console_buffer();
    if (buffer.is_console) {
        write_all(text);
        return;
    }
    if (!buffer.flush_registered) {
        buffer.flush_registered = true;
        std::atexit(console_flush);
    }
    buffer.pending += text;
}

void console_flush() {
    ConsoleBuffer& buffer = console_buffer();
    write_all(buffer.pending);
    buffer.pending.clear();
}
