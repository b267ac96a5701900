// Turning the bytes a terminal sends into keys.
#pragma once

#include "platform/keyboard.hpp"

inline constexpr int BYTE_END = -1;   // end of input or a read error
inline constexpr int BYTE_NONE = -2;  // nothing came within the short wait after an escape

// How long a read may wait for its byte.
enum class ByteWait {
    until_it_comes,
    // Only for the byte right after an ESC, the one place where time tells keys apart: a terminal
    // sends a key's whole sequence at once, so nothing soon after ESC means Escape pressed alone.
    briefly,
};

// What one key leaves for the next: the ESC that ended it, which begins the next key.
struct KeyDecoder {
    bool escape_read = false;
};

// One key from read_byte(wait), which answers a byte 0..255, BYTE_END, or, when the wait is
// brief, BYTE_NONE if nothing came. The keys that begin with ESC are all ignored:
//   ESC [ ... final    a control sequence (arrows, function keys, Delete), up to its final
//                      byte 0x40..0x7E however slowly the bytes come
//   ESC O x            the short form of a few of them
//   ESC x              a key pressed with Alt, x being any other byte
//   ESC, then nothing  Escape alone
//   ESC ESC            Escape alone; the second ESC begins the next key
// Any ESC within a sequence likewise ends it and begins the next key, so that a sequence cut
// short never turns the rest of the next one into keys.
template <typename ReadByte>
Key decode_key(KeyDecoder& decoder, ReadByte read_byte) {
    constexpr int ESCAPE = 0x1B;
    constexpr int FIRST_FINAL = 0x40;
    constexpr int LAST_FINAL = 0x7E;

    const int first = decoder.escape_read ? ESCAPE : read_byte(ByteWait::until_it_comes);
    decoder.escape_read = false;
    if (first == BYTE_END) return {KeyKind::end_of_input, 0};
    if (first != ESCAPE) return {KeyKind::character, static_cast<char>(first)};

    const int second = read_byte(ByteWait::briefly);
    int last = second;
    if (second == '[') {
        do last = read_byte(ByteWait::until_it_comes);
        while (last != BYTE_END && last != ESCAPE && (last < FIRST_FINAL || last > LAST_FINAL));
    } else if (second == 'O') {
        last = read_byte(ByteWait::until_it_comes);
    }
    if (last == BYTE_END) return {KeyKind::end_of_input, 0};
    decoder.escape_read = last == ESCAPE;
    return {KeyKind::ignored, 0};
}
