// A city record's fields, in the order of its report block.
#pragma once

// Private to report, one record kind's description: other modules describe records through
// record_descriptions.hpp, which lets it in.
#if !defined(QMARK_MODULE_REPORT) && !defined(QMARK_TESTS) && !defined(QMARK_REPORT_RECORD_DESCRIPTIONS)
#error "report/city_description.hpp is private to its module"
#endif

#include <cstddef>

#include "report/description_pieces.hpp"

inline constexpr std::string_view CAST_BY = "  (cast by ";

template <typename Printer>
void describe_city(Printer& p, const GameTables& tables, std::size_t index) {
    const CityRecord& city = tables.cities[index];
    // clang-format off
    p.label("Name:");         p.saved_text("name", name_text(city.name));
    p.label("Race:");         p.coded("race", city.race, race_name(city.race));
    p.label("Mayor:");        p.coded_saved("owner", city.owner, owner_name(city.owner, tables));
    p.label("Size:");         p.coded("size", city.size, city_size_name(city.size));
    p.label("Population:");   p.number("population", city.population);
    p.connector(" (");        p.number("farmers", city.farmers);  p.connector(" Farmers)");
    p.label("Location:");     describe_location(p, SQUARE_NAMES, city.x, city.y, city.plane);
    p.list_heading("Enchantments:");
    // NightShade is not one of the city enchantments; its line comes before theirs.
    p.line(city.nightshade != 0, [&](auto& q) {
        q.connector("NightShade");
        q.stored("nightshade", city.nightshade);
    });
    // Each enchantment's code is its caster's owner index plus one; 0, absent, has no caster.
    p.entries("enchantments", CITY_ENCHANTMENT_COUNT, [&](std::size_t e) { return city.enchantments[e] != 0; },
              [&](auto& q, std::size_t enchantment) {
        const std::uint8_t caster = city.enchantments[enchantment];
        q.coded("enchantment", code_of(enchantment), city_enchantment_name(code_of(enchantment)));
        // The key is the enchantment and the two blanks after it: "(cast by " begins the value.
        q.connector(CAST_BY);
        q.key_end(CAST_BY.size() - 2);
        if (caster != 0)
            q.coded_saved("caster", caster, owner_name(static_cast<std::int16_t>(caster - 1), tables));
        else
            q.json_only().coded_none("caster", caster);
        q.connector(")");
    });
    p.list_heading("Buildings:");
    describe_states(p, "buildings", "building", city.buildings, building_name, building_state_name);
    // clang-format on
}
