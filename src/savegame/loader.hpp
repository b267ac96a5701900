// Reading a saved game into GameTables and deciding which records are in use.
#pragma once

#include <cstdint>
#include <span>

#include "savegame/game_tables.hpp"

// The bytes of one saved-game file. A byte past its end reads as 0, so a short file loads as if
// it went on with zero bytes.
struct SavedGameFile {
    std::span<const std::uint8_t> bytes;
};

// Positioned reads: each reads at an absolute offset, whatever was read before.
std::uint8_t read_byte_at(const SavedGameFile& file, std::uint32_t offset);
std::uint16_t read_word_at(const SavedGameFile& file, std::uint32_t offset);
std::uint32_t read_long_at(const SavedGameFile& file, std::uint32_t offset);
void read_block_at(const SavedGameFile& file, std::span<char> destination, std::uint32_t offset);

// One record of each kind, read at the absolute offset of its file record; in_use is set last.
void load_unit(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);
void load_wizard(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);
void load_hero(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);
void load_item(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);
void load_city(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset);

// Clears in_use of every hero unit whose hero entry does not name it back.
void drop_orphan_hero_units(GameTables& tables);

// Every record of every table (units, wizards, items, cities), then the orphan check.
void load_game_tables(const SavedGameFile& file, GameTables& tables);

// Reads SAVEn.GAM from the current directory into tables and prints the loading message.
// When the file does not open, tables are left as they were and nothing is printed.
void load_saved_game(std::uint16_t game_number, GameTables& tables);
