// Bytes from a terminal or a pipe, turned into keys: escape sequences are one key each.
#include <gtest/gtest.h>

#include <deque>

#include "platform/key_decoder.hpp"

namespace {
// Feeds bytes to decode_key until they run out. BYTE_NONE in the list stands for a pause: it
// is what a terminal gives after an escape when nothing more comes, and is passed over otherwise.
std::string decode_all(std::deque<int> bytes) {
    const auto read_byte = [&bytes](bool following_escape) {
        while (!following_escape && !bytes.empty() && bytes.front() == BYTE_NONE) bytes.pop_front();
        if (bytes.empty()) return BYTE_END;
        const int next = bytes.front();
        bytes.pop_front();
        return next;
    };
    std::string keys;
    for (;;) {
        const Key key = decode_key(read_byte);
        if (key.kind == KeyKind::end_of_input) return keys + "|end";
        keys += key.kind == KeyKind::character ? std::string(1, key.character) : std::string("<ignored>");
    }
}

std::deque<int> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(KeyDecoder, EscapeSequencesAreSingleIgnoredKeys) {
    const struct {
        std::deque<int> bytes;
        std::string keys;
    } cases[] = {
        {bytes_of("x\r:2"), "x\r:2|end"},
        {bytes_of("\x1b[3~"), "<ignored>|end"},              // Delete
        {bytes_of("\x1b[15~2"), "<ignored>2|end"},           // F5, then 2
        {bytes_of("\x1b[1;5A7"), "<ignored>7|end"},          // Ctrl-Up, then 7
        {bytes_of("\x1bOP3"), "<ignored>3|end"},             // F1 in its short form
        {bytes_of("\x1bO3"), "<ignored>|end"},               // ESC O takes the next byte whatever it is
        {bytes_of("\x1b" "5"), "<ignored>|end"},             // Alt-5 does not choose game 5
        {{0x1B, BYTE_NONE, '4'}, "<ignored>4|end"},          // Escape pressed alone, then 4
        {{0x1B, '[', '2', BYTE_NONE, '4'}, "<ignored>4|end"},  // a sequence cut short
        {bytes_of("\x1b"), "|end"},
        {bytes_of("\x1b["), "|end"},
        {bytes_of("\x1b[3"), "|end"},
        {bytes_of("\x1bO"), "|end"},
        {bytes_of(""), "|end"},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_all(c.bytes), c.keys) << testing::PrintToString(c.keys);
}
}  // namespace
