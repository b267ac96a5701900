// A hero entry's fields. No report section lists the hero table: its entries are written in the
// Wizards and Units sections, and as a table of their own in JSON.
#pragma once

// Private to report, one record kind's description: other modules describe records through
// record_descriptions.hpp, which lets it in.
#if !defined(QMARK_MODULE_REPORT) && !defined(QMARK_TESTS) && !defined(QMARK_REPORT_RECORD_DESCRIPTIONS)
#error "report/hero_description.hpp is private to its module"
#endif

#include <cstddef>

#include "report/description_pieces.hpp"

template <typename Printer>
void describe_hero(Printer& p, const GameTables& tables, std::size_t index) {
    const HeroRecord& hero = tables.heroes[index];
    p.number("wizard", static_cast<std::int64_t>(index / HERO_SLOTS_PER_WIZARD));
    p.number("slot", static_cast<std::int64_t>(index % HERO_SLOTS_PER_WIZARD));
    p.number("unit_index", hero.unit_index);
    p.saved_text("name", name_text(hero.name));
    if (hero.unit_index >= 0 && static_cast<std::size_t>(hero.unit_index) < UNIT_COUNT) {
        const std::uint8_t type = tables.units[static_cast<std::size_t>(hero.unit_index)].type;
        p.coded("unit_type", type, unit_type_name(type));
    } else {
        p.unknown("unit_type");
    }
    p.entries("items", HERO_ITEM_SLOTS, EVERY_ENTRY,
              [&](auto& q, std::size_t slot) { describe_hero_item_slot(q, &hero, slot, tables); });
}
