// Turning the bytes of a saved game into validated tables.
#pragma once

#include <cstdint>
#include <span>

#include "savegame/game_tables.hpp"
#include "savegame/saved_game_layout.hpp"

// Reads every record of every table from the bytes of a saved-game file (units, wizards with
// their hero slots, items, cities), sets each record's in_use from its validity rule, then drops
// the hero units their hero entry does not name. Bytes past the end of the file read as 0; only
// the first SAVED_GAME_BYTES_READ bytes are ever looked at.
void load_game_tables(std::span<const std::uint8_t> bytes, GameTables& tables);
