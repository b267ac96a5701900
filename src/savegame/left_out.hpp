// The records a load left out although they hold something, and why each was left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "savegame/game_tables.hpp"
#include "savegame/validity.hpp"

// Where record `index` of a table starts in the file (a hero's index is wizard x 6 + slot).
std::uint32_t record_offset(GameTable table, std::size_t index);

struct LeftOutRecord {
    GameTable table;
    std::size_t index;
    std::uint32_t offset;  // of the record in the file
    FailedCondition why;   // the first condition of its rule that failed, or what its hero entry says
};

// Every wizard, item, city and unit that is not in use although it is not empty, in that order
// of tables and in index order within each. A record is empty when every field the loader reads
// is 0; a unit also when only its owner is 0xFF, as a game leaves an unused unit. Hero slots have
// no rule (a slot is used when it names a unit) and are never listed. A hero unit that passed its
// rule was dropped because its hero entry names another unit, or because it has none.
std::vector<LeftOutRecord> left_out_records(const GameTables& tables);
