// Code page 437: the characters names are read as, in UTF-8.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "vocabulary/vocabulary.hpp"

namespace {

// Control codes are expected as pictures: 0x0A gives U+25D9 and not a line break.
TEST(CodePage437, GivesEachByteItsCharacter) {
    const struct {
        std::uint8_t byte;
        std::string_view utf8;
    } cases[] = {
        {0x20, " "},      {0x41, "A"},      {0x7E, "~"},      {0x26, "&"},
        {0x3C, "<"},      {0x01, "\u263A"}, {0x0A, "\u25D9"}, {0x1F, "\u25BC"},
        {0x7F, "\u2302"}, {0x80, "\u00C7"}, {0x9E, "\u20A7"}, {0xB3, "\u2502"},
        {0xE1, "\u00DF"}, {0xE3, "\u03C0"}, {0xFE, "\u25A0"}, {0xFF, "\u00A0"},
    };
    for (const auto& c : cases) {
        // The cast makes a failure print the byte as a number, not as a character.
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(code_page_437_character(c.byte), c.utf8);
    }
}

// A slip in the table (a repeated or a missing entry) gives two bytes one character.
TEST(CodePage437, GivesEveryByteItsOwnPrintableCharacter) {
    std::set<std::string> seen;
    // An int, since an 8-bit counter could never reach 256. Byte 0 is left out.
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const std::string_view utf8 = code_page_437_character(static_cast<std::uint8_t>(byte));
        // Asserted before utf8[0] is read. U+00C7 takes two bytes, U+263A three.
        ASSERT_GE(utf8.size(), 1U);
        ASSERT_LE(utf8.size(), 3U);
        // One byte of UTF-8 is ASCII, so it must not be a control character.
        if (utf8.size() == 1) {
            EXPECT_GE(static_cast<unsigned char>(utf8[0]), 0x20U);
        }
        // insert answers false for a text already seen.
        EXPECT_TRUE(seen.insert(std::string(utf8)).second);
    }
}

TEST(CodePage437, KeepsPrintableAsciiAsItIs) {
    // Stops before 0x7F, which reads as U+2302.
    for (int byte = 0x20; byte < 0x7F; ++byte)
        EXPECT_EQ(code_page_437_character(static_cast<std::uint8_t>(byte)),
                  std::string(1, static_cast<char>(byte)));
}

}  // namespace
