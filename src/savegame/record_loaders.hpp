// The loader's steps: one record of each kind, and the orphan check that ends a load.
#pragma once

// Private to savegame, the loader's pieces: other modules load a game through loader.hpp.
#if !defined(QMARK_MODULE_SAVEGAME) && !defined(QMARK_TESTS)
#error "savegame/record_loaders.hpp is private to its module"
#endif

#include <cstddef>
#include <cstdint>

#include "savegame/field_readers.hpp"
#include "savegame/game_tables.hpp"

// Each reads one record at the absolute offset of its file record; in_use is set last. A hero's
// index is wizard * 6 + slot.
void load_unit(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);
void load_wizard(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);
void load_hero(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);
void load_item(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);
void load_city(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);

// Clears in_use of every hero unit whose hero entry does not name it back.
void drop_orphan_hero_units(GameTables& tables);
