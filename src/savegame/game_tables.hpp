// The in-memory image of one saved game: five fixed-size tables of plain records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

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

// Every record starts with in_use: non-zero when the record passed its validity rule. The codes a
// field can hold are named beside it, once, for the loader, the validity rules and the outputs.

// Map squares are 0..59 in both directions, on plane 0 (Arcanus) or 1 (Myrror).
inline constexpr std::uint8_t LAST_MAP_COORDINATE = 59;
inline constexpr std::uint8_t LAST_PLANE = 1;

struct WizardRecord {
    // The ability that adds ARCHMAGE_SKILL_BONUS to the casting skill.
    static constexpr std::size_t ARCHMAGE_ABILITY = 10;
    static constexpr std::int32_t ARCHMAGE_SKILL_BONUS = 10;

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
    std::array<std::uint8_t, SPELLBOOK_COUNT> spellbooks;     // low byte of each stored word
    std::array<std::uint8_t, ABILITY_COUNT> abilities;        // non-zero: the wizard has it
    std::array<std::int16_t, ITEMS_OWNED_COUNT> items_owned;  // negative: empty place
    std::int16_t mana_crystals;
    std::int32_t skill_points;
    std::array<std::uint8_t, SPELL_COUNT> spell_states;
    std::int16_t gold;
    std::uint8_t researching;

    bool operator==(const WizardRecord&) const = default;
};

// Hero slot k of wizard w is entry w * HERO_SLOTS_PER_WIZARD + k of GameTables::heroes.
struct HeroRecord {
    static constexpr std::int16_t EMPTY_SLOT = -1;       // unit_index of a slot with no hero
    static constexpr std::int16_t EMPTY_ITEM_SLOT = -1;  // item_index of a slot with no item

    std::uint16_t in_use;
    std::int16_t unit_index;  // EMPTY_SLOT, or the hero's unit
    NameField<HERO_NAME_LENGTH> name;
    std::array<std::int16_t, HERO_ITEM_SLOTS> item_index;  // EMPTY_ITEM_SLOT, or an item number
    std::array<std::uint8_t, HERO_ITEM_SLOTS> slot_type;

    bool operator==(const HeroRecord&) const = default;
};

struct ItemRecord {
    static constexpr std::uint8_t LAST_ICON = 115;
    static constexpr std::uint8_t LAST_SLOT_TYPE = 6;
    static constexpr std::uint8_t LAST_ITEM_TYPE = 9;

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

    bool operator==(const ItemRecord&) const = default;
};

struct CityRecord {
    static constexpr std::uint8_t LAST_RACE = 13;
    static constexpr std::uint8_t LAST_SIZE = 5;
    static constexpr std::uint8_t MOST_POPULATION = 25;
    // A building byte is one of the states 0..3, or NOT_BUILT.
    static constexpr std::uint8_t LAST_BUILDING_STATE = 3;
    static constexpr std::uint8_t NOT_BUILT = 0xFF;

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
    std::array<std::uint8_t, BUILDING_COUNT> buildings;             // NOT_BUILT or a state 0..3 when valid
    std::array<std::uint8_t, CITY_ENCHANTMENT_COUNT> enchantments;  // 0: absent, else caster + 1
    std::uint16_t nightshade;                                       // non-zero: NightShade is present

    bool operator==(const CityRecord&) const = default;
};

struct UnitRecord {
    static constexpr std::int8_t NOT_A_HERO = -1;  // hero_slot of every unit that is no hero
    static constexpr std::int8_t LAST_HERO_SLOT = HERO_SLOTS_PER_WIZARD - 1;
    static constexpr std::uint8_t LAST_HERO_TYPE = 34;  // types 0..34 are heroes
    static constexpr std::uint8_t LAST_TYPE = 197;
    // The one status whose destination means anything; every other status keeps it at (0, 0).
    static constexpr std::uint8_t GOING_TO_STATUS = 3;
    static constexpr std::uint8_t DEAD_DAMAGE = 0xFF;
    // flags: the bits of value 0x01 and 0x02 hold the weapon type, the bits of value 0x04 to 0x40
    // the special flags, whose bit numbers (counted from 1, as bit_is_set counts them) are 3..7;
    // the bit of value 0x80 means nothing.
    static constexpr std::uint8_t WEAPON_TYPE_BITS = 0x03;
    static constexpr std::int16_t FIRST_FLAG_BIT = 3;
    static constexpr std::int16_t LAST_FLAG_BIT = 7;

    std::uint16_t in_use;
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t plane;
    std::uint8_t owner;
    std::uint8_t total_moves;  // half moves
    std::uint8_t type;         // 0..LAST_HERO_TYPE are hero types
    std::int8_t hero_slot;     // NOT_A_HERO, or the owner's hero slot 0..5
    std::uint8_t moves_left;   // half moves
    std::uint8_t dest_x;       // meaningful when status is GOING_TO_STATUS
    std::uint8_t dest_y;
    std::uint8_t status;
    std::uint8_t level;
    std::int16_t experience;
    std::uint8_t damage;  // DEAD_DAMAGE: dead
    std::uint8_t flags;

    bool operator==(const UnitRecord&) const = default;
};

// The five tables; what the outputs call each and who owns its records is in RECORD_KINDS below.
enum class GameTable { wizards, heroes, items, cities, units };

// Calls visit with the table as a type, std::integral_constant<GameTable, table>, so that what
// is done for a table chosen when running is made for that one table when compiling.
template <typename Visit>
void visit_table(GameTable table, Visit&& visit) {
    switch (table) {
        case GameTable::wizards:
            return visit(std::integral_constant<GameTable, GameTable::wizards>{});
        case GameTable::heroes:
            return visit(std::integral_constant<GameTable, GameTable::heroes>{});
        case GameTable::items:
            return visit(std::integral_constant<GameTable, GameTable::items>{});
        case GameTable::cities:
            return visit(std::integral_constant<GameTable, GameTable::cities>{});
        case GameTable::units:
            return visit(std::integral_constant<GameTable, GameTable::units>{});
    }
}

struct GameTables {
    std::array<WizardRecord, WIZARD_COUNT> wizards;
    std::array<HeroRecord, HERO_COUNT> heroes;
    std::array<ItemRecord, ITEM_COUNT> items;
    std::array<CityRecord, CITY_COUNT> cities;
    std::array<UnitRecord, UNIT_COUNT> units;

    bool operator==(const GameTables&) const = default;
};

// The six hero slots of wizard number wizard (0..4).
inline std::span<const HeroRecord, HERO_SLOTS_PER_WIZARD> wizard_heroes(const GameTables& tables,
                                                                        std::size_t wizard) {
    return std::span<const HeroRecord, HERO_SLOTS_PER_WIZARD>(
        tables.heroes.data() + wizard * HERO_SLOTS_PER_WIZARD, HERO_SLOTS_PER_WIZARD);
}

// The hero entry a hero unit names, owner x 6 + slot; nothing for a unit that is no hero or
// whose entry lies outside the table (a rebel hero: the rebels have no hero slots).
inline std::optional<std::size_t> hero_entry_index(const UnitRecord& unit) {
    if (unit.hero_slot < 0 || unit.hero_slot > UnitRecord::LAST_HERO_SLOT || unit.owner >= WIZARD_COUNT)
        return std::nullopt;
    return unit.owner * HERO_SLOTS_PER_WIZARD + static_cast<std::size_t>(unit.hero_slot);
}

// The record kinds in one table: for each its table in GameTables, its count, the name the outputs
// give its table, the title of its report section and who owns a record of it; where its records
// and their fields lie in the file is its row of TABLE_LAYOUTS (saved_game_layout.hpp). The
// report's sections, JSON's tables, the page's tables and their owners all iterate it.

// A record's owner, for the outputs that colour or filter records by it: an owner index, or none
// (an item that nobody holds).
using RecordOwner = std::optional<std::uint8_t>;

struct RecordKind {
    GameTable table;
    std::string_view name;   // of its table in every output: JSON's key, SQL's table ("wizards")
    std::string_view title;  // of its report section ("Items In The Game"); "" where none lists it
    std::size_t count;       // records in its table
    bool (*in_use)(const GameTables& tables, std::size_t index);
    RecordOwner (*owner)(const GameTables& tables, std::size_t index);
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
}  // namespace record_kind_parts

// In the order of GameTable, which is the order of JSON's tables; the report's sections are the
// kinds with a title, in this order.
// clang-format off
inline constexpr std::array<RecordKind, 5> RECORD_KINDS = {{
    {GameTable::wizards, "wizards", "Wizards",           WIZARD_COUNT,
     record_kind_parts::in_use<&GameTables::wizards>, record_kind_parts::wizard_itself},
    {GameTable::heroes,  "heroes",  "",                  HERO_COUNT,
     record_kind_parts::in_use<&GameTables::heroes>,  record_kind_parts::hero_wizard},
    {GameTable::items,   "items",   "Items In The Game", ITEM_COUNT,
     record_kind_parts::in_use<&GameTables::items>,   item_holder},
    {GameTable::cities,  "cities",  "Cities",            CITY_COUNT,
     record_kind_parts::in_use<&GameTables::cities>,  record_kind_parts::owner_field<&GameTables::cities>},
    {GameTable::units,   "units",   "Units",             UNIT_COUNT,
     record_kind_parts::in_use<&GameTables::units>,   record_kind_parts::owner_field<&GameTables::units>},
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

// The name the outputs give a table ("wizards"), and every table's, in the order of GameTable.
constexpr std::string_view game_table_name(GameTable table) { return record_kind(table).name; }
inline constexpr std::array<std::string_view, RECORD_KINDS.size()> GAME_TABLE_NAMES = [] {
    std::array<std::string_view, RECORD_KINDS.size()> names{};
    for (std::size_t k = 0; k < RECORD_KINDS.size(); ++k) names[k] = RECORD_KINDS[k].name;
    return names;
}();
