// A wizard at a glance: the figures a player compares wizards by, taken from the same tables and
// by the same rules as the report's Wizards section.
#pragma once

#include <cstddef>
#include <cstdint>

#include "savegame/game_tables.hpp"

// The spell state that the report calls "Can Be Cast".
inline constexpr std::uint8_t SPELL_CAN_BE_CAST = 2;

struct WizardSummary {
    std::size_t wizard;  // its place in the wizard table
    std::int16_t fame;
    std::int16_t gold;
    std::int16_t mana_crystals;
    std::int16_t casting_skill;    // as the report's Casting Skill
    std::int32_t cities;           // cities in use that it owns
    std::int32_t population;       // their populations added up
    std::int32_t units;            // units in use that it owns, heroes among them
    std::int32_t heroes;           // hero slots in use: the report's Heroes list
    std::int32_t items_owned;      // the report's Items Owned list: places that hold an item number
    std::int32_t spells_castable;  // spells whose state is "Can Be Cast"
    std::uint8_t researching;      // the spell code the report names under Researching
};

// The summary of wizard number `wizard` (in use or not) of the loaded tables.
WizardSummary summarize_wizard(const GameTables& tables, std::size_t wizard);
