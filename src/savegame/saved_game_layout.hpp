// Where the saved-game file keeps its four tables, and each field within a record.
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
// A saved game ends with its unit table; a longer file holds more than a saved game does.
inline constexpr std::uint32_t SAVED_GAME_BYTES = 78896;

// The fields of each record, as offsets from the start of its file record. Bytes not listed are
// not read. Widths: b = byte, w = 16-bit word, l = 32-bit long, n = name field, [k] = k of them.

// Wizard record, 1224 bytes:
//   offset  width    field
//        0  b        portrait
//        1  n 20     name
//       22  b        banner_color
//       24  b        personality
//       26  b        objective
//       36  w        fame
//       46  b        circle_x
//       48  b        circle_y
//       50  b        circle_plane
//       90  w [5]    spellbooks (only the low byte of each word is the count)
//      100  b [18]   abilities
//      118  28 [6]   hero slots (hero records below)
//      288  w [4]    items_owned
//      604  w        mana_crystals
//      606  l        skill_points
//      610  b        researching
//      612  b [214]  spell_states
//      854  w        gold
namespace wizard_layout {
inline constexpr std::uint32_t PORTRAIT = 0;
inline constexpr std::uint32_t NAME = 1;
inline constexpr std::uint32_t BANNER_COLOR = 22;
inline constexpr std::uint32_t PERSONALITY = 24;
inline constexpr std::uint32_t OBJECTIVE = 26;
inline constexpr std::uint32_t FAME = 36;
inline constexpr std::uint32_t CIRCLE_X = 46;
inline constexpr std::uint32_t CIRCLE_Y = 48;
inline constexpr std::uint32_t CIRCLE_PLANE = 50;
inline constexpr std::uint32_t SPELLBOOKS = 90;
inline constexpr std::uint32_t ABILITIES = 100;
inline constexpr std::uint32_t ITEMS_OWNED = 288;
inline constexpr std::uint32_t MANA_CRYSTALS = 604;
inline constexpr std::uint32_t SKILL_POINTS = 606;
inline constexpr std::uint32_t RESEARCHING = 610;
inline constexpr std::uint32_t SPELL_STATES = 612;
inline constexpr std::uint32_t GOLD = 854;
}  // namespace wizard_layout

// Hero record, 28 bytes, inside its wizard's record at HERO_BLOCK_OFFSET + 28 * slot:
//   offset  width    field
//        0  w        unit_index
//        2  n 14     name
//       16  w [3]    item_index
//       22  b [3]    slot_type, one byte in every two (22, 24, 26)
namespace hero_layout {
inline constexpr std::uint32_t UNIT_INDEX = 0;
inline constexpr std::uint32_t NAME = 2;
inline constexpr std::uint32_t ITEM_INDEX = 16;
inline constexpr std::uint32_t SLOT_TYPE = 22;
inline constexpr std::uint32_t SLOT_TYPE_STRIDE = 2;
}  // namespace hero_layout

// Item record, 50 bytes:
//   offset  width    field
//        0  n 31     name (its last byte is the icon byte)
//       30  b        icon
//       32  b        slot_type
//       33  b        item_type
//       34  w        cost
//       36  b [7]    bonuses
//       43  b        spell
//       44  b        charges
//       46  b [4]    powers
namespace item_layout {
inline constexpr std::uint32_t NAME = 0;
inline constexpr std::uint32_t ICON = 30;
inline constexpr std::uint32_t SLOT_TYPE = 32;
inline constexpr std::uint32_t ITEM_TYPE = 33;
inline constexpr std::uint32_t COST = 34;
inline constexpr std::uint32_t BONUSES = 36;
inline constexpr std::uint32_t SPELL = 43;
inline constexpr std::uint32_t CHARGES = 44;
inline constexpr std::uint32_t POWERS = 46;
}  // namespace item_layout

// City record, 114 bytes:
//   offset  width    field
//        0  n 14     name
//       14  b        race
//       15  b        x
//       16  b        y
//       17  b        plane
//       18  b        owner
//       19  b        size
//       20  b        population
//       21  b        farmers
//       34  b [33]   buildings
//       67  b [25]   enchantments
//       92  b        nightshade
namespace city_layout {
inline constexpr std::uint32_t NAME = 0;
inline constexpr std::uint32_t RACE = 14;
inline constexpr std::uint32_t X = 15;
inline constexpr std::uint32_t Y = 16;
inline constexpr std::uint32_t PLANE = 17;
inline constexpr std::uint32_t OWNER = 18;
inline constexpr std::uint32_t SIZE = 19;
inline constexpr std::uint32_t POPULATION = 20;
inline constexpr std::uint32_t FARMERS = 21;
inline constexpr std::uint32_t BUILDINGS = 34;
inline constexpr std::uint32_t ENCHANTMENTS = 67;
inline constexpr std::uint32_t NIGHTSHADE = 92;
}  // namespace city_layout

// Unit record, 32 bytes:
//   offset  width    field
//        4  b        x
//        5  b        y
//        6  b        plane
//        7  b        owner
//        8  b        total_moves
//        9  b        type
//       10  b        hero_slot (signed)
//       12  b        moves_left
//       13  b        dest_x
//       14  b        dest_y
//       15  b        status
//       16  b        level
//       18  w        experience
//       21  b        damage
//       27  b        flags
namespace unit_layout {
inline constexpr std::uint32_t X = 4;
inline constexpr std::uint32_t Y = 5;
inline constexpr std::uint32_t PLANE = 6;
inline constexpr std::uint32_t OWNER = 7;
inline constexpr std::uint32_t TOTAL_MOVES = 8;
inline constexpr std::uint32_t TYPE = 9;
inline constexpr std::uint32_t HERO_SLOT = 10;
inline constexpr std::uint32_t MOVES_LEFT = 12;
inline constexpr std::uint32_t DEST_X = 13;
inline constexpr std::uint32_t DEST_Y = 14;
inline constexpr std::uint32_t STATUS = 15;
inline constexpr std::uint32_t LEVEL = 16;
inline constexpr std::uint32_t EXPERIENCE = 18;
inline constexpr std::uint32_t DAMAGE = 21;
inline constexpr std::uint32_t FLAGS = 27;
}  // namespace unit_layout
