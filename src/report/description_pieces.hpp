// Pieces several record descriptions share: a map square, a hero's item slot, a list of states.
#pragma once

// Private to report, a piece the record descriptions share: other modules describe records through
// record_descriptions.hpp, which lets it in.
#if !defined(QMARK_MODULE_REPORT) && !defined(QMARK_TESTS) && !defined(QMARK_REPORT_RECORD_DESCRIPTIONS)
#error "report/description_pieces.hpp is private to its module"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "report/record_values.hpp"
#include "savegame/game_tables.hpp"
#include "vocabulary/vocabulary.hpp"

// Between a list line's name and its state: two spaces, a hyphen, two spaces.
inline constexpr std::string_view NAME_STATE_CONNECTOR = "  -  ";

// For a list whose every entry the report writes.
inline constexpr auto EVERY_ENTRY = [](std::size_t) { return true; };

// A table index or loop counter as the 16-bit code the lookups take.
constexpr std::int16_t code_of(std::size_t index) { return static_cast<std::int16_t>(index); }

// The names of a map square's three fields.
struct SquareNames {
    std::string_view x;
    std::string_view y;
    std::string_view plane;
};

inline constexpr SquareNames SQUARE_NAMES = {"x", "y", "plane"};

// "23X 41Y": the X and Y coordinates of a map square.
template <typename Printer>
void describe_coordinates(Printer& p, const SquareNames& names, std::uint8_t x, std::uint8_t y) {
    p.number(names.x, x);
    p.connector("X ");
    p.number(names.y, y);
    p.connector("Y");
}

// "23X 41Y Myrror": the coordinates and the plane of a map square.
template <typename Printer>
void describe_location(Printer& p, const SquareNames& names, std::uint8_t x, std::uint8_t y,
                       std::uint8_t plane) {
    describe_coordinates(p, names, x, y);
    p.connector(" ");
    p.coded(names.plane, plane, plane_name(plane));
}

// "Slot 1 (Sword)  -  Storm Edge": a hero's item slot, counted from 1, its kind and its item;
// without a hero entry neither is known.
template <typename Printer>
void describe_hero_item_slot(Printer& p, const HeroRecord* hero, std::size_t slot, const GameTables& tables) {
    p.connector("Slot ");
    p.number("slot", code_of(slot + 1));
    p.connector(" (");
    if (hero != nullptr)
        p.coded("slot_type", hero->slot_type[slot], slot_type_name(hero->slot_type[slot]));
    else
        p.unknown("slot_type");
    p.connector(")");
    p.connector(NAME_STATE_CONNECTOR);
    p.key_end();
    p.item(hero_item(hero, slot, tables));
}

// "Grand Library  -  Built": a line for every entry of a table of states, the entry's name and
// its state's, as with a city's buildings or a wizard's spells.
template <typename Printer, typename ListName, typename EntryName, std::size_t Count, typename EntryWord,
          typename StateWord>
void describe_states(Printer& p, const ListName& list, const EntryName& entry,
                     const std::array<std::uint8_t, Count>& states, EntryWord entry_name,
                     StateWord state_name) {
    p.entries(list, Count, EVERY_ENTRY, [&](auto& q, std::size_t at) {
        q.coded(entry, code_of(at), entry_name(code_of(at)));
        q.connector(NAME_STATE_CONNECTOR);
        q.key_end();
        q.coded("state", states[at], state_name(states[at]));
    });
}
