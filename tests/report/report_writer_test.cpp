// The report's formatter: labels to column 20, list lines and record ends by the line-end policy,
// whole at the buffer's edge, and the progress shown never behind the report.
#include "report/report_writer.hpp"

#include <gtest/gtest.h>

#include <array>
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

// Labels, list lines and record ends falling at the buffer's edge: the parts handed over add up
// to the text, each at most a full buffer, with every caption padded to column 20 whole.
TEST(ReportWriter, PiecesAtTheBufferEdgeLoseAndSplitNothing) {
    for (std::size_t shift = 0; shift < 24; ++shift) {
        Recorder recorder;
        std::string expected;
        ReportWriter out({record_part, &recorder}, LineEnds::crlf);
        out.text(std::string(ReportWriter::BUFFER_BYTES - 22 + shift, 'x'));
        expected += std::string(ReportWriter::BUFFER_BYTES - 22 + shift, 'x');
        for (int round = 0; round < 3000; ++round) {
            out.label("Moves Left:");
            out.number(std::int16_t{-12345});
            out.list_heading("Spells:");
            out.list_prefix();
            out.name("a\nb");
            out.label("A caption longer than twenty:");
            out.record_end();
            expected +=
                "\r\nMoves Left:        -12345\r\nSpells:\r\n     a\r\nb"
                "\r\nA caption longer than twenty:\r\n\r\n";
        }
        ASSERT_TRUE(out.finish());
        EXPECT_EQ(joined(recorder.parts), expected) << "shift " << shift;
        for (const auto& part : recorder.parts) EXPECT_LE(part.size(), ReportWriter::BUFFER_BYTES);
    }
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
