// Values the sections write alike: map squares, and item names reached through an item number.
#include "report/section_values.hpp"

#include <algorithm>
#include <cmath>

#include "vocabulary/vocabulary.hpp"

void write_coordinates(ReportWriter& out, std::uint8_t x, std::uint8_t y) {
    out.number(x);
    out.text("X ");
    out.number(y);
    out.text("Y");
}

void write_location(ReportWriter& out, std::uint8_t x, std::uint8_t y, std::uint8_t plane) {
    write_coordinates(out, x, y);
    out.text(" ");
    out.text(plane_name(plane));
}

std::int16_t casting_skill(const WizardRecord& wizard) {
    const std::int32_t points = std::max(wizard.skill_points, std::int32_t{0});
    // A double holds every 32-bit value exactly, so the truncated root is the exact one.
    auto skill = static_cast<std::int32_t>(std::sqrt(static_cast<double>(points)));
    if (wizard.abilities[WizardRecord::ARCHMAGE_ABILITY] != 0) skill += WizardRecord::ARCHMAGE_SKILL_BONUS;
    return static_cast<std::int16_t>(skill);
}

std::string_view hero_unit_type(const HeroRecord& hero, const GameTables& tables) {
    if (hero.unit_index < 0 || static_cast<std::size_t>(hero.unit_index) >= UNIT_COUNT)
        return UNKNOWN_CODE_TEXT;
    return unit_type_name(tables.units[static_cast<std::size_t>(hero.unit_index)].type);
}

std::string_view item_name_at(std::int16_t item_index, const GameTables& tables) {
    if (item_index < 0 || static_cast<std::size_t>(item_index) >= ITEM_COUNT) return UNKNOWN_CODE_TEXT;
    return name_text(tables.items[static_cast<std::size_t>(item_index)].name);
}
