// Every line feed of the report reaches its file as CR LF, and nothing else changes.
#include <gtest/gtest.h>

#include <array>

#include "platform/line_ends.hpp"

namespace {
TEST(LineEnds, EveryLineFeedBecomesCarriageReturnAndLineFeed) {
    const struct {
        std::string_view text;
        std::string_view on_disk;
    } cases[] = {
        {"", ""},
        {"no line end", "no line end"},
        {"\n", "\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"Wizards\n-------\n", "Wizards\r\n-------\r\n"},
        {"a\rb\n", "a\rb\r\n"},  // a carriage return of its own stays as it is
        {"\r\n", "\r\r\n"},
        {std::string_view("\0\n\0", 3), std::string_view("\0\r\n\0", 4)},
    };
    for (const auto& c : cases) {
        std::string out = "kept ";
        append_with_crlf(out, c.text);
        EXPECT_EQ(out, "kept " + std::string(c.on_disk)) << testing::PrintToString(std::string(c.text));
    }
}

// The report goes to its file through a buffer of fixed size, so a line end may fall at its edge.
TEST(LineEnds, TranslatingPieceByPieceGivesTheSameBytes) {
    const std::string_view text = "Name:\nA\n\nB\n\n\nlast";
    std::string whole;
    append_with_crlf(whole, text);
    for (std::size_t buffer_size = 2; buffer_size <= whole.size() + 1; ++buffer_size) {
        std::string pieces;
        std::string buffer(buffer_size, '?');
        std::string_view rest = text;
        while (!rest.empty()) {
            const std::size_t filled = translate_with_crlf(rest, buffer);
            ASSERT_GT(filled, 0U) << "no progress with a buffer of " << buffer_size;
            pieces.append(buffer, 0, filled);
        }
        EXPECT_EQ(pieces, whole) << "buffer of " << buffer_size;
    }
}

TEST(LineEnds, LineFeedIsNeverSplitFromItsCarriageReturn) {
    std::string_view rest = "ab\ncd";
    std::array<char, 3> buffer{};
    EXPECT_EQ(translate_with_crlf(rest, buffer), 2U);  // "ab": CR LF does not fit beside it
    EXPECT_EQ(rest, "\ncd");
    EXPECT_EQ(translate_with_crlf(rest, buffer), 3U);
    EXPECT_EQ(std::string_view(buffer.data(), 3), "\r\nc");
    EXPECT_EQ(rest, "d");
}
}  // namespace
