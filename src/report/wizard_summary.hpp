// A wizard at a glance: the figures a player compares wizards by, taken from the same tables and
// by the same rules as the report's Wizards section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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

// A figure of the summary and the words each output shows it by. The outputs have named the
// same figure differently since each was first written, and their readers and stored files go by
// those words, so each keeps its own: the history (its charts, table, CSV and JSON Lines), the
// page's wizard cards, and serve's index of the game folder.
struct WizardFigure {
    std::string_view name;           // in JSON and CSV, and the history page's data-figure
    std::string_view caption;        // the history's chart and column
    std::string_view card_name;      // the page's card: its data-figure,
    std::string_view card_caption;   // and its term
    std::string_view index_caption;  // serve's column
    std::int64_t (*value)(const WizardSummary& summary);
};
// Every figure a number, in the order the outputs list them (the spell researched, a name,
// follows them in each).
std::span<const WizardFigure> wizard_figures();
