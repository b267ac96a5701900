// Code page 437: the characters names are read as, in UTF-8, a byte at a time and a text whole;
// and the length of a UTF-8 character, which every output that takes a path checks by.
#include <gtest/gtest.h>

#include <cstddef>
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

// Every byte in one text, after a text already there: the characters one after another, each its
// own length (one to three bytes), and what came before kept.
TEST(CodePage437, TurnsAWholeTextIntoItsCharacters) {
    std::string saved;
    std::string expected = "kept ";
    for (int byte = 0; byte < 256; ++byte) {
        saved += static_cast<char>(byte);
        expected += code_page_437_character(static_cast<std::uint8_t>(byte));
    }
    saved += "\xFF\x41\xE3";
    expected += "\u00A0A\u03C0";
    std::string appended = "kept ";
    append_code_page_437_as_utf8(saved, appended);
    EXPECT_EQ(appended, expected);
    EXPECT_EQ("kept " + code_page_437_as_utf8(saved), expected);
    EXPECT_EQ(code_page_437_as_utf8(""), "");
}

TEST(Utf8, MeasuresTheWellFormedCharacterAtTheStart) {
    using namespace std::string_view_literals;
    const struct {
        std::string_view text;
        std::size_t length;
    } cases[] = {
        {""sv, 0},
        {"a"sv, 1},
        {"ab"sv, 1},
        {"\0z"sv, 1},
        {"\x7F"sv, 1},
        {"\x80"sv, 0},  // a continuation byte alone
        {"\xBF\xBF"sv, 0},
        {"\xC0\xAF"sv, 0},  // overlong forms of two bytes
        {"\xC1\xBF"sv, 0},
        {"\xC2\x80"sv, 2},          // U+0080
        {"\xDF\xBFx"sv, 2},         // U+07FF
        {"\xC3"sv, 0},              // cut short
        {"\xC3\x28"sv, 0},          // not followed by a continuation
        {"\xE0\x9F\xBF"sv, 0},      // overlong, three bytes
        {"\xE0\xA0\x80"sv, 3},      // U+0800
        {"\xED\x9F\xBF"sv, 3},      // U+D7FF
        {"\xED\xA0\x80"sv, 0},      // a surrogate
        {"\xEF\xBF\xBD"sv, 3},      // U+FFFD
        {"\xE2\x82"sv, 0},          // cut short
        {"\xF0\x8F\xBF\xBF"sv, 0},  // overlong, four bytes
        {"\xF0\x90\x80\x80"sv, 4},  // U+10000
        {"\xF0\x9F\x90"sv, 0},      // cut short
        {"\xF4\x8F\xBF\xBF"sv, 4},  // U+10FFFF
        {"\xF4\x90\x80\x80"sv, 0},  // past U+10FFFF
        {"\xF5\x80\x80\x80"sv, 0},
        {"\xFF"sv, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(utf8_character_length(c.text), c.length);
    }
}

}  // namespace
