// Control bytes written as ls -b writes them.
#include "platform/shown_text.hpp"

#include <array>

namespace {
constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE = 0x7F;

// A control byte as a backslash and three octal digits: "\033" for ESC.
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
