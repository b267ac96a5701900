// What changed between two saved games as JSON: the same differences as the text, each record
// with its old and new record as the json command writes them.
#pragma once

#include <span>
#include <string_view>

#include "output/output_writer.hpp"
#include "report/report.hpp"
#include "savegame/game_tables.hpp"

// The format's name and version, the value of "format".
inline constexpr std::string_view DIFF_JSON_FORMAT = "quillmark-diff/2";

// One pretty-printed document, ended by a line feed:
//   {"format": "quillmark-diff/2",
//    "old": {"file": PATH, "bytes": LENGTH}, "new": {...},
//    "wizards": [DIFFERENCE...], ...   one array for each section given, in the report's order
//   }
// where a DIFFERENCE is
//   {"index": 3, "name": "Tarn Hollow", "change": "changed" | "new" | "gone",
//    "changes": [{"caption": "Size:", "old": "Hamlet", "new": "Village"},
//                {"caption": "Buildings:", "entry": "Barracks  -  ", "old": "Not Built", "new": "Built"},
//                {"caption": "Enchantments:", "removed": "..."}, {"caption": "...", "added": "..."}],
//    "old": RECORD, "new": RECORD}     each as the json command writes it; "old" is absent for a
//                                      record that is new, "new" for one that is gone.
// Answers whether anything differs; the caller finishes the writer. The sources are those of
// json/game_json.hpp.
struct JsonSource;
bool write_differences_json(OutputWriter& out, const GameTables& old_tables, const GameTables& new_tables,
                            std::span<const GameTable> sections, const JsonSource& old_source,
                            const JsonSource& new_source);
