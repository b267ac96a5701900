// A wizard's summary: its figures are those of its report block, and its counts take only what
// is in use and its own.
#include "report/wizard_summary.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "example_records.hpp"
#include "save_builder.hpp"
#include "savegame/loaded_tables.hpp"

namespace {

SaveBuilder two_wizards_game() {
    SaveBuilder save;
    // Places holding -1 are empty, so of the four items_owned entries 12 and 40 count. Skill
    // points of 150 lie between 12 squared (144) and 13 squared (169), which gives a casting skill
    // of 12.
    WizardFields veyra{.name = "Veyra",
                       .fame = 12,
                       .items_owned = {12, -1, 40, -1},
                       .mana_crystals = 140,
                       .skill_points = 150,
                       .researching = 12,
                       .gold = 310};
    // Every state is cleared first so that the three spells set next, the last of them number 213
    // at the end of the list, are the only castable ones.
    veyra.spell_states.fill(0);
    veyra.spell_states[3] = veyra.spell_states[90] = veyra.spell_states[213] = SPELL_CAN_BE_CAST;
    veyra.spell_states[4] = 3;  // in the research book, not castable
    save.wizard(0, veyra);
    save.wizard(1, WizardFields{.portrait = 1, .name = "Orgrim"});
    save.hero(0, 1, ALDRIC);
    save.item(12, STORM_EDGE);
    save.city(0, TARN_HOLLOW);  // population 8
    // The copy keeps Veyra as owner and changes the population to 11, so her total must be 8 + 11
    // = 19.
    CityFields second = TARN_HOLLOW;
    second.name = "Ashfang Hold";
    second.population = 11;
    save.city(7, second);
    // Orgrim's city keeps the population of 8: if the owner were ignored, Veyra would show 3
    // cities and 27 people.
    CityFields theirs = TARN_HOLLOW;
    theirs.owner = 1;
    save.city(8, theirs);
    save.unit(2, THE_SAGE);
    // An ordinary unit of Veyra's separates the two counts: with the Sage she has 2 units but only
    // 1 hero.
    UnitFields spearmen = SWORDSMEN_ON_THEIR_WAY;
    spearmen.owner = 0;
    save.unit(9, spearmen);
    save.unit(5, SWORDSMEN_ON_THEIR_WAY);  // the rebels'
    return save;
}

TEST(WizardSummary, CountsWhatTheWizardOwnsAndTakesItsFiguresAsTheReportDoes) {
    const auto tables = load(two_wizards_game());
    const WizardSummary veyra = summarize_wizard(*tables, 0);
    EXPECT_EQ(veyra.wizard, 0u);
    EXPECT_EQ(veyra.fame, 12);
    EXPECT_EQ(veyra.gold, 310);
    EXPECT_EQ(veyra.mana_crystals, 140);
    EXPECT_EQ(veyra.casting_skill, 12);  // the whole square root of 150
    EXPECT_EQ(veyra.cities, 2);
    EXPECT_EQ(veyra.population, 19);
    EXPECT_EQ(veyra.units, 2);
    EXPECT_EQ(veyra.heroes, 1);
    EXPECT_EQ(veyra.items_owned, 2);  // item 40 is not in use, yet listed by its number
    EXPECT_EQ(veyra.spells_castable, 3);
    EXPECT_EQ(veyra.researching, 12);

    // The second wizard shows that the counts follow the number passed in: city 8 is his, and none
    // of the three units is.
    const WizardSummary orgrim = summarize_wizard(*tables, 1);
    EXPECT_EQ(orgrim.cities, 1);
    EXPECT_EQ(orgrim.units, 0);
    EXPECT_EQ(orgrim.heroes, 0);
}

// Each figure reads its own member of the summary: every member a different number here.
TEST(WizardSummary, EachFigureReadsItsOwnFigure) {
    const WizardSummary summary{.wizard = 3,
                                .fame = 1,
                                .gold = 2,
                                .mana_crystals = 3,
                                .casting_skill = 4,
                                .cities = 5,
                                .population = 6,
                                .units = 7,
                                .heroes = 8,
                                .items_owned = 9,
                                .spells_castable = 10,
                                .researching = 11};
    std::vector<std::pair<std::string_view, std::int64_t>> read;
    // Names and values are collected in the order wizard_figures() gives them, so the comparison
    // also fixes the order and the number of figures.
    for (const WizardFigure& figure : wizard_figures()) read.emplace_back(figure.name, figure.value(summary));
    // The wizard's own number and the spell being researched are members of the summary but not
    // figures, so neither is expected here.
    const std::vector<std::pair<std::string_view, std::int64_t>> expected = {
        {"fame", 1},       {"gold", 2},  {"mana_crystals", 3}, {"casting_skill", 4}, {"cities", 5},
        {"population", 6}, {"units", 7}, {"heroes", 8},        {"items_owned", 9},   {"spells_castable", 10}};
    EXPECT_EQ(read, expected);
}

}  // namespace
