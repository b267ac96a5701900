// The Units section: one block per unit in use, heroes with their hero number and item slots.
#include "report/section_blocks.hpp"
#include "report/section_values.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// The hero entry of a hero unit; a rebel hero, or any unit that points outside the hero table,
// has none.
const HeroRecord* hero_entry(const UnitRecord& unit, const GameTables& tables) {
    const auto entry = hero_entry_index(unit);
    return entry ? &tables.heroes[*entry] : nullptr;
}

std::string_view held_item_name(std::int16_t item_index, const GameTables& tables) {
    if (item_index == HeroRecord::EMPTY_ITEM_SLOT) return "None";
    return item_name_at(item_index, tables);
}

// "Slot 1 (Sword)  -  Storm Edge": slots count from 1; without a hero entry both texts are "Error".
void write_item_slot(ReportWriter& out, std::size_t slot, const HeroRecord* hero, const GameTables& tables) {
    out.list_prefix();
    out.text("Slot ");
    out.number(code_of(slot + 1));
    out.text(" (");
    out.text(hero != nullptr ? slot_type_name(hero->slot_type[slot]) : UNKNOWN_CODE_TEXT);
    out.text(")");
    out.text(NAME_STATE_CONNECTOR);
    out.name(hero != nullptr ? held_item_name(hero->item_index[slot], tables) : UNKNOWN_CODE_TEXT);
}

// On the Unit Icon line: the hero number, counted from 0; then the hero's three item slots.
void write_hero_part(ReportWriter& out, const UnitRecord& unit, const GameTables& tables) {
    out.text(" (Hero Nr. ");
    out.number(unit.hero_slot);
    out.text(")");
    out.list_heading("Items:");
    const HeroRecord* hero = hero_entry(unit, tables);
    for (std::size_t slot = 0; slot < HERO_ITEM_SLOTS; ++slot) write_item_slot(out, slot, hero, tables);
}

void write_special_flags(ReportWriter& out, const UnitRecord& unit) {
    // A label rather than a list heading: the flags follow on lines of their own.
    out.label("Special Flags:");
    for (std::int16_t bit_number = UnitRecord::FIRST_FLAG_BIT; bit_number <= UnitRecord::LAST_FLAG_BIT;
         ++bit_number) {
        if (!bit_is_set(bit_number, unit.flags)) continue;
        out.list_prefix();
        out.text(unit_flag_name(bit_number));
    }
}

void write_unit(ReportWriter& out, const UnitRecord& unit, const GameTables& tables) {
    const bool is_hero = unit.hero_slot != UnitRecord::NOT_A_HERO;
    // Each label beside its value, so the code reads like the block it writes.
    // clang-format off
    out.label("Owner:");        out.name(owner_name(unit.owner, tables));
    out.label("Unit Icon:");    out.text(unit_type_name(unit.type));
    if (is_hero) write_hero_part(out, unit, tables);
    out.label("Level:");        out.text(level_name(unit.level, is_hero ? 1 : 0));
    out.text(" (");             out.number(unit.experience);  out.text(" EP)");
    out.label("Location:");     write_location(out, unit.x, unit.y, unit.plane);
    out.label("Status:");       out.text(unit_status_name(unit.status));
    if (unit.status == UnitRecord::GOING_TO_STATUS) {
        out.text(" ");
        write_coordinates(out, unit.dest_x, unit.dest_y);
    }
    out.label("Moves Left:");   out.number(unit.moves_left);
    out.text(" of ");           out.number(unit.total_moves);  out.text(" Halve Moves");
    out.label("Damage:");
    if (unit.damage == UnitRecord::DEAD_DAMAGE) out.text("This unit is dead");
    else out.number(unit.damage);
    out.label("Weapon Type:");  out.text(weapon_type_name(unit.flags & UnitRecord::WEAPON_TYPE_BITS));
    write_special_flags(out, unit);
    // clang-format on
    out.record_end();
}
}  // namespace

void write_unit_block(ReportWriter& out, std::size_t index, const GameTables& tables) {
    write_unit(out, tables.units[index], tables);
}
