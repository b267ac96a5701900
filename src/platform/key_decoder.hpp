// Turning the bytes a terminal sends into keys.
#pragma once

#include "platform/keyboard.hpp"

inline constexpr int BYTE_END = -1;   // end of input or a read error
inline constexpr int BYTE_NONE = -2;  // no byte came soon enough after an escape

// One key from read_byte(following_escape), which answers a byte 0..255, BYTE_END, or, when
// following_escape is true, BYTE_NONE if the terminal sent nothing more at once.
// ESC [ parameters final-byte and ESC O x are one key, as is ESC with any other byte (a key
// pressed with Alt) and ESC alone; all of them are ignored.
template <typename ReadByte>
Key decode_key(ReadByte read_byte) {
    constexpr int ESCAPE = 0x1B;
    const int first = read_byte(false);
    if (first == BYTE_END) return {KeyKind::end_of_input, 0};
    if (first != ESCAPE) return {KeyKind::character, static_cast<char>(first)};

    const int second = read_byte(true);
    if (second == BYTE_END) return {KeyKind::end_of_input, 0};
    if (second == 'O') {
        if (read_byte(true) == BYTE_END) return {KeyKind::end_of_input, 0};
    } else if (second == '[') {
        // Parameter and intermediate bytes (0x20..0x3F) run up to the final byte (0x40..0x7E).
        for (;;) {
            const int next = read_byte(true);
            if (next == BYTE_END) return {KeyKind::end_of_input, 0};
            if (next == BYTE_NONE || next < 0x20 || next > 0x3F) break;
        }
    }
    return {KeyKind::ignored, 0};
}
