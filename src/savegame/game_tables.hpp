// The in-memory image of one saved game: five fixed-size tables of plain records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::size_t WIZARD_COUNT = 5;
inline constexpr std::size_t HERO_SLOTS_PER_WIZARD = 6;
inline constexpr std::size_t HERO_COUNT = WIZARD_COUNT * HERO_SLOTS_PER_WIZARD;
inline constexpr std::size_t ITEM_COUNT = 138;
inline constexpr std::size_t CITY_COUNT = 100;
inline constexpr std::size_t UNIT_COUNT = 1000;
// Owner indexes 0..4 name a wizard, 5 the rebels.
inline constexpr std::size_t OWNER_COUNT = 6;
inline constexpr std::uint8_t REBELS_OWNER = 5;

inline constexpr std::size_t SPELLBOOK_COUNT = 5;
inline constexpr std::size_t ABILITY_COUNT = 18;
inline constexpr std::size_t ITEMS_OWNED_COUNT = 4;
inline constexpr std::size_t SPELL_COUNT = 214;
inline constexpr std::size_t HERO_ITEM_SLOTS = 3;
inline constexpr std::size_t ITEM_BONUS_COUNT = 7;
inline constexpr std::size_t ITEM_POWER_BYTES = 4;
inline constexpr std::size_t BUILDING_COUNT = 33;
inline constexpr std::size_t CITY_ENCHANTMENT_COUNT = 25;

inline constexpr std::size_t WIZARD_NAME_LENGTH = 20;
inline constexpr std::size_t HERO_NAME_LENGTH = 14;
inline constexpr std::size_t ITEM_NAME_LENGTH = 31;
inline constexpr std::size_t CITY_NAME_LENGTH = 14;

// Name fields are stored as in the file: no byte is reserved for a terminator.
template <std::size_t N>
using NameField = std::array<char, N>;

// The text of a name field: its bytes before the first zero byte, or all of them.
template <std::size_t N>
constexpr std::string_view name_text(const NameField<N>& field) {
    const std::string_view whole(field.data(), N);
    return whole.substr(0, whole.find('\0'));
}

// Every record starts with in_use: non-zero when the record passed its validity rule.

struct WizardRecord {
    std::uint16_t in_use;
    std::uint8_t portrait;
    NameField<WIZARD_NAME_LENGTH> name;
    std::uint8_t banner_color;
    std::uint8_t personality;
    std::uint8_t objective;
    std::int16_t fame;
    std::uint8_t circle_x;
    std::uint8_t circle_y;
    std::uint8_t circle_plane;
    std::array<std::uint8_t, SPELLBOOK_COUNT> spellbooks;  // low byte of each stored word
    std::array<std::uint8_t, ABILITY_COUNT> abilities;     // non-zero: the wizard has it
    std::array<std::int16_t, ITEMS_OWNED_COUNT> items_owned;  // negative: empty place
    std::int16_t mana_crystals;
    std::int32_t skill_points;
    std::array<std::uint8_t, SPELL_COUNT> spell_states;
    std::int16_t gold;
    std::uint8_t researching;
};

// Hero slot k of wizard w is entry w * HERO_SLOTS_PER_WIZARD + k of GameTables::heroes.
struct HeroRecord {
    std::uint16_t in_use;
    std::int16_t unit_index;  // -1: empty slot
    NameField<HERO_NAME_LENGTH> name;
    std::array<std::int16_t, HERO_ITEM_SLOTS> item_index;  // -1: empty
    std::array<std::uint8_t, HERO_ITEM_SLOTS> slot_type;
};

struct ItemRecord {
    std::uint16_t in_use;
    NameField<ITEM_NAME_LENGTH> name;  // its last byte is the same file byte as icon
    std::uint8_t icon;
    std::uint8_t slot_type;
    std::uint8_t item_type;
    std::int16_t cost;
    std::array<std::int8_t, ITEM_BONUS_COUNT> bonuses;
    std::uint8_t spell;  // 0: none, otherwise spell number + 1
    std::uint8_t charges;
    std::array<std::uint8_t, ITEM_POWER_BYTES> powers;  // bit b of byte g: power (g + 1, b + 1)
};

struct CityRecord {
    std::uint16_t in_use;
    NameField<CITY_NAME_LENGTH> name;
    std::uint8_t race;
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t plane;
    std::uint8_t owner;
    std::uint8_t size;
    std::uint8_t population;
    std::uint8_t farmers;
    std::array<std::uint8_t, BUILDING_COUNT> buildings;  // 0xFF or 0..3 in a valid city
    std::array<std::uint8_t, CITY_ENCHANTMENT_COUNT> enchantments;  // 0: absent, else caster + 1
    std::uint16_t nightshade;  // non-zero: NightShade is present
};

struct UnitRecord {
    std::uint16_t in_use;
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t plane;
    std::uint8_t owner;
    std::uint8_t total_moves;  // half moves
    std::uint8_t type;         // 0..34 are hero types
    std::int8_t hero_slot;     // -1: not a hero
    std::uint8_t moves_left;   // half moves
    std::uint8_t dest_x;       // meaningful when status is 3
    std::uint8_t dest_y;
    std::uint8_t status;
    std::uint8_t level;
    std::int16_t experience;
    std::uint8_t damage;  // 0xFF: dead
    std::uint8_t flags;   // bits 0-1 weapon type, bits 2-6 special flags, bit 7 unused
};

struct GameTables {
    std::array<WizardRecord, WIZARD_COUNT> wizards;
    std::array<HeroRecord, HERO_COUNT> heroes;
    std::array<ItemRecord, ITEM_COUNT> items;
    std::array<CityRecord, CITY_COUNT> cities;
    std::array<UnitRecord, UNIT_COUNT> units;
};

// The one saved game of a run, in static storage and all zero at start.
extern GameTables game_tables;
