// The figures of a wizard at a glance, counted over the tables the way the report lists them.
#include "report/wizard_summary.hpp"

#include <algorithm>

#include "report/record_values.hpp"

namespace {

// Works out one wizard's summary by copying single fields from its record and counting over the
// city, unit and hero tables. Cities and units are matched by owner and in_use through one shared
// test, while heroes are counted in the wizard's own slots, so the hero and unit figures come from
// separate tables.
template <typename Record>
bool owned_in_use(const Record& record, std::size_t wizard) {
    return record.in_use != 0 && record.owner == wizard;
}

}  // namespace

WizardSummary summarize_wizard(const GameTables& tables, std::size_t wizard) {
    const WizardRecord& record = tables.wizards[wizard];
    // The empty braces set every figure to zero, which the city loop needs because it adds to
    // cities and population in place.
    WizardSummary summary{};
    summary.wizard = wizard;
    summary.fame = record.fame;
    summary.gold = record.gold;
    summary.mana_crystals = record.mana_crystals;
    summary.casting_skill = casting_skill(record);
    summary.researching = record.researching;
    for (const CityRecord& city : tables.cities) {
        if (!owned_in_use(city, wizard)) continue;
        ++summary.cities;
        summary.population += city.population;
    }
    // Counted with iterators: libc++ 14 has no std::ranges algorithms.
    summary.units = static_cast<std::int32_t>(
        std::count_if(tables.units.begin(), tables.units.end(),
                      [wizard](const UnitRecord& unit) { return owned_in_use(unit, wizard); }));
    const auto heroes = wizard_heroes(tables, wizard);
    summary.heroes = static_cast<std::int32_t>(
        std::count_if(heroes.begin(), heroes.end(), [](const HeroRecord& hero) { return hero.in_use != 0; }));
    summary.items_owned = static_cast<std::int32_t>(std::count_if(
        record.items_owned.begin(), record.items_owned.end(), [](std::int16_t item) { return item >= 0; }));
    // Compares each state with the exact code 2, so a spell in any other state is not counted.
    summary.spells_castable = static_cast<std::int32_t>(
        std::count(record.spell_states.begin(), record.spell_states.end(), SPELL_CAN_BE_CAST));
    return summary;
}
