// The Cities section: one block per city in use.
#include "report/section_blocks.hpp"
#include "report/section_values.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// NightShade is not one of the city enchantments; its line comes before theirs.
void write_enchantments(ReportWriter& out, const CityRecord& city, const GameTables& tables) {
    out.list_heading("Enchantments:");
    if (city.nightshade != 0) {
        out.list_prefix();
        out.text("NightShade");
    }
    for (std::size_t enchantment = 0; enchantment < CITY_ENCHANTMENT_COUNT; ++enchantment) {
        const std::uint8_t caster = city.enchantments[enchantment];  // owner index + 1
        if (caster == 0) continue;
        out.list_prefix();
        out.text(city_enchantment_name(code_of(enchantment)));
        out.text("  (cast by ");
        out.name(owner_name(static_cast<std::int16_t>(caster - 1), tables));
        out.text(")");
    }
}

void write_buildings(ReportWriter& out, const CityRecord& city) {
    out.list_heading("Buildings:");
    for (std::size_t building = 0; building < BUILDING_COUNT; ++building) {
        out.list_prefix();
        out.text(building_name(code_of(building)));
        out.text(NAME_STATE_CONNECTOR);
        out.text(building_state_name(city.buildings[building]));
    }
}

void write_city(ReportWriter& out, const CityRecord& city, const GameTables& tables) {
    // Each label beside its value, so the code reads like the block it writes.
    // clang-format off
    out.label("Name:");        out.name(name_text(city.name));
    out.label("Race:");        out.text(race_name(city.race));
    out.label("Mayor:");       out.name(owner_name(city.owner, tables));
    out.label("Size:");        out.text(city_size_name(city.size));
    out.label("Population:");  out.number(city.population);
    out.text(" (");            out.number(city.farmers);  out.text(" Farmers)");
    out.label("Location:");    write_location(out, city.x, city.y, city.plane);
    write_enchantments(out, city, tables);
    write_buildings(out, city);
    // clang-format on
    out.record_end();
}
}  // namespace

void write_city_block(ReportWriter& out, std::size_t index, const GameTables& tables) {
    write_city(out, tables.cities[index], tables);
}
