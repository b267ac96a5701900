// Standard output on POSIX systems.
#include "platform/console.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {
struct ConsoleBuffer {
    std::string pending;
    bool is_terminal = ::isatty(STDOUT_FILENO) == 1;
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
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}
}  // namespace

void console_write(std::string_view text) {
    ConsoleBuffer& buffer = console_buffer();
    if (buffer.is_terminal) {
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
