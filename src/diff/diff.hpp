// What changed between two saved games, record by record, in the report's words.
#pragma once

#include <span>
#include <string_view>

#include "output/output_writer.hpp"
#include "report/report.hpp"
#include "savegame/game_tables.hpp"
#include "savegame/left_out.hpp"

// Writes every record that differs as text, for the sections given in the report's order:
//
//   Cities                          a section's header as the report writes it, the first
//   ------                          without the empty line before it
//   cities[3]: Tarn Hollow          the record: its table, its place, its name
//     Size: Hamlet -> Village       a label whose value changed: the old value and the new
//     Enchantments: + Wall of Fire  (cast by Veyra)          a list line that came
//     Buildings: Barracks  -  Not Built -> Built             a list line that changed its state
//   cities[7]: Stonegate (new)      a record in use in the new game only; "(gone)": the old only
//
// The texts read from the saved game are written by the writer's name writer, the program's own
// around them as they are. Answers whether anything differs; the caller finishes the writer.
bool write_differences(OutputWriter& out, const GameTables& old_tables, const GameTables& new_tables,
                       std::span<const GameTable> sections);

// What another output writes around the same differences' words, each a fixed text (a page's
// markup). The words are the text's: each section's title as the report has it, each record's
// heading (its name, with " (new)" or " (gone)" after it as above) and each change's line
// without its indent.
struct DifferenceMarkup {
    std::string_view section_open;   // before a section's title
    std::string_view title_close;    // after it
    std::string_view heading_open;   // before a record's heading
    std::string_view heading_close;  // after it
    std::string_view changes_open;   // before a record's first change, when it has any
    std::string_view change_open;    // before each change's line
    std::string_view change_close;   // after it
    std::string_view changes_close;  // after a record's last change
    std::string_view section_close;  // after a section's last record
};

// The differences write_differences writes, in its order, laid out with `markup` around them.
// Answers whether anything differs; the caller finishes the writer.
bool write_marked_differences(OutputWriter& out, const GameTables& old_tables, const GameTables& new_tables,
                              std::span<const GameTable> sections, const DifferenceMarkup& markup);
