// quillmark's messages on standard error: one line each, named after the program.
#include "cli/exit_status.hpp"

#include <array>
#include <string>

#include "platform/output_files.hpp"

namespace {
constexpr std::string_view PROGRAM_PREFIX = "quillmark: ";
constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE = 0x7F;

// A control byte as a backslash and three octal digits, as ls -b shows it: "\033" for ESC.
void append_escaped(std::string& line, unsigned char byte) {
    const std::array<char, 4> octal = {'\\', static_cast<char>('0' + (byte >> 6)),
                                       static_cast<char>('0' + ((byte >> 3) & 7)),
                                       static_cast<char>('0' + (byte & 7))};
    line.append(octal.data(), octal.size());
}
}  // namespace

std::string shown_safely(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < FIRST_PRINTABLE || byte == DELETE)
            append_escaped(shown, byte);
        else
            shown += character;
    }
    return shown;
}

void say_error(std::string_view subject, std::string_view cause) {
    std::string line(PROGRAM_PREFIX);
    line.append(shown_safely(subject)).append(": ").append(shown_safely(cause)).append("\n");
    write_standard_error(line);
}

void say_error(std::string_view message) {
    std::string line(PROGRAM_PREFIX);
    line.append(shown_safely(message)).append("\n");
    write_standard_error(line);
}
