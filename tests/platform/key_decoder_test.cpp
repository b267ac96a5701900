// Bytes from a terminal or a pipe, turned into keys: escape sequences are one key each.
#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <deque>

namespace {
constexpr int ESC = 0x1B;
// In a list of bytes, a pause: what a terminal gives when it is asked for a byte right after an
// escape and nothing comes soon. Asked for a byte in any other way, it waits through a pause.
constexpr int PAUSE = BYTE_NONE;

// Decodes bytes until they run out, one "<ignored>" for each ignored key.
std::string decode_all(std::deque<int> bytes) {
    KeyDecoder decoder;
    int last = BYTE_END;
    const auto read_byte = [&](ByteWait wait) {
        EXPECT_TRUE(wait == ByteWait::until_it_comes || last == ESC) << "a short wait other than after ESC";
        if (wait == ByteWait::until_it_comes)
            while (!bytes.empty() && bytes.front() == PAUSE) bytes.pop_front();
        if (bytes.empty()) return BYTE_END;
        last = bytes.front();
        bytes.pop_front();
        return last;
    };
    std::string keys;
    for (;;) {
        const Key key = decode_key(decoder, read_byte);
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
        {bytes_of("\x1b[3~"), "<ignored>|end"},                     // Delete
        {bytes_of("\x1b[15~2"), "<ignored>2|end"},                  // F5, then 2
        {bytes_of("\x1b[1;5A7"), "<ignored>7|end"},                 // Ctrl-Up, then 7
        {bytes_of("\x1b[<0;12;5M8"), "<ignored>8|end"},             // a mouse click
        {bytes_of("\x1b[2@1\x1b[~2"), "<ignored>1<ignored>2|end"},  // the first and last final bytes
        {bytes_of("\x1b[1\r5~2"), "<ignored>2|end"},                // a sequence runs to its final byte
        {bytes_of("\x1bOP3"), "<ignored>3|end"},                    // F1 in its short form
        {bytes_of("\x1bO3"), "<ignored>|end"},                  // ESC O takes the next byte whatever it is
        {{ESC, '5'}, "<ignored>|end"},                          // Alt-5 does not choose game 5
        {{ESC, PAUSE, '4'}, "<ignored>4|end"},                  // Escape pressed alone, then 4
        {bytes_of("\x1b\x1b[3~4"), "<ignored><ignored>4|end"},  // Escape, then Delete
        {bytes_of("\x1b\x1b[15~2"), "<ignored><ignored>2|end"},
        {{ESC, ESC, '5'}, "<ignored><ignored>|end"},  // Escape, then Alt-5
        {bytes_of("\x1b\x1b\x1bOP6"), "<ignored><ignored><ignored>6|end"},
        {bytes_of("\x1b[\x1b[3~4"), "<ignored><ignored>4|end"},  // a sequence cut short by the next
        {bytes_of("\x1b[12\x1b[3~4"), "<ignored><ignored>4|end"},
        {bytes_of("\x1bO\x1b[3~4"), "<ignored><ignored>4|end"},
        // The input ends inside a key.
        {bytes_of("\x1b"), "|end"},
        {bytes_of("\x1b\x1b"), "<ignored>|end"},
        {bytes_of("\x1b["), "|end"},
        {bytes_of("\x1b[1;5"), "|end"},
        {bytes_of("\x1bO"), "|end"},
        {bytes_of(""), "|end"},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_all(c.bytes), c.keys) << testing::PrintToString(c.keys);
}

TEST(KeyDecoder, SequenceWaitsForItsBytesHoweverSlowlyTheyCome) {
    const struct {
        std::deque<int> bytes;
        std::string keys;
    } cases[] = {
        {{ESC, '[', '1', PAUSE, '5', '~', '2'}, "<ignored>2|end"},  // F5 with a pause inside
        {{ESC, '[', PAUSE, '1', PAUSE, '5', PAUSE, '~', PAUSE, '2'}, "<ignored>2|end"},
        {{ESC, 'O', PAUSE, 'P', '3'}, "<ignored>3|end"},
        {{PAUSE, '7', PAUSE, ESC, PAUSE, ESC, '[', 'A', '6'}, "7<ignored><ignored>6|end"},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_all(c.bytes), c.keys) << testing::PrintToString(c.keys);
}

}  // namespace
