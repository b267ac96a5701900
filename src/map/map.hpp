// The world map: both planes as SVG, with the cities and their names, units, summoning circles
// and the ways of units on their way, each marker telling what the report says of it.
#pragma once

#include <string_view>

#include "output/output_writer.hpp"
#include "report/record_view.hpp"
#include "report/report.hpp"
#include "savegame/game_tables.hpp"
#include "web/owner_colors.hpp"

// Writes the map as one <svg> element, both planes side by side above the legend: a document of
// its own that fits any window (it has a viewBox and no size of its own). Every marker, and
// every way of a unit on its way, carries data-table (its table's name, "cities", "units" or
// "wizards") and data-index (its record's index; a square's units list theirs, space-separated)
// and a <title> with what the report says of its records.
void write_map(OutputWriter& out, const GameTables& tables);

// The same map for a page that lays it out: each plane as an <svg> of its own, then the legend
// as another, so that the planes can stand side by side on a wide screen and one above the
// other on a narrow one. The map's style is in the first. Its titles come from `views`, the
// page's, which hold the wizards, the cities and the units in use with their names as markup:
// the word breaks in those names are left out of a title, which is plain text.
void write_map_pieces(OutputWriter& out, const GameTables& tables, const SectionViews& views);
