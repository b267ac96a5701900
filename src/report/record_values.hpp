// What the outputs derive from a record, each worked out here once: an item reached through an
// item number, a hero's entry and items, the powers and special flags a record's bits hold, a
// bonus's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// Bits are numbered 1..8 wherever a record's bits are named, as bit_is_set and the vocabulary
// number them: bit number n is the bit of value 1 << (n - 1).
inline constexpr std::int16_t BITS_PER_BYTE = 8;

// The casting skill: the whole square root of the skill points, negative points counting as
// none, plus 10 for an Archmage; taken as its low 16 bits like every number in the report.
std::int16_t casting_skill(const WizardRecord& wizard);

// An item number as a record holds it, and the item it reaches.
struct ItemReference {
    std::optional<std::int16_t> index;     // nothing where no record holds one (a hero without an entry)
    std::optional<std::string_view> name;  // the item's name text; nothing outside the item table

    // How the report writes it: the name; "None" for an empty hero item slot; "Error" otherwise.
    std::string_view word() const;
};
// Item number item_index, whether or not that item is in use.
ItemReference item_reference(std::int16_t item_index, const GameTables& tables);
// Item slot `slot` (0..HERO_ITEM_SLOTS - 1) of a hero entry, or of none.
ItemReference hero_item(const HeroRecord* hero, std::size_t slot, const GameTables& tables);

// The hero entry of a hero unit; a rebel hero, or any unit that points outside the hero table,
// has none.
const HeroRecord* hero_entry(const UnitRecord& unit, const GameTables& tables);

// Whether a unit is a hero: its hero slot is not NOT_A_HERO.
inline bool is_hero(const UnitRecord& unit) { return unit.hero_slot != UnitRecord::NOT_A_HERO; }
// Whether a unit is dead.
inline bool is_dead(const UnitRecord& unit) { return unit.damage == UnitRecord::DEAD_DAMAGE; }
// The weapon type a unit's flags hold.
inline std::uint8_t weapon_type(const UnitRecord& unit) {
    return static_cast<std::uint8_t>(unit.flags & UnitRecord::WEAPON_TYPE_BITS);
}
// Whether a unit has the special flag of bit number bit (FIRST_FLAG_BIT..LAST_FLAG_BIT).
inline bool has_special_flag(const UnitRecord& unit, std::int16_t bit) { return bit_is_set(bit, unit.flags); }
inline constexpr std::size_t SPECIAL_FLAG_COUNT = UnitRecord::LAST_FLAG_BIT - UnitRecord::FIRST_FLAG_BIT + 1;
constexpr std::int16_t special_flag_bit(std::size_t place) {
    return static_cast<std::int16_t>(UnitRecord::FIRST_FLAG_BIT + static_cast<std::int16_t>(place));
}

// Whether a wizard has ability number ability.
inline bool holds_ability(const WizardRecord& wizard, std::size_t ability) {
    return wizard.abilities[ability] != 0;
}

// An item's power: byte number 1..ITEM_POWER_BYTES of ItemRecord::powers and a bit number in it.
struct ItemPower {
    std::int16_t byte;
    std::int16_t bit;
};
// The powers in the order the report lists them: byte by byte, each from bit number 1 to 8.
inline constexpr std::size_t ITEM_POWER_COUNT = ITEM_POWER_BYTES * BITS_PER_BYTE;
constexpr ItemPower item_power(std::size_t place) {
    return {static_cast<std::int16_t>(place / BITS_PER_BYTE + 1),
            static_cast<std::int16_t>(place % BITS_PER_BYTE + 1)};
}
// Whether the item has the power in place `place` of that order.
inline bool has_power(const ItemRecord& item, std::size_t place) {
    return ((static_cast<unsigned>(item.powers[place / BITS_PER_BYTE]) >> (place % BITS_PER_BYTE)) & 1U) != 0;
}

// The name of item bonus `bonus`, without the padding and the sign of the report's label.
std::string_view item_bonus_name(std::int16_t bonus);
