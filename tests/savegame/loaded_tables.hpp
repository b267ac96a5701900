// Loading a built saved game into fresh tables.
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

// Every record of every table compared whole, a record that differs named by table and index.
inline void expect_same_tables(const GameTables& actual, const GameTables& expected) {
    const auto table = [](const char* name, const auto& got, const auto& wanted) {
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i] == wanted[i]) << name << "[" << i << "] differs";
    };
    table("wizards", actual.wizards, expected.wizards);
    table("heroes", actual.heroes, expected.heroes);
    table("items", actual.items, expected.items);
    table("cities", actual.cities, expected.cities);
    table("units", actual.units, expected.units);
}
