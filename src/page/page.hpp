// The saved game as one self-contained HTML page: a summary of the wizards, the map of both
// planes, the four sections as tables, one row per record in use, that sort by a column and
// filter by owner, and what a load left out. The page fetches nothing: its style and script
// are in it.
#pragma once

#include <cstdint>
#include <string_view>

#include "output/output_writer.hpp"
#include "savegame/game_tables.hpp"

// Writes the page through the writer as it is (LF). title is UTF-8 (a file's path as given);
// file_bytes is the saved game's length, which the page warns of when it is too short.
void write_page(OutputWriter& out, const GameTables& tables, std::string_view title,
                std::uint64_t file_bytes);
