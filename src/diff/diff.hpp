// What changed between two saved games, record by record, in the report's words.
#pragma once

#include <span>
#include <string_view>

#include "report/report.hpp"
#include "report/report_writer.hpp"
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
bool write_differences(ReportWriter& out, const GameTables& old_tables, const GameTables& new_tables,
                       std::span<const GameTable> sections);
