// The characters of code page 437, the character set the game draws its names in, as UTF-8;
// and which bytes of a text are well-formed UTF-8.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "vocabulary/vocabulary.hpp"

namespace {
// Bytes 0x00 to 0x1F and 0x7F are the code page's pictures (a face, card suits, arrows) rather
// than control codes, so every byte of a name, NUL aside, is a character that prints; 0x20 to
// 0x7E are ASCII.
// clang-format off
constexpr std::array<char32_t, 0x20> PICTURES = {
    U'\u0000', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',  // 00
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',  // 08
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',  // 10
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',  // 18
};
constexpr char32_t HOUSE = U'\u2302';  // 7F
constexpr std::array<char32_t, 0x80> UPPER_HALF = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',  // 80
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',  // 88
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',  // 90
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',  // 98
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',  // A0
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',  // A8
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',  // B0
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',  // B8
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',  // C0
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',  // C8
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',  // D0
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',  // D8
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',  // E0
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',  // E8
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',  // F0
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',  // F8
};
// clang-format on

constexpr char32_t character_of(std::size_t byte) {
    if (byte < PICTURES.size()) return PICTURES[byte];
    if (byte < 0x7F) return static_cast<char32_t>(byte);
    if (byte == 0x7F) return HOUSE;
    return UPPER_HALF[byte - 0x80];
}

// A character as UTF-8: one to three bytes, for the code points of the table.
struct Utf8Character {
    std::array<char, 3> bytes;
    std::size_t length;
};

constexpr Utf8Character utf8_of(char32_t code_point) {
    if (code_point < 0x80) return {{static_cast<char>(code_point), 0, 0}, 1};
    if (code_point < 0x800)
        return {
            {static_cast<char>(0xC0 | (code_point >> 6)), static_cast<char>(0x80 | (code_point & 0x3F)), 0},
            2};
    return {
        {static_cast<char>(0xE0 | (code_point >> 12)), static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)),
         static_cast<char>(0x80 | (code_point & 0x3F))},
        3};
}

constexpr std::array<Utf8Character, 256> utf8_table() {
    std::array<Utf8Character, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = utf8_of(character_of(byte));
    return table;
}

constexpr std::array<Utf8Character, 256> UTF8_CHARACTERS = utf8_table();
}  // namespace

std::string_view code_page_437_character(std::uint8_t byte) {
    const Utf8Character& character = UTF8_CHARACTERS[byte];
    return {character.bytes.data(), character.length};
}

char* put_code_page_437_as_utf8(std::string_view saved, char* at) {
    // Three bytes are copied for every character, of which its length is kept.
    for (const char byte : saved) {
        const Utf8Character& character = UTF8_CHARACTERS[static_cast<std::uint8_t>(byte)];
        std::memcpy(at, character.bytes.data(), 3);
        at += character.length;
    }
    return at;
}

void append_code_page_437_as_utf8(std::string_view saved, std::string& utf8) {
    const std::size_t size = utf8.size();
    utf8.resize(size + 3 * saved.size());
    char* const end = put_code_page_437_as_utf8(saved, utf8.data() + size);
    utf8.resize(static_cast<std::size_t>(end - utf8.data()));
}

std::string code_page_437_as_utf8(std::string_view saved) {
    std::string utf8;
    append_code_page_437_as_utf8(saved, utf8);
    return utf8;
}

std::size_t utf8_character_length(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continues = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continues(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continues(1) || !continues(2)) return 0;
        // No overlong forms and no surrogates.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0)) return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continues(1) || !continues(2) || !continues(3)) return 0;
        // No overlong forms and nothing above U+10FFFF.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90)) return 0;
        return 4;
    }
    return 0;
}
