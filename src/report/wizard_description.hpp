// A wizard record's fields, in the order of its report block.
#pragma once

// Private to report, one record kind's description: other modules describe records through
// record_descriptions.hpp, which lets it in.
#if !defined(QMARK_MODULE_REPORT) && !defined(QMARK_TESTS) && !defined(QMARK_REPORT_RECORD_DESCRIPTIONS)
#error "report/wizard_description.hpp is private to its module"
#endif

#include <cstddef>

#include "report/description_pieces.hpp"
#include "report/record_values.hpp"

// Describes one wizard record to a printer, field by field, in the order the block shows them. The
// printer is a template parameter, so the same walk serves the text report and JSON; json_only()
// and report_only() narrow a call to one of the two. Each value goes out under a key, and codes go
// out with the name looked up for them. The order of the calls is the order of the output, so
// moving a line moves the field.
inline constexpr SquareNames CIRCLE_NAMES = {"circle_x", "circle_y", "circle_plane"};

template <typename Printer>
void describe_wizard(Printer& p, const GameTables& tables, std::size_t index) {
    const WizardRecord& wizard = tables.wizards[index];
    // Fetched once, since both the filter and the body of the heroes entries below index it by
    // slot.
    const auto heroes = wizard_heroes(tables, index);
    // clang-format off
    p.label("Name:");               p.saved_text("name", name_text(wizard.name));
    p.label("Portrait:");           p.coded("portrait", wizard.portrait, portrait_name(wizard.portrait));
    p.label("Banner Color:");       p.coded("banner_color", wizard.banner_color, banner_color_name(wizard.banner_color));
    // The wizard in the first place is the player, whose block has no personality or objective.
    const auto character = [&](auto& q) {
        q.label("Personality:");    q.coded("personality", wizard.personality, personality_name(wizard.personality));
        q.label("Objective:");      q.coded("objective", wizard.objective, objective_name(wizard.objective));
    };
    // The same lambda runs either way, so wizard 0 still has both fields in JSON while its report
    // block skips them.
    if (index != 0) character(p); else character(p.json_only());
    p.label("Fame:");               p.number("fame", wizard.fame);
    p.label("Summoning Circle:");
    describe_location(p, CIRCLE_NAMES, wizard.circle_x, wizard.circle_y, wizard.circle_plane);
    p.list_heading("SpellBooks:");
    // The index doubles as the realm's code, and EVERY_ENTRY lists a realm even when its count is
    // 0.
    p.entries("spellbooks", SPELLBOOK_COUNT, EVERY_ENTRY, [&](auto& q, std::size_t realm) {
        q.coded("realm", code_of(realm), realm_name(code_of(realm)));
        q.connector(": \t");
        q.key_end();
        q.number("count", wizard.spellbooks[realm]);
    });
    p.list_heading("Abilities:");
    p.entries("abilities", ABILITY_COUNT, [&](std::size_t a) { return holds_ability(wizard, a); },
              [&](auto& q, std::size_t ability) {
        q.coded("ability", code_of(ability), ability_name(code_of(ability)));
        q.stored("value", wizard.abilities[ability]);
        // Repeats the filter's own test, so the flag cannot disagree with the choice of abilities
        // listed.
        q.json_only().flag("held", holds_ability(wizard, ability));
    });
    // The hero table holds the heroes, in JSON too.
    p.report_only().list_heading("Heroes:");
    p.report_only().entries("heroes", HERO_SLOTS_PER_WIZARD, [&](std::size_t s) { return heroes[s].in_use != 0; },
                            [&](auto& q, std::size_t slot) {
        const HeroRecord& hero = heroes[slot];
        q.saved_text("name", name_text(hero.name));
        q.connector(" ");
        q.stored("unit_index", hero.unit_index);
        // Guards the read of the unit table: -1 or UNIT_COUNT itself takes the unknown branch.
        // Whether the unit is in use is not asked.
        if (hero.unit_index >= 0 && static_cast<std::size_t>(hero.unit_index) < UNIT_COUNT) {
            const std::uint8_t type = tables.units[static_cast<std::size_t>(hero.unit_index)].type;
            q.coded("type", type, unit_type_name(type));
        } else {
            q.unknown("type");
        }
    });
    p.list_heading("Items Owned:");
    // Only a negative number marks an empty place; item number 0 is a real item and is listed.
    p.entries("items_owned", ITEMS_OWNED_COUNT, [&](std::size_t m) { return wizard.items_owned[m] >= 0; },
              [&](auto& q, std::size_t place) { q.item(item_reference(wizard.items_owned[place], tables)); });
    p.label("Mana Crystals:");      p.number("mana_crystals", wizard.mana_crystals);
    p.label("Casting Skill:");      p.number("casting_skill", casting_skill(wizard));
    // The points the skill above is derived from: 150 points give a root of 12, or 22 for an
    // Archmage.
    p.stored("skill_points", wizard.skill_points);
    p.label("Gold Coins:");         p.number("gold", wizard.gold);
    p.label("Researching:");        p.coded("researching", wizard.researching, spell_name(wizard.researching));
    p.list_heading("Spells:");
    describe_states(p, "spells", "spell", wizard.spell_states, spell_name, spell_state_name);
    // clang-format on
}
