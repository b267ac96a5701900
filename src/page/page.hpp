// The saved game as one self-contained HTML page: the map of both planes, then the four sections
// as tables, one row per record in use, that sort by a column and filter by owner. The page
// fetches nothing: its style and script are in it.
#pragma once

#include <string_view>

#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// Writes the page through the writer as it is (LF). title is UTF-8 (a file's path as given).
void write_page(ReportWriter& out, const GameTables& tables, std::string_view title);
