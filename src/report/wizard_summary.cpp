// The figures of a wizard at a glance, counted over the tables the way the report lists them.
#include "report/wizard_summary.hpp"

#include <algorithm>
#include <array>

#include "report/record_values.hpp"

namespace {

// Gathers one wizard's figures from the loaded tables and pairs each with the texts it is shown
// under. summarize_wizard copies plain fields from the wizard's record and gets the rest by
// scanning cities, units, hero slots, owned items and spell states. Each row of FIGURES carries a
// function that reads its figure from a finished summary, so a caller can loop over
// wizard_figures() without naming members. A new summary member joins that loop only once it has a
// row there.
template <typename Record>
bool owned_in_use(const Record& record, std::size_t wizard) {
    return record.in_use != 0 && record.owner == wizard;
}

// The member is a template argument, so each instance is a plain function whose address fits the
// constexpr table, and all of them share one 64-bit return type.
template <auto member>
std::int64_t figure(const WizardSummary& summary) {
    return summary.*member;
}

// clang-format off
constexpr std::array<WizardFigure, 10> FIGURES = {{
    // name             caption                    card               card's term           serve's column
    {"fame",            "Fame",                    "fame",            "Fame",               "Fame",           figure<&WizardSummary::fame>},
    {"gold",            "Gold",                    "gold",            "Gold",               "Gold",           figure<&WizardSummary::gold>},
    {"mana_crystals",   "Mana Crystals",           "mana",            "Mana",               "Mana",           figure<&WizardSummary::mana_crystals>},
    {"casting_skill",   "Casting Skill",           "casting-skill",   "Casting skill",      "Casting Skill",  figure<&WizardSummary::casting_skill>},
    {"cities",          "Cities",                  "cities",          "Cities",             "Cities",         figure<&WizardSummary::cities>},
    {"population",      "Population",              "population",      "Population",         "Population",     figure<&WizardSummary::population>},
    {"units",           "Units",                   "units",           "Units",              "Units",          figure<&WizardSummary::units>},
    {"heroes",          "Heroes",                  "heroes",          "Heroes",             "Heroes",         figure<&WizardSummary::heroes>},
    {"items_owned",     "Items Owned",             "items",           "Items owned",        "Items",          figure<&WizardSummary::items_owned>},
    {"spells_castable", "Spells That Can Be Cast", "spells",          "Spells it can cast", "Spells to Cast", figure<&WizardSummary::spells_castable>},
}};
// clang-format on

}  // namespace

WizardSummary summarize_wizard(const GameTables& tables, std::size_t wizard) {
    const WizardRecord& record = tables.wizards[wizard];
    // Zeroed first, because cities and population are added up in place.
    WizardSummary summary{};
    summary.wizard = wizard;
    summary.fame = record.fame;
    summary.gold = record.gold;
    summary.mana_crystals = record.mana_crystals;
    // The same function the report block uses, so both show the same skill.
    summary.casting_skill = casting_skill(record);
    summary.researching = record.researching;
    for (const CityRecord& city : tables.cities) {
        if (!owned_in_use(city, wizard)) continue;
        ++summary.cities;
        // Sums the stored values: cities of 8 and 5 give 2 cities and a population of 13.
        summary.population += city.population;
    }
    // Counted with iterators: libc++ 14 has no std::ranges algorithms.
    summary.units = static_cast<std::int32_t>(
        std::count_if(tables.units.begin(), tables.units.end(),
                      [wizard](const UnitRecord& unit) { return owned_in_use(unit, wizard); }));
    // Heroes are found by the wizard's own slots instead of an owner field, so only in_use is
    // tested.
    const auto heroes = wizard_heroes(tables, wizard);
    summary.heroes = static_cast<std::int32_t>(
        std::count_if(heroes.begin(), heroes.end(), [](const HeroRecord& hero) { return hero.in_use != 0; }));
    // Places holding -1, 0 and 17 count as 2 items, since 0 is a valid item number.
    summary.items_owned = static_cast<std::int32_t>(std::count_if(
        record.items_owned.begin(), record.items_owned.end(), [](std::int16_t item) { return item >= 0; }));
    // Counts exact matches only; a spell in any other state adds nothing.
    summary.spells_castable = static_cast<std::int32_t>(
        std::count(record.spell_states.begin(), record.spell_states.end(), SPELL_CAN_BE_CAST));
    return summary;
}

// The span views a constant with static lifetime, so it stays valid, and its order is that of the
// rows.
std::span<const WizardFigure> wizard_figures() { return FIGURES; }
