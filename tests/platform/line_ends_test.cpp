// Every line feed of the report reaches its file as CR LF, and nothing else changes.
#include <gtest/gtest.h>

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
}  // namespace
