// The report's blocks taken apart by their lines, so that the map and the page show the
// report's own words: each caption with its value, and each list with its lines, as markup.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.hpp"
#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// One field of a block: a label with its value ("Race:", "High Men"), or a list heading
// ("Enchantments:", ""); either may be followed by list lines ("Special Flags:" is a label with
// a line per flag). Values and lines are markup, fit for element text and quoted attributes: the
// texts from the saved game in them are escaped and read as code page 437 (write_markup_text),
// and the program's own texts need no escaping.
struct BlockField {
    std::string_view caption;  // as the report writes it, its colon included
    std::string_view value;    // the rest of the caption's line, without its padding
    std::size_t first_line;    // its list lines, among the reader's lines
    std::size_t line_count;
};

// Reads one record's block after another: renders it as the report writes it and takes it
// apart. The fields and lines of a block hold until the next one is read; the reader keeps its
// memory from block to block, so a whole section costs no more memory than its largest block.
class BlockReader {
public:
    BlockReader();
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    // The block of record index of the section's table, whether or not it is in use.
    void read(ReportSection section, std::size_t index, const GameTables& tables);

    std::span<const BlockField> fields() const { return fields_; }
    std::span<const std::string_view> lines(const BlockField& field) const {
        return std::span(lines_).subspan(field.first_line, field.line_count);
    }

private:
    std::string text_;  // the block as markup, with line feeds
    std::vector<LineMark> marks_;
    std::vector<BlockField> fields_;
    std::vector<std::string_view> lines_;  // each list line without its indent
    std::size_t handed_before_ = 0;        // what the writer handed over before this block
    ReportWriter writer_;
};

// Each record of a section's table that the report writes (its in_use is not 0), in table order.
template <typename Each>
void for_each_record_in_use(ReportSection section, const GameTables& tables, Each each) {
    for (std::size_t index = 0; index < section_record_count(section); ++index)
        if (section_writes_record(section, index, tables)) each(index);
}

// The number of records a section writes.
std::size_t records_in_use(ReportSection section, const GameTables& tables);

// The title a section's header underlines ("Items In The Game").
std::string_view section_title(ReportSection section);

// A list with a line for every entry of a game table (every spell, every building) rather than
// for what a record has: outputs fold it away or leave it out where a glance is wanted.
inline constexpr std::size_t LONGEST_SHORT_LIST = 12;
inline bool is_long_list(const BlockField& field) { return field.line_count > LONGEST_SHORT_LIST; }
