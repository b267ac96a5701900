// The reading loops over a system's one read: an input that comes a few bytes at a time, ends
// anywhere, fails midway or never ends, read to a bound or to its end.
#include "platform/read_loops.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
// An input of `text` that gives at most `chunk` bytes a read, as a pipe does, and then fails
// with `error` when that is not 0, or ends; with `endless`, starts over at its end.
struct ScriptedInput {
    std::string text;
    std::size_t chunk = 3;
    int error = 0;
    bool endless = false;
    std::size_t at = 0;

    ByteReader reader() { return {read, this}; }
    static ReadStep read(void* context, std::uint8_t* into, std::size_t room) {
        auto& input = *static_cast<ScriptedInput*>(context);
        if (input.endless && input.at == input.text.size()) input.at = 0;
        if (input.at == input.text.size()) return {0, input.error};
        const std::size_t got = std::min({room, input.chunk, input.text.size() - input.at});
        std::copy_n(input.text.begin() + static_cast<std::ptrdiff_t>(input.at), got, into);
        input.at += got;
        return {got, 0};
    }
};

std::string text_of(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

TEST(ReadBounded, KeepsTheHeadCountsTheRestAndStopsAtTheLimit) {
    const struct {
        std::string text;
        std::size_t head;
        std::uint64_t limit;
        std::string kept;
        std::uint64_t length;
    } cases[] = {
        {"abcdefghij", 4, 100, "abcd", 10},  // the rest counted past the head
        {"abcdefghij", 4, 7, "abcd", 7},     // a limit between the head and the end
        {"abcdefghij", 4, 4, "abcd", 4},     // a limit at the head's end
        {"abc", 4, 100, "abc", 3},           // an input shorter than the head
        {"", 4, 100, "", 0},                 // no input at all
        {"abcdefghij", 0, 5, "", 5},         // no head: counted only
    };
    for (const auto& c : cases) {
        ScriptedInput input{c.text};
        std::array<std::uint8_t, 16> head{};
        const InputRead read = read_bounded(input.reader(), std::span(head).first(c.head), c.limit);
        EXPECT_EQ(read.error, 0) << c.text;
        EXPECT_EQ(text_of(std::span(head).first(read.kept)), c.kept) << c.text << " limit " << c.limit;
        EXPECT_EQ(read.length, c.length) << c.text << " limit " << c.limit;
        EXPECT_LE(input.at, c.limit) << "read past the limit";
    }
}

TEST(ReadBounded, AnEndlessInputStopsAtTheLimitAndAFailureIsItsError) {
    ScriptedInput endless{"y\n", 4096, 0, true};
    std::array<std::uint8_t, 8> head{};
    const InputRead read = read_bounded(endless.reader(), head, 100'001);
    EXPECT_EQ(read.length, 100'001U);
    EXPECT_EQ(text_of(head), "y\ny\ny\ny\n");

    ScriptedInput failing{"abcdef", 2, 5};
    EXPECT_EQ(read_bounded(failing.reader(), head, 100).error, 5);
}

TEST(ReadEverything, HoldsEveryByteUpToTheLimitOrTheError) {
    const std::string long_text(300'000, 'x');
    ScriptedInput in_pieces{long_text + "end", 70'000};
    std::vector<std::uint8_t> content{'o', 'l', 'd'};
    InputRead read = read_everything(in_pieces.reader(), content, NO_READ_LIMIT);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(text_of(content), long_text + "end");
    EXPECT_EQ(read.length, content.size());
    EXPECT_EQ(read.kept, content.size());

    ScriptedInput endless{std::string(4096, 'z'), 65536, 0, true};
    read = read_everything(endless.reader(), content, 1'000'001);
    EXPECT_EQ(content.size(), 1'000'001U);
    EXPECT_EQ(read.length, 1'000'001U);
    EXPECT_LE(endless.at, endless.text.size());

    ScriptedInput failing{"abcdef", 4, 9};
    read = read_everything(failing.reader(), content, NO_READ_LIMIT);
    EXPECT_EQ(read.error, 9);
    EXPECT_EQ(text_of(content), "abcdef") << "what was read before the failure stays";
}

TEST(ReadExactly, TellsAnInputOfAnotherLengthAndAFailure) {
    const struct {
        std::string text;
        std::size_t wanted;
        int error;
        bool exact;
        int error_after;
    } cases[] = {
        {"abcdef", 6, 0, true, 0},    // exactly as long, in pieces
        {"abcde", 6, 0, false, 0},    // shorter
        {"abcdefg", 6, 0, false, 0},  // longer by one byte
        {"", 0, 0, true, 0},          // empty, as it should be
        {"abc", 6, 4, false, 4},      // a failure while filling
        {"abcdef", 6, 4, false, 4},   // a failure on the byte asked for beyond
    };
    for (const auto& c : cases) {
        ScriptedInput input{c.text, 2, c.error};
        std::vector<std::uint8_t> bytes(c.wanted);
        int error = 0;
        EXPECT_EQ(read_exactly(input.reader(), bytes, error), c.exact) << c.text << " as " << c.wanted;
        EXPECT_EQ(error, c.error_after) << c.text;
        if (c.exact) {
            EXPECT_EQ(text_of(bytes), c.text);
        }
    }
}

TEST(Fill, StopsAtTheEndOrWhenFullAndAnswersTheError) {
    std::array<std::uint8_t, 5> bytes{};
    ScriptedInput longer{"abcdefgh", 2};
    EXPECT_EQ(fill(longer.reader(), bytes).got, 5U);
    EXPECT_EQ(text_of(bytes), "abcde");
    EXPECT_EQ(longer.at, 5U) << "no byte read past what was asked for";
    ScriptedInput shorter{"ab", 2};
    EXPECT_EQ(fill(shorter.reader(), bytes).got, 2U);
    ScriptedInput failing{"ab", 2, 7};
    const ReadStep failed = fill(failing.reader(), bytes);
    EXPECT_EQ(failed.error, 7);
}

TEST(LengthOfFileRead, CountsFromWhereTheReadingBegan) {
    EXPECT_EQ(length_of_file_read(10, 1000, 10), 1000U);  // read from the start
    EXPECT_EQ(length_of_file_read(10, 1000, 510), 500U);  // from 500 bytes in
    EXPECT_EQ(length_of_file_read(10, 0, 10), 10U);       // a file that says 0 (/proc)
    EXPECT_EQ(length_of_file_read(10, 1000, 5), 10U);     // a position before what was read
    EXPECT_EQ(length_of_file_read(10, 12, 12), 10U);      // shrunk meanwhile: what was read
}
}  // namespace
