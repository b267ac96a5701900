// Loading a built saved game into fresh tables, and comparing loaded records field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "save_builder.hpp"
#include "savegame/game_tables.hpp"
#include "savegame/loader.hpp"
#include "savegame/record_loaders.hpp"

// GameTables is too large for the stack of a test, so each load gets its own on the heap.
inline std::unique_ptr<GameTables> load(std::span<const std::uint8_t> bytes) {
    // The tables start out zeroed, so a difference found later comes from the load. The caller
    // owns them: a reference taken from load(save)->units[i] is good until the end of that full
    // expression, and a record needed longer must be copied or the pointer kept.
    auto tables = std::make_unique<GameTables>();
    load_game_tables(bytes, *tables);
    return tables;
}
inline std::unique_ptr<GameTables> load(const SaveBuilder& save) { return load(save.bytes()); }

// A game whose every byte is 0xEE before any record is written: a field read from a byte that
// no record writes comes out as 0xEE instead of a harmless 0.
inline SaveBuilder noisy_game() {
    SaveBuilder save;
    // This also overwrites the builder's own empty records. A test must therefore write everything
    // its record depends on: an untouched hero entry reads as unit 0xEEEE, which is -4370 and not
    // the -1 of an empty slot.
    save.bytes_at(0, std::string(SaveBuilder::file_size, '\xEE'));
    return save;
}

// A unit record in use for tables filled by hand, every field not given 0.
inline UnitRecord unit_in_use(std::uint8_t owner, std::uint8_t type, std::int8_t hero_slot) {
    // Marked as in use by hand, so no rule is applied and no hero entry is needed. A unit that is
    // no hero must be given -1 as its slot, since 0 is a real slot.
    UnitRecord unit{};
    unit.in_use = 1;
    unit.owner = owner;
    unit.type = type;
    unit.hero_slot = hero_slot;
    return unit;
}

// Shorter text is padded with zero bytes and longer text is cut at N. Text of exactly N letters
// fills the field and leaves no zero at the end, as "Tarn Hollowmer" does with N = 14. N cannot be
// deduced and must be given.
template <std::size_t N>
NameField<N> name_field(std::string_view text) {
    NameField<N> field{};
    text.copy(field.data(), N);
    return field;
}

// Goes through the fields rather than the raw bytes, so padding cannot cause a difference and a
// failure names its field. Expectations do not stop at the first mismatch, so one run shows every
// field that is off. A field added to the record must be added here too, or a wrong value in it
// goes unnoticed; the same holds for the overloads below.
inline void expect_same(const UnitRecord& actual, const UnitRecord& expected) {
    EXPECT_EQ(actual.in_use, expected.in_use);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.plane, expected.plane);
    EXPECT_EQ(actual.owner, expected.owner);
    EXPECT_EQ(actual.total_moves, expected.total_moves);
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.hero_slot, expected.hero_slot);
    EXPECT_EQ(actual.moves_left, expected.moves_left);
    EXPECT_EQ(actual.dest_x, expected.dest_x);
    EXPECT_EQ(actual.dest_y, expected.dest_y);
    EXPECT_EQ(actual.status, expected.status);
    EXPECT_EQ(actual.level, expected.level);
    EXPECT_EQ(actual.experience, expected.experience);
    EXPECT_EQ(actual.damage, expected.damage);
    EXPECT_EQ(actual.flags, expected.flags);
}

inline void expect_same(const HeroRecord& actual, const HeroRecord& expected) {
    EXPECT_EQ(actual.in_use, expected.in_use);
    EXPECT_EQ(actual.unit_index, expected.unit_index);
    // The whole array is compared, including the bytes after a terminating zero, so leftovers
    // behind a short name count as a difference.
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.item_index, expected.item_index);
    EXPECT_EQ(actual.slot_type, expected.slot_type);
}

inline void expect_same(const WizardRecord& actual, const WizardRecord& expected) {
    EXPECT_EQ(actual.in_use, expected.in_use);
    EXPECT_EQ(actual.portrait, expected.portrait);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.banner_color, expected.banner_color);
    EXPECT_EQ(actual.personality, expected.personality);
    EXPECT_EQ(actual.objective, expected.objective);
    EXPECT_EQ(actual.fame, expected.fame);
    EXPECT_EQ(actual.circle_x, expected.circle_x);
    EXPECT_EQ(actual.circle_y, expected.circle_y);
    EXPECT_EQ(actual.circle_plane, expected.circle_plane);
    // These are arrays and compare entry by entry as a whole; a failure prints the contents, not
    // the index of the entry that differs.
    EXPECT_EQ(actual.spellbooks, expected.spellbooks);
    EXPECT_EQ(actual.abilities, expected.abilities);
    EXPECT_EQ(actual.items_owned, expected.items_owned);
    EXPECT_EQ(actual.mana_crystals, expected.mana_crystals);
    EXPECT_EQ(actual.skill_points, expected.skill_points);
    EXPECT_EQ(actual.spell_states, expected.spell_states);
    EXPECT_EQ(actual.gold, expected.gold);
    EXPECT_EQ(actual.researching, expected.researching);
}

inline void expect_same(const ItemRecord& actual, const ItemRecord& expected) {
    EXPECT_EQ(actual.in_use, expected.in_use);
    // The name field takes in the icon's byte as its last one, so a wrong icon byte shows up here
    // as well as in the icon.
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.icon, expected.icon);
    EXPECT_EQ(actual.slot_type, expected.slot_type);
    EXPECT_EQ(actual.item_type, expected.item_type);
    EXPECT_EQ(actual.cost, expected.cost);
    EXPECT_EQ(actual.bonuses, expected.bonuses);
    EXPECT_EQ(actual.spell, expected.spell);
    EXPECT_EQ(actual.charges, expected.charges);
    EXPECT_EQ(actual.powers, expected.powers);
}

inline void expect_same(const CityRecord& actual, const CityRecord& expected) {
    EXPECT_EQ(actual.in_use, expected.in_use);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.race, expected.race);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.plane, expected.plane);
    EXPECT_EQ(actual.owner, expected.owner);
    EXPECT_EQ(actual.size, expected.size);
    EXPECT_EQ(actual.population, expected.population);
    EXPECT_EQ(actual.farmers, expected.farmers);
    EXPECT_EQ(actual.buildings, expected.buildings);
    EXPECT_EQ(actual.enchantments, expected.enchantments);
    EXPECT_EQ(actual.nightshade, expected.nightshade);
}

// Every record of every table, each failure traced to its table and index.
template <typename Record, std::size_t N>
void expect_same_table(const char* table, const std::array<Record, N>& actual,
                       const std::array<Record, N>& expected) {
    for (std::size_t i = 0; i < N; ++i) {
        // The comparisons are shared by every index, so without this trace a failure would not
        // tell which record it came from.
        SCOPED_TRACE(std::string(table) + " " + std::to_string(i));
        // The overload is picked by the record type. Records not in use are compared in full too,
        // so what the loader leaves in them has to match as well.
        expect_same(actual[i], expected[i]);
    }
}

// Takes two complete sets of tables and covers every record in them, which makes it fit for
// showing that two loads end in the same state.
inline void expect_same_tables(const GameTables& actual, const GameTables& expected) {
    expect_same_table("wizard", actual.wizards, expected.wizards);
    expect_same_table("hero", actual.heroes, expected.heroes);
    expect_same_table("item", actual.items, expected.items);
    expect_same_table("city", actual.cities, expected.cities);
    expect_same_table("unit", actual.units, expected.units);
}
