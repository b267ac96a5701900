// Where the saved-game file keeps its four tables.
#pragma once

#include <cstdint>

// Saved-game file: four tables of fixed-size records at fixed offsets, little-endian values.
//   table        first record   record size   records   ends before
//   wizards              2536          1224         5          8656
//     hero slots    wizard+118            28         6    wizard+286
//   items               28600            50       138         35500
//   cities              35500           114       100         46900
//   units               46896            32      1000         78896
// The unit table begins 4 bytes before the city table ends; neither record reads those 4 bytes.
// Offsets pass 65535, so every one is computed in 32 bits: base + index * size + field offset.
inline constexpr std::uint32_t WIZARD_TABLE_OFFSET = 2536;
inline constexpr std::uint32_t WIZARD_RECORD_SIZE = 1224;
inline constexpr std::uint32_t HERO_BLOCK_OFFSET = 118;
inline constexpr std::uint32_t HERO_RECORD_SIZE = 28;
inline constexpr std::uint32_t ITEM_TABLE_OFFSET = 28600;
inline constexpr std::uint32_t ITEM_RECORD_SIZE = 50;
inline constexpr std::uint32_t CITY_TABLE_OFFSET = 35500;
inline constexpr std::uint32_t CITY_RECORD_SIZE = 114;
inline constexpr std::uint32_t UNIT_TABLE_OFFSET = 46896;
inline constexpr std::uint32_t UNIT_RECORD_SIZE = 32;

// The highest byte read is the flags byte of unit 999; a file this long holds every byte read.
inline constexpr std::uint32_t SAVED_GAME_BYTES_READ = 78892;
