// Leaving out the fields two blocks share at their start and end: what is compared of the rest
// finds every change that comparing the whole blocks finds, and nothing else.
#include "diff/record_block.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "diff/block_changes.hpp"
#include "sample_saves.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
// The changes between two rendered blocks, one per line, compared from line `first` to each
// block's end given, or as whole blocks.
std::string changes_text(RecordBlock& old_block, RecordBlock& new_block, const DifferingLines& lines) {
    take_apart(old_block, lines.first, lines.old_end);
    take_apart(new_block, lines.first, lines.new_end);
    std::vector<Change> changes;
    compare_blocks(old_block, new_block, changes);
    std::string text;
    for (const Change& change : changes)
        text.append(std::to_string(static_cast<int>(change.kind)))
            .append(" ")
            .append(change.caption)
            .append(" [")
            .append(change.entry)
            .append("] ")
            .append(change.old_text)
            .append(" | ")
            .append(change.new_text)
            .append("\n");
    return text;
}

std::string whole_changes(RecordBlock& old_block, RecordBlock& new_block) {
    return changes_text(old_block, new_block, {0, old_block.marks.size(), new_block.marks.size()});
}

std::string trimmed_changes(RecordBlock& old_block, RecordBlock& new_block) {
    const DifferingLines lines = differing_lines(old_block, new_block);
    return changes_text(old_block, new_block, lines);
}

// A block of labels written as the report writes them, each caption one text of the test's.
struct LabelsBlock {
    RecordBlock block;
    explicit LabelsBlock(const std::vector<std::pair<std::string_view, std::string_view>>& labels);
};
LabelsBlock::LabelsBlock(const std::vector<std::pair<std::string_view, std::string_view>>& labels) {
    ReportWriter out(string_sink(block.spilled), LineEnds::lf);
    out.record_lines(&block.marks);
    for (const auto& [caption, value] : labels) {
        out.label(caption);
        out.text(value);
    }
    out.record_end();
    static_cast<void>(out.finish());
    block.text = block.spilled;
}

constexpr std::string_view NAME = "Name:", SIZE = "Size:", FARMERS = "Farmers:", GOLD = "Gold:";

TEST(DifferingLines, LeavesOutTheFieldsAlikeAtEitherEnd) {
    LabelsBlock old_labels({{NAME, "Tarn"}, {SIZE, "Hamlet"}, {FARMERS, "4"}, {GOLD, "9"}});
    LabelsBlock new_labels({{NAME, "Tarn"}, {SIZE, "Village"}, {FARMERS, "4"}, {GOLD, "9"}});
    RecordBlock &old_block = old_labels.block, &new_block = new_labels.block;
    const DifferingLines lines = differing_lines(old_block, new_block);
    EXPECT_EQ(lines.first, 1U);
    EXPECT_EQ(lines.old_end, 2U);
    EXPECT_EQ(lines.new_end, 2U);
    EXPECT_EQ(trimmed_changes(old_block, new_block), "0 Size: [] Hamlet | Village\n");
}

// A caption that comes twice in one block: the field left out at the end would have matched a
// field in between, so nothing is left out there.
TEST(DifferingLines, KeepsTheEndWhenItsCaptionIsAlsoInBetween) {
    LabelsBlock old_labels({{NAME, "Tarn"}, {GOLD, "5"}});
    LabelsBlock new_labels({{NAME, "Stonegate"}, {GOLD, "9"}, {GOLD, "5"}});
    RecordBlock &old_block = old_labels.block, &new_block = new_labels.block;
    EXPECT_EQ(differing_lines(old_block, new_block).old_end, old_block.marks.size());
    EXPECT_EQ(trimmed_changes(old_block, new_block), whole_changes(old_block, new_block));
}

// Every record of games with bytes changed at random, against the full game's.
TEST(DifferingLines, ChangesAreThoseOfTheWholeBlocks) {
    std::mt19937 random(20261223);
    const auto full_tables = load(full_game());
    RecordBlock old_block, new_block;
    std::size_t trimmed = 0;
    for (const std::size_t changed_bytes : {std::size_t{20}, std::size_t{500}, std::size_t{5000}}) {
        SaveBuilder save = full_game();
        for (std::size_t n = 0; n < changed_bytes; ++n)
            save.byte_at(static_cast<std::uint32_t>(random() % SaveBuilder::file_size),
                         static_cast<std::uint8_t>(random()));
        const auto changed_tables = load(save);
        for (const ReportSection section : REPORT_SECTIONS)
            for (std::size_t index = 0; index < section_record_count(section); ++index) {
                if (!section_writes_record(section, index, *full_tables) ||
                    !section_writes_record(section, index, *changed_tables))
                    continue;
                render_record(old_block, section, index, *full_tables, nullptr);
                render_record(new_block, section, index, *changed_tables, nullptr);
                if (old_block.text == new_block.text) continue;
                SCOPED_TRACE(std::string(section_name(section)) + "[" + std::to_string(index) + "]");
                const DifferingLines lines = differing_lines(old_block, new_block);
                if (lines.first > 0 || lines.old_end < old_block.marks.size()) ++trimmed;
                EXPECT_EQ(trimmed_changes(old_block, new_block), whole_changes(old_block, new_block));
            }
    }
    EXPECT_GT(trimmed, 0U);  // the comparison above is of something
}
}  // namespace
