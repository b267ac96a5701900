// One record's block as the report writes it, taken apart by its lines.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.hpp"
#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// A line of a block: a label with its value, a list heading, or a list line with its text.
struct BlockLine {
    LineMark::Kind kind;
    std::string_view caption;  // with its colon, as the report writes it; "" for a list line
    std::string_view value;    // what follows the caption's padding or the list indent
};

// The text of a block and its lines, which point into the text. Kept from record to record so
// that its storage is reused.
struct RecordBlock {
    std::string_view text;  // in `gathered`, or in `spilled` when it did not fit there
    std::vector<LineMark> marks;
    std::vector<BlockLine> lines;
    std::unique_ptr<std::array<char, ReportWriter::BUFFER_BYTES>> gathered;
    std::string spilled;
};

// Writes record index of the section's table into block's text as the report does, with line
// feeds as they are, and marks where each of its lines is; its lines are left empty. The texts
// read from the saved game are written by `names` (nullptr: as they are).
void render_record(RecordBlock& block, ReportSection section, std::size_t index, const GameTables& tables,
                   ReportWriter::NameWriter names);

// The lines two rendered blocks may differ in: lines first to old_end of the old block and first
// to new_end of the new one. Each starts a field (a label or a list heading) or ends its block;
// the fields before and after them are the same in both, bytes and marks, and comparing the
// blocks' fields between them finds what comparing all of them would.
struct DifferingLines {
    std::size_t first = 0;
    std::size_t old_end = 0;
    std::size_t new_end = 0;
};
DifferingLines differing_lines(const RecordBlock& old_block, const RecordBlock& new_block);

// Takes a rendered block apart into its lines from line `first` to `end` (comparing two texts
// needs none, so only blocks that differ are taken apart, and only where they may differ).
void take_apart(RecordBlock& block, std::size_t first, std::size_t end);
