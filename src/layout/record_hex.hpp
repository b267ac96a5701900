// A loaded record's bytes as the loader read them, rebuilt from its members by the layout's one
// table: for the page, which has the tables and not the file.
#pragma once

#include <cstddef>
#include <string>

#include "savegame/game_tables.hpp"

// Two hexadecimal digits for each byte of record `index` of `table`, ".." for a byte that no
// field of the record (nor of a table inside it, the hero slots of a wizard) reads.
std::string record_hex(GameTable table, std::size_t index, const GameTables& tables);
