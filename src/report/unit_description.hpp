// A unit record's fields, in the order of its report block.
#pragma once

// Private to report, one record kind's description: other modules describe records through
// record_descriptions.hpp, which lets it in.
#if !defined(QMARK_MODULE_REPORT) && !defined(QMARK_TESTS) && !defined(QMARK_REPORT_RECORD_DESCRIPTIONS)
#error "report/unit_description.hpp is private to its module"
#endif

#include <cstddef>

#include "report/description_pieces.hpp"

inline constexpr SquareNames DESTINATION_NAMES = {"dest_x", "dest_y", {}};

template <typename Printer>
void describe_unit(Printer& p, const GameTables& tables, std::size_t index) {
    const UnitRecord& unit = tables.units[index];
    const bool hero = is_hero(unit);
    // clang-format off
    p.label("Owner:");        p.coded_saved("owner", unit.owner, owner_name(unit.owner, tables));
    p.label("Unit Icon:");    p.coded("type", unit.type, unit_type_name(unit.type));
    // A hero's number on the Unit Icon line, counted from 0; then its entry in the hero table and
    // the three item slots the entry holds.
    const auto hero_part = [&](auto& q) {
        const HeroRecord* entry = hero_entry(unit, tables);
        q.connector(" (Hero Nr. ");  q.number("hero_slot", unit.hero_slot);  q.connector(")");
        if (const auto number = hero_entry_index(unit)) q.json_only().number("hero_entry", static_cast<std::int64_t>(*number));
        else q.json_only().unknown("hero_entry");
        q.list_heading("Items:");
        q.entries("hero_items", HERO_ITEM_SLOTS, EVERY_ENTRY,
                  [&](auto& r, std::size_t slot) { describe_hero_item_slot(r, entry, slot, tables); });
    };
    if (hero) {
        hero_part(p);
    } else {
        p.json_only().number("hero_slot", unit.hero_slot);
        p.json_only().unknown("hero_entry");
    }
    p.label("Level:");        p.coded("level", unit.level, level_name(unit.level, hero ? 1 : 0));
    p.connector(" (");        p.number("experience", unit.experience);  p.connector(" EP)");
    p.label("Location:");     describe_location(p, SQUARE_NAMES, unit.x, unit.y, unit.plane);
    p.label("Status:");       p.coded("status", unit.status, unit_status_name(unit.status));
    // The destination means something only to a unit going to it.
    const auto destination = [&](auto& q) {
        q.connector(" ");
        describe_coordinates(q, DESTINATION_NAMES, unit.dest_x, unit.dest_y);
    };
    if (unit.status == UnitRecord::GOING_TO_STATUS) destination(p); else destination(p.json_only());
    p.label("Moves Left:");   p.number("moves_left", unit.moves_left);
    p.connector(" of ");      p.number("total_moves", unit.total_moves);  p.connector(" Halve Moves");
    p.label("Damage:");
    if (is_dead(unit)) { p.connector("This unit is dead");  p.stored("damage", unit.damage); }
    else p.number("damage", unit.damage);
    p.json_only().flag("dead", is_dead(unit));
    p.label("Weapon Type:");  p.coded("weapon_type", weapon_type(unit), weapon_type_name(weapon_type(unit)));
    p.stored("flags", unit.flags);
    // A label rather than a list heading: the flags follow on lines of their own.
    p.label("Special Flags:");
    p.entries("special_flags", SPECIAL_FLAG_COUNT, [&](std::size_t f) { return has_special_flag(unit, special_flag_bit(f)); },
              [&](auto& q, std::size_t place) {
        const std::int16_t bit = special_flag_bit(place);
        q.stored("bit", bit);
        q.word("flag", unit_flag_name(bit));
        q.json_only().flag("set", has_special_flag(unit, bit));
    });
    // clang-format on
}
