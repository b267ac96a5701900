// The output writer: line ends by policy, numbers of every width, hand-overs at the buffer's
// edge, a sink that keeps the buffers, and a failed sink.
#include "output/output_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {
struct Recorder {
    std::vector<std::string> parts;
    std::size_t fail_from = SIZE_MAX;  // the first part that fails
};

bool record_part(void* context, std::string_view bytes) {
    auto& recorder = *static_cast<Recorder*>(context);
    recorder.parts.emplace_back(bytes);
    return recorder.parts.size() <= recorder.fail_from;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string whole;
    for (const auto& part : parts) whole += part;
    return whole;
}

// Texts from the saved game may hold any byte; under CR LF every line feed of them becomes CR LF
// and nothing else changes. A carriage return of its own stays as it is.
TEST(OutputWriter, NameTextsTranslateEveryLineFeedUnderCrLfOnly) {
    const struct {
        std::string_view name;
        std::string_view crlf;
    } cases[] = {
        {"", ""},
        {"no line end", "no line end"},
        {"\n", "\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"a\rb\n", "a\rb\r\n"},
        {"\r\n", "\r\r\n"},
        {std::string_view("\0\n\0", 3), std::string_view("\0\r\n\0", 4)},
    };
    for (const auto& c : cases) {
        for (const LineEnds line_ends : {LineEnds::lf, LineEnds::crlf}) {
            std::string written;
            OutputWriter out(string_sink(written), line_ends);
            out.text("kept ");
            out.name(c.name);
            ASSERT_TRUE(out.finish());
            const std::string_view expected = line_ends == LineEnds::crlf ? c.crlf : c.name;
            EXPECT_EQ(written, "kept " + std::string(expected))
                << testing::PrintToString(std::string(c.name));
        }
    }
}

// Texts from the saved game go through the writer's name writer when it has one, and only they:
// the program's own texts, numbers and line ends do not.
// Texts of every short length are copied whole, and an empty one (a default-made view points
// at no memory) adds nothing.
TEST(OutputWriter, TextsOfEveryShortLengthAndNone) {
    const std::string letters = "abcdefghijklmnopqrstu";
    std::string written;
    std::string expected;
    OutputWriter out(string_sink(written), LineEnds::lf);
    for (std::size_t length = 0; length <= letters.size(); ++length) {
        out.text(std::string_view{});
        out.text(std::string_view(letters).substr(0, length));
        out.name(std::string_view{});
        expected += letters.substr(0, length);
    }
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(written, expected);
}

TEST(OutputWriter, NameTextsGoThroughTheNameWriterAlone) {
    std::string written;
    OutputWriter out(string_sink(written), LineEnds::crlf);
    out.write_names_with([](OutputWriter& to, std::string_view saved) {
        to.text("[");
        to.text(saved);
        to.text("]");
    });
    out.lines("Name:\n");
    out.name("a\nb");
    out.text(" & ");
    out.number(-7);
    out.write_names_with(nullptr);
    out.name("c\n");
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(written, "Name:\r\n[a\nb] & -7c\r\n");
}

// Every width writes the number std::to_chars writes, the limits included, and the numbers below
// 100 that take the table's path; a narrow value is never widened into another's digits.
TEST(OutputWriter, NumbersOfEveryWidth) {
    std::string written;
    std::string expected;
    OutputWriter out(string_sink(written), LineEnds::lf);
    const auto each = [&](auto value, std::string_view text) {
        out.number(value);
        out.text(" ");
        expected += text;
        expected += " ";
    };
    each(std::int8_t{-128}, "-128");
    each(std::uint8_t{255}, "255");
    each(std::int16_t{-32768}, "-32768");
    each(std::int16_t{0}, "0");
    each(std::int16_t{9}, "9");
    each(std::int16_t{10}, "10");
    each(std::int16_t{99}, "99");
    each(std::int16_t{100}, "100");
    each(std::int16_t{-1}, "-1");
    each(std::uint16_t{65535}, "65535");
    each(std::numeric_limits<std::int32_t>::min(), "-2147483648");
    each(std::numeric_limits<std::uint32_t>::max(), "4294967295");
    each(std::numeric_limits<std::int64_t>::min(), "-9223372036854775808");
    each(std::numeric_limits<std::uint64_t>::max(), "18446744073709551615");
    each(std::size_t{7}, "7");
    each(std::uint64_t{100}, "100");
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(written, expected);
}

// Enough text to fill the buffer several times, with line ends and numbers of every width falling
// at its edge: the parts handed over add up to the text, each part but the bytes passed on at
// most a full buffer, and bytes_written counts every byte, handed over or not.
TEST(OutputWriter, HandOversAtTheBufferEdgeLoseAndSplitNothing) {
    for (std::size_t shift = 0; shift < 24; ++shift) {
        Recorder recorder;
        std::string expected;
        OutputWriter out({record_part, &recorder}, LineEnds::crlf);
        out.text(std::string(OutputWriter::BUFFER_BYTES - 22 + shift, 'x'));
        expected += std::string(OutputWriter::BUFFER_BYTES - 22 + shift, 'x');
        for (int round = 0; round < 3000; ++round) {
            out.name("a\nb");
            out.number(std::int16_t{-12345});
            out.number(std::numeric_limits<std::int64_t>::min());
            out.lines("\nMoves Left:");
            expected += "a\r\nb-12345-9223372036854775808\r\nMoves Left:";
        }
        EXPECT_EQ(out.bytes_written(), expected.size());
        // Longer than the buffer. Its length is read at run time: seen as a constant, it makes
        // g++ warn that the short path's copy, which the length test rules out, would overflow.
        const volatile std::size_t long_length = 2 * OutputWriter::BUFFER_BYTES + 3;
        out.text(std::string(long_length, 'y'));
        expected += std::string(long_length, 'y');
        out.pass_on(std::string(OutputWriter::BUFFER_BYTES + 1, 'p'));
        expected += std::string(OutputWriter::BUFFER_BYTES + 1, 'p');
        ASSERT_TRUE(out.finish());
        EXPECT_EQ(joined(recorder.parts), expected) << "shift " << shift;
        EXPECT_EQ(out.bytes_written(), expected.size());
        // The bytes passed on, longer than the buffer, are the one part handed over as they are.
        for (std::size_t part = 0; part + 1 < recorder.parts.size(); ++part)
            EXPECT_LE(recorder.parts[part].size(), OutputWriter::BUFFER_BYTES);
        EXPECT_EQ(recorder.parts.back().size(), OutputWriter::BUFFER_BYTES + 1);
    }
}

// Room composed in place goes out between the texts written before and after it, and room asked
// for that the buffer has not left is made by handing over what is gathered first.
TEST(OutputWriter, ComposedRoomKeepsItsPlace) {
    Recorder recorder;
    OutputWriter out({record_part, &recorder}, LineEnds::lf);
    out.text(std::string(OutputWriter::BUFFER_BYTES - 10, 'a'));
    const std::span<char> room = out.compose_room(64);
    ASSERT_GE(room.size(), 64U);
    EXPECT_EQ(recorder.parts.size(), 1U);
    std::memcpy(room.data(), "{\"composed\":1}", 14);
    out.composed(14);
    EXPECT_EQ(out.gathered(), "{\"composed\":1}");
    EXPECT_EQ(out.bytes_handed_over(), OutputWriter::BUFFER_BYTES - 10);
    out.text("b");
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(joined(recorder.parts),
              std::string(OutputWriter::BUFFER_BYTES - 10, 'a') + "{\"composed\":1}b");
}

// A sink that keeps the writer's buffers: each taken full, a fresh one given back, and bytes
// passed on from elsewhere placed between them; the buffers taken, in order, hold the text
// byte for byte, and none is written to once taken.
struct BufferTaker {
    std::vector<std::unique_ptr<char[]>> buffers;  // the first is the writer's first
    std::vector<std::string> taken;                // what each hand-over gave, as it was then
    std::vector<std::string_view> kept;            // the same, in the buffers themselves
    std::deque<std::string> copies;                // bytes passed on, which the writer does not own

    BufferTaker() { buffers.push_back(std::make_unique<char[]>(OutputWriter::BUFFER_BYTES)); }
    static char* take(void* context, std::string_view gathered) {
        auto& taker = *static_cast<BufferTaker*>(context);
        taker.taken.emplace_back(gathered);
        taker.kept.push_back(gathered);
        taker.buffers.push_back(std::make_unique<char[]>(OutputWriter::BUFFER_BYTES));
        return taker.buffers.back().get();
    }
    static bool copy(void* context, std::string_view bytes) {
        auto& taker = *static_cast<BufferTaker*>(context);
        taker.taken.emplace_back(bytes);
        taker.kept.push_back(taker.copies.emplace_back(bytes));
        return true;
    }
};

TEST(OutputWriter, ASinkMayKeepTheBuffersItIsHanded) {
    BufferTaker taker;
    std::string expected;
    {
        OutputWriter out(
            std::span<char, OutputWriter::BUFFER_BYTES>(taker.buffers[0].get(), OutputWriter::BUFFER_BYTES),
            {BufferTaker::copy, &taker, BufferTaker::take}, LineEnds::crlf);
        for (int round = 0; round < 9000; ++round) {
            out.name("a\nb");
            out.number(std::int16_t{-12345});
            out.lines("\nMoves Left:        ");
            expected += "a\r\nb-12345\r\nMoves Left:        ";
            if (round == 4000) {
                const std::string passed(2 * OutputWriter::BUFFER_BYTES, 'p');
                out.pass_on(passed);
                expected += passed;
            }
        }
        ASSERT_TRUE(out.finish());
    }
    ASSERT_GE(taker.taken.size(), 4U);
    std::string whole;
    for (std::size_t k = 0; k < taker.taken.size(); ++k) {
        EXPECT_EQ(taker.kept[k], taker.taken[k]) << "hand-over " << k << " was written to after it was taken";
        whole += taker.kept[k];
    }
    EXPECT_EQ(whole, expected);
}

// Games made on other threads are passed on as the buffers they were gathered in: a whole one
// reaches the sink as it lies, not copied (for a large output the copy cost as much as the
// making), while short pieces are gathered into as few writes as before. Either way every byte
// goes out in order.
TEST(OutputWriter, LongPiecesPassedOnAreHandedOverAsTheyLie) {
    struct Part {
        const char* at;
        std::string bytes;
    };
    std::vector<Part> parts;
    const OutputSink sink{
        [](void* context, std::string_view bytes) {
            static_cast<std::vector<Part>*>(context)->push_back({bytes.data(), std::string(bytes)});
            return true;
        },
        &parts};
    const std::string whole(OutputWriter::BUFFER_BYTES, 'w');
    const std::string quarter(OutputWriter::BUFFER_BYTES / 4, 'q');
    const std::string short_piece(100, 's');
    std::string expected;
    {
        OutputWriter out(sink, LineEnds::lf);
        for (const std::string* piece :
             {&short_piece, &whole, &whole, &short_piece, &short_piece, &quarter}) {
            out.pass_on(*piece);
            expected += *piece;
        }
        ASSERT_TRUE(out.finish());
    }
    std::string written;
    for (const Part& part : parts) written += part.bytes;
    EXPECT_EQ(written, expected);
    ASSERT_EQ(parts.size(), 5U);
    EXPECT_EQ(parts[0].bytes, short_piece);  // what was gathered, handed over first
    EXPECT_EQ(parts[1].at, whole.data());
    EXPECT_EQ(parts[2].at, whole.data());
    EXPECT_EQ(parts[3].bytes, short_piece + short_piece);
    EXPECT_EQ(parts[4].at, quarter.data());
}

// To a sink that writes a file, whole buffers passed on go out in one write each with what is
// gathered before them, every write ending on a multiple of FILE_ALIGNMENT (where the system's
// page cache writes fastest), the few bytes past it copied in to begin the next.
TEST(OutputWriter, PassedOnBuffersReachAFileInWritesEndingOnTheAlignment) {
    struct FileSink {
        std::string file;
        std::vector<std::size_t> ends;      // where each write ended
        std::vector<const char*> in_place;  // the second part of each write of a pair
    } sink_state;
    const OutputSink sink{[](void* context, std::string_view bytes) {
                              auto& file = *static_cast<FileSink*>(context);
                              file.file += bytes;
                              file.ends.push_back(file.file.size());
                              return true;
                          },
                          &sink_state, nullptr,
                          [](void* context, std::string_view first, std::string_view second) {
                              auto& file = *static_cast<FileSink*>(context);
                              file.file += first;
                              file.file += second;
                              file.ends.push_back(file.file.size());
                              file.in_place.push_back(second.data());
                              return true;
                          }};
    std::vector<std::string> games;
    for (const std::size_t length : {OutputWriter::BUFFER_BYTES, OutputWriter::BUFFER_BYTES - 7,
                                     std::size_t{40000}, OutputWriter::BUFFER_BYTES, std::size_t{30000}})
        games.push_back(std::string(length, static_cast<char>('a' + static_cast<int>(games.size()))));
    std::string expected;
    {
        OutputWriter out(sink, LineEnds::lf);
        out.text("[");
        expected += "[";
        for (const std::string& game : games) {
            out.pass_on(game);
            out.text(",");
            expected += game + ",";
        }
        ASSERT_TRUE(out.finish());
    }
    EXPECT_EQ(sink_state.file, expected);
    ASSERT_GE(sink_state.ends.size(), 2U);
    for (std::size_t k = 0; k + 1 < sink_state.ends.size(); ++k)
        EXPECT_EQ(sink_state.ends[k] % OutputWriter::FILE_ALIGNMENT, 0U) << "write " << k;
    std::size_t whole_in_place = 0;
    for (const char* at : sink_state.in_place)
        for (const std::string& game : games) whole_in_place += at == game.data() ? 1U : 0U;
    EXPECT_EQ(whole_in_place, games.size()) << "each passed-on buffer is written from where it lies";
}

// After a failed hand-over nothing more is handed to the sink, passed-on bytes included, and
// finish says so.
TEST(OutputWriter, NothingIsWrittenAfterAFailedHandOver) {
    Recorder recorder;
    recorder.fail_from = 1;  // the second part fails
    OutputWriter out({record_part, &recorder}, LineEnds::lf);
    for (int block = 0; block < 5000; ++block) out.text(std::string(100, 'z'));
    out.pass_on(std::string(2 * OutputWriter::BUFFER_BYTES, 'p'));
    EXPECT_FALSE(out.finish());
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(recorder.parts.size(), 2U);
}
}  // namespace
