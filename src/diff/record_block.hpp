// One record's block as the report writes it, taken apart by its lines.
#pragma once

#include <cstddef>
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
    std::string text;
    std::vector<LineMark> marks;
    std::vector<BlockLine> lines;
};

// Writes record index of the section's table as the report does, with line feeds as they are,
// into block's text. With lines, also records where each line is and takes the block apart into
// them; without, the lines are left empty (comparing texts needs none).
enum class BlockLines { none, taken_apart };
void render_record(RecordBlock& block, ReportSection section, std::size_t index, const GameTables& tables,
                   BlockLines lines);
