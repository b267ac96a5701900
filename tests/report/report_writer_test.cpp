// The report writer: line ends by policy, hand-overs at the buffer's edge, a failed sink, and
// the progress shown never behind the report.
#include "report/report_writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {
// What reached a sink, hand-over by hand-over, with the progress shown before each.
struct Recorder {
    std::vector<std::string> parts;
    std::string progress;
    std::vector<std::size_t> progress_at_part;  // how much progress was shown before each part
    std::size_t fail_from = SIZE_MAX;           // the first part that fails
};

bool record_part(void* context, std::string_view bytes) {
    auto& recorder = *static_cast<Recorder*>(context);
    recorder.progress_at_part.push_back(recorder.progress.size());
    recorder.parts.emplace_back(bytes);
    return recorder.parts.size() <= recorder.fail_from;
}

bool record_progress(void* context, std::string_view text) {
    static_cast<Recorder*>(context)->progress += text;
    return true;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string whole;
    for (const auto& part : parts) whole += part;
    return whole;
}

// Texts from the saved game may hold any byte; under CR LF every line feed of them becomes CR LF
// and nothing else changes. A carriage return of its own stays as it is.
TEST(ReportWriter, NameTextsTranslateEveryLineFeedUnderCrLfOnly) {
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
            ReportWriter out(string_sink(written), line_ends);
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
TEST(ReportWriter, NameTextsGoThroughTheNameWriterAlone) {
    std::string written;
    ReportWriter out(string_sink(written), LineEnds::crlf);
    out.write_names_with([](ReportWriter& to, std::string_view saved) {
        to.text("[");
        to.text(saved);
        to.text("]");
    });
    out.label("Name:");
    out.name("a\nb");
    out.text(" & ");
    out.number(-7);
    out.write_names_with(nullptr);
    out.name("c\n");
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(written, "\r\nName:              [a\nb] & -7c\r\n");
}

TEST(ReportWriter, PiecesOfABlock) {
    for (const LineEnds line_ends : {LineEnds::lf, LineEnds::crlf}) {
        std::string written;
        ReportWriter out(string_sink(written), line_ends);
        out.lines("Wizards\n-------\n");
        out.label("Name:");
        out.name("Veyra");
        out.label("A caption of twenty:");  // longer than the padding: no space after it
        out.number(-32768);
        out.list_heading("SpellBooks:");
        out.list_prefix();
        out.text("Nature: \t");
        out.number(5);
        out.record_end();
        ASSERT_TRUE(out.finish());
        std::string expected =
            "Wizards\n-------\n\nName:              Veyra\nA caption of twenty:-32768\nSpellBooks:\n     "
            "Nature: \t5\n\n";
        if (line_ends == LineEnds::crlf)
            for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2)
                expected.insert(at, "\r");
        EXPECT_EQ(written, expected);
    }
}

// Enough text to fill the buffer several times, with line ends and numbers falling at its edge:
// the parts handed over add up to the text, each part but the last a full buffer.
TEST(ReportWriter, HandOversAtTheBufferEdgeLoseAndSplitNothing) {
    for (std::size_t shift = 0; shift < 8; ++shift) {
        Recorder recorder;
        std::string expected;
        ReportWriter out({record_part, &recorder}, LineEnds::crlf);
        out.text(std::string(ReportWriter::BUFFER_BYTES - 4 + shift, 'x'));
        expected += std::string(ReportWriter::BUFFER_BYTES - 4 + shift, 'x');
        for (int round = 0; round < 3000; ++round) {
            out.name("a\nb");
            out.number(-12345);
            out.label("Moves Left:");
            expected += "a\r\nb-12345\r\nMoves Left:        ";
        }
        // Longer than the buffer. Its length is read at run time: seen as a constant, it makes
        // g++ warn that the short path's copy, which the length test rules out, would overflow.
        const volatile std::size_t long_length = 2 * ReportWriter::BUFFER_BYTES + 3;
        out.text(std::string(long_length, 'y'));
        expected += std::string(long_length, 'y');
        ASSERT_TRUE(out.finish());
        EXPECT_EQ(joined(recorder.parts), expected) << "shift " << shift;
        for (std::size_t part = 0; part + 1 < recorder.parts.size(); ++part)
            EXPECT_LE(recorder.parts[part].size(), ReportWriter::BUFFER_BYTES);
        EXPECT_LE(recorder.parts.size(), expected.size() / (ReportWriter::BUFFER_BYTES - 8) + 1);
    }
}

// A sink that keeps the writer's buffers: each taken full, a fresh one given back, and bytes
// passed on from elsewhere placed between them; the buffers taken, in order, hold the text
// byte for byte, and none is written to once taken.
struct BufferTaker {
    std::vector<std::unique_ptr<char[]>> buffers;  // the first is the writer's first
    std::vector<std::string> taken;                // what each hand-over gave, as it was then
    std::vector<std::string_view> kept;            // the same, in the buffers themselves
    std::deque<std::string> copies;                // bytes passed on, which the writer does not own

    BufferTaker() { buffers.push_back(std::make_unique<char[]>(ReportWriter::BUFFER_BYTES)); }
    static char* take(void* context, std::string_view gathered) {
        auto& taker = *static_cast<BufferTaker*>(context);
        taker.taken.emplace_back(gathered);
        taker.kept.push_back(gathered);
        taker.buffers.push_back(std::make_unique<char[]>(ReportWriter::BUFFER_BYTES));
        return taker.buffers.back().get();
    }
    static bool copy(void* context, std::string_view bytes) {
        auto& taker = *static_cast<BufferTaker*>(context);
        taker.taken.emplace_back(bytes);
        taker.kept.push_back(taker.copies.emplace_back(bytes));
        return true;
    }
};

TEST(ReportWriter, ASinkMayKeepTheBuffersItIsHanded) {
    BufferTaker taker;
    std::string expected;
    {
        ReportWriter out(
            std::span<char, ReportWriter::BUFFER_BYTES>(taker.buffers[0].get(), ReportWriter::BUFFER_BYTES),
            {BufferTaker::copy, &taker, BufferTaker::take}, LineEnds::crlf);
        for (int round = 0; round < 9000; ++round) {
            out.name("a\nb");
            out.number(-12345);
            out.label("Moves Left:");
            expected += "a\r\nb-12345\r\nMoves Left:        ";
            if (round == 4000) {
                const std::string passed(2 * ReportWriter::BUFFER_BYTES, 'p');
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

// After a failed hand-over nothing more is handed to the sink or shown, and finish says so.
TEST(ReportWriter, NothingIsWrittenAfterAFailedHandOver) {
    Recorder recorder;
    recorder.fail_from = 1;  // the second part fails
    ReportWriter out({record_part, &recorder}, LineEnds::lf, {record_progress, &recorder});
    for (int block = 0; block < 5000; ++block) {
        out.text(std::string(100, 'z'));
        out.record_end();
    }
    const std::string progress_before_last = recorder.progress;
    out.progress("\n Writing Units");
    EXPECT_FALSE(out.finish());
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(recorder.parts.size(), 2U);
    EXPECT_EQ(recorder.progress, progress_before_last);
}

// The dots shown are never behind the records handed over: before each hand-over every record
// already in the buffer has its dot on the console, and a progress line shows at once.
TEST(ReportWriter, ProgressIsShownBeforeTheRecordsItCounts) {
    Recorder recorder;
    ReportWriter out({record_part, &recorder}, LineEnds::lf, {record_progress, &recorder});
    out.progress("\n Writing Units");
    EXPECT_EQ(recorder.progress, "\n Writing Units");
    constexpr std::size_t BLOCK = 1000;
    std::size_t records = 0;
    for (; records < 300; ++records) {
        out.text(std::string(BLOCK - 2, 'u'));
        out.record_end();
    }
    ASSERT_TRUE(out.finish());
    std::size_t handed = 0;
    for (std::size_t part = 0; part < recorder.parts.size(); ++part) {
        const std::size_t dots_shown =
            recorder.progress_at_part[part] - std::string_view("\n Writing Units").size();
        handed += recorder.parts[part].size();
        EXPECT_GE(dots_shown, handed / BLOCK) << "part " << part;
    }
    EXPECT_EQ(recorder.progress, "\n Writing Units" + std::string(records, '.'));
}

TEST(BitIsSet, NumbersBitsFromOne) {
    EXPECT_TRUE(bit_is_set(1, 1));
    EXPECT_TRUE(bit_is_set(8, 128));
    EXPECT_FALSE(bit_is_set(8, 127));
    for (const std::int16_t outside : std::to_array<std::int16_t>({0, 9, -1}))
        EXPECT_FALSE(bit_is_set(outside, 255)) << outside;
}
}  // namespace
