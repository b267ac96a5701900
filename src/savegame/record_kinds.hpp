// The record kinds in one table: for each its table in GameTables, its place in the file, the
// name the outputs give its table, the title of its report section and who owns a record of it.
// The report's sections, JSON's tables, the page's tables and their owners all iterate it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "savegame/game_tables.hpp"
#include "savegame/saved_game_layout.hpp"

// A record's owner, for the outputs that colour or filter records by it: an owner index, or none
// (an item that nobody holds).
using RecordOwner = std::optional<std::uint8_t>;

struct RecordKind {
    GameTable table;
    std::string_view name;   // of its table in every output: JSON's key, SQL's table ("wizards")
    std::string_view title;  // of its report section ("Items In The Game"); "" where none lists it
    std::size_t count;       // records in its table
    // Where record i is in the file: offset + (i / per_group) * group_size + (i % per_group) * size.
    // Every kind has a table of its own but the heroes, six to each wizard record.
    std::uint32_t offset;
    std::uint32_t size;
    std::uint32_t per_group;
    std::uint32_t group_size;
    bool (*in_use)(const GameTables& tables, std::size_t index);
    RecordOwner (*owner)(const GameTables& tables, std::size_t index);

    constexpr std::uint32_t offset_of(std::size_t index) const {
        const auto i = static_cast<std::uint32_t>(index);
        return offset + i / per_group * group_size + i % per_group * size;
    }
};

// Who holds an item: the wizard whose vault or one of whose heroes has it, the first found.
inline RecordOwner item_holder(const GameTables& tables, std::size_t item) {
    for (std::size_t wizard = 0; wizard < WIZARD_COUNT; ++wizard) {
        if (tables.wizards[wizard].in_use == 0) continue;
        for (const std::int16_t owned : tables.wizards[wizard].items_owned)
            if (owned >= 0 && static_cast<std::size_t>(owned) == item)
                return static_cast<std::uint8_t>(wizard);
        for (const HeroRecord& hero : wizard_heroes(tables, wizard)) {
            if (hero.in_use == 0) continue;
            for (const std::int16_t held : hero.item_index)
                if (held >= 0 && static_cast<std::size_t>(held) == item)
                    return static_cast<std::uint8_t>(wizard);
        }
    }
    return std::nullopt;
}

namespace record_kind_parts {
template <auto records>
bool in_use(const GameTables& tables, std::size_t index) {
    return (tables.*records)[index].in_use != 0;
}
template <auto records>
RecordOwner owner_field(const GameTables& tables, std::size_t index) {
    return (tables.*records)[index].owner;
}
inline RecordOwner wizard_itself(const GameTables&, std::size_t index) {
    return static_cast<std::uint8_t>(index);
}
inline RecordOwner hero_wizard(const GameTables&, std::size_t index) {
    return static_cast<std::uint8_t>(index / HERO_SLOTS_PER_WIZARD);
}
inline constexpr auto SLOTS = static_cast<std::uint32_t>(HERO_SLOTS_PER_WIZARD);
}  // namespace record_kind_parts

// In the order of GameTable, which is the order of JSON's tables; the report's sections are the
// kinds with a title, in this order.
// clang-format off
inline constexpr std::array<RecordKind, 5> RECORD_KINDS = {{
    {GameTable::wizards, "wizards", "Wizards",           WIZARD_COUNT, WIZARD_TABLE_OFFSET,  WIZARD_RECORD_SIZE,
     1, WIZARD_RECORD_SIZE, record_kind_parts::in_use<&GameTables::wizards>, record_kind_parts::wizard_itself},
    {GameTable::heroes,  "heroes",  "",                  HERO_COUNT,   WIZARD_TABLE_OFFSET + HERO_BLOCK_OFFSET, HERO_RECORD_SIZE,
     record_kind_parts::SLOTS, WIZARD_RECORD_SIZE, record_kind_parts::in_use<&GameTables::heroes>, record_kind_parts::hero_wizard},
    {GameTable::items,   "items",   "Items In The Game", ITEM_COUNT,   ITEM_TABLE_OFFSET,    ITEM_RECORD_SIZE,
     1, ITEM_RECORD_SIZE, record_kind_parts::in_use<&GameTables::items>, item_holder},
    {GameTable::cities,  "cities",  "Cities",            CITY_COUNT,   CITY_TABLE_OFFSET,    CITY_RECORD_SIZE,
     1, CITY_RECORD_SIZE, record_kind_parts::in_use<&GameTables::cities>, record_kind_parts::owner_field<&GameTables::cities>},
    {GameTable::units,   "units",   "Units",             UNIT_COUNT,   UNIT_TABLE_OFFSET,    UNIT_RECORD_SIZE,
     1, UNIT_RECORD_SIZE, record_kind_parts::in_use<&GameTables::units>, record_kind_parts::owner_field<&GameTables::units>},
}};
// clang-format on

constexpr const RecordKind& record_kind(GameTable table) {
    return RECORD_KINDS[static_cast<std::size_t>(table)];
}

constexpr bool kinds_in_table_order() {
    for (std::size_t k = 0; k < RECORD_KINDS.size(); ++k)
        if (static_cast<std::size_t>(RECORD_KINDS[k].table) != k) return false;
    return true;
}
static_assert(kinds_in_table_order(), "record_kind(table) finds a kind by its place");

// The name the outputs give a table ("wizards").
constexpr std::string_view game_table_name(GameTable table) { return record_kind(table).name; }
