// The report's blocks taken apart by their lines, so that other outputs show the report's own
// words: each caption with its value, and each list with its lines.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.hpp"
#include "savegame/game_tables.hpp"

// One field of a block: a label with its value ("Race:", "High Men"), or a list heading
// ("Enchantments:", ""); either may be followed by list lines ("Special Flags:" is a label with
// a line per flag).
struct BlockField {
    std::string_view caption;  // as the report writes it, its colon included
    std::string_view value;    // the rest of the caption's line, without its padding
    std::size_t first_line;    // its list lines, in SectionBlocks::lines
    std::size_t line_count;
};

// One record's block.
struct RecordBlock {
    std::size_t index;  // the record's place in its table
    std::size_t first_field;
    std::size_t field_count;
};

// The blocks of one section's records in use, in table order.
struct SectionBlocks {
    ReportSection section = ReportSection::wizards;
    std::string text;  // every block as the report writes it, with line feeds
    std::vector<RecordBlock> records;
    std::vector<BlockField> fields;
    std::vector<std::string_view> lines;  // each list line without its indent
};

// Renders the blocks of the section's records in use and takes them apart; blocks keeps its
// memory from an earlier call.
void render_section_blocks(SectionBlocks& blocks, ReportSection section, const GameTables& tables);

inline std::span<const BlockField> record_fields(const SectionBlocks& blocks, const RecordBlock& record) {
    return std::span(blocks.fields).subspan(record.first_field, record.field_count);
}
inline std::span<const std::string_view> field_lines(const SectionBlocks& blocks, const BlockField& field) {
    return std::span(blocks.lines).subspan(field.first_line, field.line_count);
}

// The title a section's header underlines ("Items In The Game").
std::string_view section_title(ReportSection section);

// A list with a line for every entry of a game table (every spell, every building) rather than
// for what a record has: outputs fold it away or leave it out where a glance is wanted.
inline constexpr std::size_t LONGEST_SHORT_LIST = 12;
inline bool is_long_list(const BlockField& field) { return field.line_count > LONGEST_SHORT_LIST; }
