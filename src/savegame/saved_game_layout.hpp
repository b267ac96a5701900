// Where the saved-game file keeps its tables, and each field within a record: the one table the
// loader reads by, and that every output telling of bytes is drawn from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "savegame/game_tables.hpp"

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

// How a field's bytes are stored: unsigned or signed 8, 16 or 32 bits (little-endian), a text of
// `size` bytes in code page 437 that ends at its first zero byte or fills the field, or a byte of
// bits each of which means something of its own.
enum class FieldType : std::uint8_t { u8, s8, u16, s16, s32, text, bits };

// The words a field's codes are turned into, or that each entry of a list field stands for:
// each names one of the vocabulary's lookups. `none`: a number, which means itself.
enum class FieldWords : std::uint8_t {
    none,
    ability,
    banner_color,
    building,
    building_state,
    city_enchantment,
    city_size,
    enchantment_caster,  // 0: absent, else the caster's owner code + 1
    item_bonus,
    item_icon,
    item_power,
    item_spell,  // 0: none, else the spell's code + 1
    item_type,
    level,
    objective,
    owner,
    personality,
    plane,
    portrait,
    race,
    realm,
    slot_type,
    spell,
    spell_state,
    unit_flag,
    unit_status,
    unit_type,
};

// One field of a record: its JSON name, where it starts in its record, how it is stored, and for
// a list field how many entries it has and how far apart they lie (`stride`, from one entry's
// first byte to the next one's; the entries of a field of stride 2 and size 1 leave every other
// byte unread).
struct FieldLayout {
    std::string_view name;
    std::uint32_t offset;
    FieldType type;
    std::uint32_t size;                     // of one entry: 1, 2 or 4 bytes, a text's length
    std::uint32_t count = 1;                // entries; 1 for a field that is no list
    std::uint32_t stride = 0;               // bytes from one entry to the next; = size for a packed list
    FieldWords words = FieldWords::none;    // what a stored code means
    FieldWords entries = FieldWords::none;  // what each entry of a list stands for
    constexpr std::uint32_t end() const { return offset + (count - 1) * stride + size; }
    constexpr bool operator==(const FieldLayout&) const = default;
};

constexpr std::uint32_t stored_size(FieldType type) {
    switch (type) {
        case FieldType::u16:
        case FieldType::s16:
            return 2;
        case FieldType::s32:
            return 4;
        default:
            return 1;
    }
}

// A row of a record's table: the member the field is read into, and where and how it is stored.
template <typename Record, typename Member>
struct Field {
    Member Record::*member;
    FieldLayout layout;
};

// The rows are written through these, so that a table reads as one line a field.
template <typename Record, typename Member>
constexpr Field<Record, Member> field(Member Record::*member, std::string_view name, std::uint32_t offset,
                                      FieldType type, FieldWords words = FieldWords::none) {
    return {member, {name, offset, type, stored_size(type), 1, stored_size(type), words}};
}
template <typename Record, std::size_t N>
constexpr Field<Record, NameField<N>> text_field(NameField<N> Record::*member, std::string_view name,
                                                 std::uint32_t offset) {
    return {member,
            {name, offset, FieldType::text, static_cast<std::uint32_t>(N), 1, static_cast<std::uint32_t>(N)}};
}
template <typename Record, typename Element, std::size_t N>
constexpr Field<Record, std::array<Element, N>> list_field(std::array<Element, N> Record::*member,
                                                           std::string_view name, std::uint32_t offset,
                                                           FieldType type, std::uint32_t stride,
                                                           FieldWords entries,
                                                           FieldWords words = FieldWords::none) {
    return {member,
            {name, offset, type, stored_size(type), static_cast<std::uint32_t>(N), stride, words, entries}};
}

// Each record's fields, in the order of their offsets. A byte of a record that no row covers is
// never read. Adding a field is a row here, a member in its record and a line in its description.
// clang-format off
inline constexpr auto WIZARD_LAYOUT = std::tuple{
    field(&WizardRecord::portrait,          "portrait",       0, FieldType::u8, FieldWords::portrait),
    text_field(&WizardRecord::name,         "name",           1),
    field(&WizardRecord::banner_color,      "banner_color",  22, FieldType::u8, FieldWords::banner_color),
    field(&WizardRecord::personality,       "personality",   24, FieldType::u8, FieldWords::personality),
    field(&WizardRecord::objective,         "objective",     26, FieldType::u8, FieldWords::objective),
    field(&WizardRecord::fame,              "fame",          36, FieldType::s16),
    field(&WizardRecord::circle_x,          "circle_x",      46, FieldType::u8),
    field(&WizardRecord::circle_y,          "circle_y",      48, FieldType::u8),
    field(&WizardRecord::circle_plane,      "circle_plane",  50, FieldType::u8, FieldWords::plane),
    // Each count is kept in a word, of which only the low byte is the count.
    list_field(&WizardRecord::spellbooks,   "spellbooks",    90, FieldType::u8,  2, FieldWords::realm),
    list_field(&WizardRecord::abilities,    "abilities",    100, FieldType::u8,  1, FieldWords::ability),
    list_field(&WizardRecord::items_owned,  "items_owned",  288, FieldType::s16, 2, FieldWords::none),
    field(&WizardRecord::mana_crystals,     "mana_crystals", 604, FieldType::s16),
    field(&WizardRecord::skill_points,      "skill_points",  606, FieldType::s32),
    field(&WizardRecord::researching,       "researching",   610, FieldType::u8, FieldWords::spell),
    list_field(&WizardRecord::spell_states, "spells",       612, FieldType::u8,  1, FieldWords::spell, FieldWords::spell_state),
    field(&WizardRecord::gold,              "gold",          854, FieldType::s16),
};

// A hero record lies inside its wizard's record, at HERO_BLOCK_OFFSET + HERO_RECORD_SIZE * slot.
inline constexpr auto HERO_LAYOUT = std::tuple{
    field(&HeroRecord::unit_index,          "unit_index",     0, FieldType::s16),
    text_field(&HeroRecord::name,           "name",           2),
    list_field(&HeroRecord::item_index,     "item_index",    16, FieldType::s16, 2, FieldWords::none),
    list_field(&HeroRecord::slot_type,      "slot_type",     22, FieldType::u8,  2, FieldWords::none, FieldWords::slot_type),
};

inline constexpr auto ITEM_LAYOUT = std::tuple{
    // The name's last byte is the icon's byte: a name of 31 bytes with no zero ends in the icon.
    text_field(&ItemRecord::name,           "name",           0),
    field(&ItemRecord::icon,                "icon",          30, FieldType::u8, FieldWords::item_icon),
    field(&ItemRecord::slot_type,           "slot_type",     32, FieldType::u8, FieldWords::slot_type),
    field(&ItemRecord::item_type,           "item_type",     33, FieldType::u8, FieldWords::item_type),
    field(&ItemRecord::cost,                "cost",          34, FieldType::s16),
    list_field(&ItemRecord::bonuses,        "bonuses",       36, FieldType::s8,  1, FieldWords::item_bonus),
    field(&ItemRecord::spell,               "spell",         43, FieldType::u8, FieldWords::item_spell),
    field(&ItemRecord::charges,             "charges",       44, FieldType::u8),
    list_field(&ItemRecord::powers,         "powers",        46, FieldType::bits, 1, FieldWords::none, FieldWords::item_power),
};

inline constexpr auto CITY_LAYOUT = std::tuple{
    text_field(&CityRecord::name,           "name",           0),
    field(&CityRecord::race,                "race",          14, FieldType::u8, FieldWords::race),
    field(&CityRecord::x,                   "x",             15, FieldType::u8),
    field(&CityRecord::y,                   "y",             16, FieldType::u8),
    field(&CityRecord::plane,               "plane",         17, FieldType::u8, FieldWords::plane),
    field(&CityRecord::owner,               "owner",         18, FieldType::u8, FieldWords::owner),
    field(&CityRecord::size,                "size",          19, FieldType::u8, FieldWords::city_size),
    field(&CityRecord::population,          "population",    20, FieldType::u8),
    field(&CityRecord::farmers,             "farmers",       21, FieldType::u8),
    list_field(&CityRecord::buildings,      "buildings",     34, FieldType::u8,  1, FieldWords::building, FieldWords::building_state),
    list_field(&CityRecord::enchantments,   "enchantments",  67, FieldType::u8,  1, FieldWords::city_enchantment, FieldWords::enchantment_caster),
    field(&CityRecord::nightshade,          "nightshade",    92, FieldType::u8),
};

inline constexpr auto UNIT_LAYOUT = std::tuple{
    field(&UnitRecord::x,                   "x",              4, FieldType::u8),
    field(&UnitRecord::y,                   "y",              5, FieldType::u8),
    field(&UnitRecord::plane,               "plane",          6, FieldType::u8, FieldWords::plane),
    field(&UnitRecord::owner,               "owner",          7, FieldType::u8, FieldWords::owner),
    field(&UnitRecord::total_moves,         "total_moves",    8, FieldType::u8),
    field(&UnitRecord::type,                "type",           9, FieldType::u8, FieldWords::unit_type),
    field(&UnitRecord::hero_slot,           "hero_slot",     10, FieldType::s8),
    field(&UnitRecord::moves_left,          "moves_left",    12, FieldType::u8),
    field(&UnitRecord::dest_x,              "dest_x",        13, FieldType::u8),
    field(&UnitRecord::dest_y,              "dest_y",        14, FieldType::u8),
    field(&UnitRecord::status,              "status",        15, FieldType::u8, FieldWords::unit_status),
    field(&UnitRecord::level,               "level",         16, FieldType::u8, FieldWords::level),
    field(&UnitRecord::experience,          "experience",    18, FieldType::s16),
    field(&UnitRecord::damage,              "damage",        21, FieldType::u8),
    field(&UnitRecord::flags,               "flags",         27, FieldType::bits, FieldWords::unit_flag),
};
// clang-format on

// The rows of a record's table, as the record type names them.
template <typename Record>
constexpr const auto& record_fields() {
    if constexpr (std::is_same_v<Record, WizardRecord>)
        return WIZARD_LAYOUT;
    else if constexpr (std::is_same_v<Record, HeroRecord>)
        return HERO_LAYOUT;
    else if constexpr (std::is_same_v<Record, ItemRecord>)
        return ITEM_LAYOUT;
    else if constexpr (std::is_same_v<Record, CityRecord>)
        return CITY_LAYOUT;
    else
        return UNIT_LAYOUT;
}

// The layouts of a table's rows, without their members: for what walks the fields when running.
template <const auto& Fields>
inline constexpr auto FIELD_LAYOUTS = std::apply(
    [](const auto&... row) { return std::array<FieldLayout, sizeof...(row)>{row.layout...}; }, Fields);

// Where a table lies in the file. Hero records come six to a wizard record: record i is at
// offset + (i / per_group) * group_stride + (i % per_group) * record_size; every other table is
// one group.
struct TableLayout {
    GameTable table;
    std::uint32_t offset;
    std::uint32_t record_size;
    std::uint32_t count;
    std::uint32_t per_group;
    std::uint32_t group_stride;
    std::span<const FieldLayout> fields;

    constexpr std::string_view name() const { return game_table_name(table); }
    constexpr std::uint32_t record_offset(std::size_t index) const {
        const auto i = static_cast<std::uint32_t>(index);
        return offset + i / per_group * group_stride + i % per_group * record_size;
    }
};

// The tables in the order of their offsets; heroes, inside the wizards' records, after them.
inline constexpr std::array<TableLayout, 5> TABLE_LAYOUTS = {{
    {GameTable::wizards, WIZARD_TABLE_OFFSET, WIZARD_RECORD_SIZE, WIZARD_COUNT, WIZARD_COUNT, 0,
     FIELD_LAYOUTS<WIZARD_LAYOUT>},
    {GameTable::heroes, WIZARD_TABLE_OFFSET + HERO_BLOCK_OFFSET, HERO_RECORD_SIZE, HERO_COUNT,
     HERO_SLOTS_PER_WIZARD, WIZARD_RECORD_SIZE, FIELD_LAYOUTS<HERO_LAYOUT>},
    {GameTable::items, ITEM_TABLE_OFFSET, ITEM_RECORD_SIZE, ITEM_COUNT, ITEM_COUNT, 0,
     FIELD_LAYOUTS<ITEM_LAYOUT>},
    {GameTable::cities, CITY_TABLE_OFFSET, CITY_RECORD_SIZE, CITY_COUNT, CITY_COUNT, 0,
     FIELD_LAYOUTS<CITY_LAYOUT>},
    {GameTable::units, UNIT_TABLE_OFFSET, UNIT_RECORD_SIZE, UNIT_COUNT, UNIT_COUNT, 0,
     FIELD_LAYOUTS<UNIT_LAYOUT>},
}};

constexpr const TableLayout& table_layout(GameTable table) {
    for (const TableLayout& layout : TABLE_LAYOUTS)
        if (layout.table == table) return layout;
    return TABLE_LAYOUTS[0];
}

// The offset in its record of the field a table names so, for code that writes a field's bytes.
// A name no row has does not compile.
template <const auto& Fields>
consteval std::uint32_t field_offset(std::string_view name) {
    for (const FieldLayout& layout : FIELD_LAYOUTS<Fields>)
        if (layout.name == name) return layout.offset;
    throw "no field of that name";
}
