// The Wizards section: one block per wizard in use.
#include "report/section_blocks.hpp"
#include "report/section_values.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {

// Writes the report block of one wizard: write_wizard puts out the labelled fields in reading
// order and calls a helper for each list, and record_end closes the block. Each helper writes its
// heading first and then one prefixed line per entry, so a list with nothing to show still has its
// heading. Spellbooks and spells list every place, while abilities, heroes and owned items skip
// the empty ones.
void write_spellbooks(ReportWriter& out, const WizardRecord& wizard) {
    out.list_heading("SpellBooks:");
    for (std::size_t realm = 0; realm < SPELLBOOK_COUNT; ++realm) {
        out.list_prefix();
        out.text(realm_name(code_of(realm)));
        out.text(": \t");
        out.number(wizard.spellbooks[realm]);
    }
}

void write_abilities(ReportWriter& out, const WizardRecord& wizard) {
    out.list_heading("Abilities:");
    for (std::size_t ability = 0; ability < ABILITY_COUNT; ++ability) {
        // Any non-zero value counts as having the ability; the value itself is not shown.
        if (wizard.abilities[ability] == 0) continue;
        out.list_prefix();
        out.text(ability_name(code_of(ability)));
    }
}

void write_heroes(ReportWriter& out, std::size_t wizard_number, const GameTables& tables) {
    out.list_heading("Heroes:");
    for (std::size_t slot = 0; slot < HERO_SLOTS_PER_WIZARD; ++slot) {
        // The span returned here is a temporary, but it only views tables.heroes, so the reference
        // stays good after the statement ends.
        const HeroRecord& hero = wizard_heroes(tables, wizard_number)[slot];
        if (hero.in_use == 0) continue;
        out.list_prefix();
        out.name(name_text(hero.name));
        out.text(" ");
        // A unit number outside the unit table gives "Error" here, so the hero's line is still
        // written.
        out.text(hero_unit_type(hero, tables));
    }
}

void write_items_owned(ReportWriter& out, const WizardRecord& wizard, const GameTables& tables) {
    out.list_heading("Items Owned:");
    for (const std::int16_t item_index : wizard.items_owned) {
        if (item_index < 0) continue;  // an empty place
        out.list_prefix();
        // Numbers from 138 up pass the test for an empty place and are written as "Error", without
        // a read of the item table.
        out.name(item_name_at(item_index, tables));
    }
}

void write_spells(ReportWriter& out, const WizardRecord& wizard) {
    out.list_heading("Spells:");
    for (std::size_t spell = 0; spell < SPELL_COUNT; ++spell) {
        out.list_prefix();
        out.text(spell_name(code_of(spell)));
        out.text(NAME_STATE_CONNECTOR);
        out.text(spell_state_name(wizard.spell_states[spell]));
    }
}

// Takes the wizard's number rather than its record because the number also decides whether the
// player's two lines are left out and which six hero slots are listed.
void write_wizard(ReportWriter& out, std::size_t wizard_number, const GameTables& tables) {
    const WizardRecord& wizard = tables.wizards[wizard_number];
    // Each label beside its value, so the code reads like the block it writes.
    // clang-format off
    out.label("Name:");              out.name(name_text(wizard.name));
    out.label("Portrait:");          out.text(portrait_name(wizard.portrait));
    out.label("Banner Color:");      out.text(banner_color_name(wizard.banner_color));
    // The wizard in the first place is the player, who has no personality or objective.
    if (wizard_number != 0) {
        out.label("Personality:");   out.text(personality_name(wizard.personality));
        out.label("Objective:");     out.text(objective_name(wizard.objective));
    }
    out.label("Fame:");              out.number(wizard.fame);
    out.label("Summoning Circle:");
    write_location(out, wizard.circle_x, wizard.circle_y, wizard.circle_plane);
    write_spellbooks(out, wizard);
    write_abilities(out, wizard);
    write_heroes(out, wizard_number, tables);
    write_items_owned(out, wizard, tables);
    out.label("Mana Crystals:");     out.number(wizard.mana_crystals);
    // Computed from the skill points and the Archmage ability; the points themselves do not appear
    // in this block.
    out.label("Casting Skill:");     out.number(casting_skill(wizard));
    out.label("Gold Coins:");        out.number(wizard.gold);
    out.label("Researching:");       out.text(spell_name(wizard.researching));
    write_spells(out, wizard);
    // clang-format on
    out.record_end();
}
}  // namespace

void write_wizard_block(ReportWriter& out, std::size_t index, const GameTables& tables) {
    write_wizard(out, index, tables);
}
