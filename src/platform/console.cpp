// Standard output: written through at once on a terminal, gathered otherwise and written at exit.
#include "platform/console.hpp"

#include <cstdlib>
#include <string>

#include "platform/descriptors.hpp"

namespace {
struct ConsoleBuffer {
    bool is_terminal = prepare_standard_output();
    bool flush_registered = false;
    std::string pending;
};

ConsoleBuffer& console_buffer() {
    static ConsoleBuffer buffer;
    return buffer;
}

// Standard output is the one channel for every console text: a failure to write it has nowhere
// to be reported, so it is left alone.
void write_console(std::string_view text) { static_cast<void>(write_all(STANDARD_OUTPUT, text)); }
}  // namespace

void console_write(std::string_view text) {
    ConsoleBuffer& buffer = console_buffer();
    if (buffer.is_terminal) {
        write_console(text);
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
    write_console(buffer.pending);
    buffer.pending.clear();
}

void console_flush_at_end() {
    ignore_broken_pipe_signal();
    console_flush();
}
