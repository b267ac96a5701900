// The world map: both planes side by side as one SVG, with the cities, units, summoning circles
// and the ways of units on their way, each marker telling what the report says of it.
#pragma once

#include <string_view>

#include "report/report.hpp"
#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// Writes the map as one <svg> element: a document of its own, and fit to stand inside an HTML
// page. Every marker, and every way of a unit on its way, carries data-table (its table's name,
// "cities", "units" or "wizards") and data-index (its record's index; a square's units list
// theirs, space-separated) and a <title> with what the report says of its records.
void write_map(ReportWriter& out, const GameTables& tables);
