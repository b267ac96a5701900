// The Wizards section: blocks of wizards built into a saved game, compared byte for byte.
#include <gtest/gtest.h>

#include "cycling_spell_list.hpp"
#include "section_test_support.hpp"

namespace {
std::string wizard_blocks(const SaveBuilder& save) { return section_text(GameTable::wizards, save); }

// Cuts at the first Spells caption, so the game should hold a single wizard. If the caption is
// missing, find returns npos and the whole text comes back, which then fails the comparison.
std::string wizard_block_before_spells(const SaveBuilder& save) {
    const std::string blocks = wizard_blocks(save);
    return blocks.substr(0, blocks.find("\nSpells:"));
}

// Ability 10 is Archmage. The points are a signed 32-bit number, so a case can pass negative
// values and the extremes of the range.
std::string casting_skill_line(std::int32_t skill_points, bool archmage) {
    WizardFields wizard{.name = "Veyra", .skill_points = skill_points};
    wizard.abilities[10] = archmage ? 1 : 0;
    return field_lines(wizard_blocks(SaveBuilder().wizard(0, wizard)), "Casting Skill:");
}
}  // namespace

TEST(WizardsSection, FirstPlaceHasNoPersonalityOrObjectiveAndEmptyListsStandAlone) {
    // Personality 3 and objective 2 are set on purpose: wizard 0 must show neither line, while the
    // next test shows both for wizard 1. The five spellbook counts are listed even when 0, whereas
    // abilities, heroes and items with nothing to list leave just their caption.
    SaveBuilder save;
    save.wizard(0, {.portrait = 9,
                    .name = "Veyra",
                    .banner_color = 1,
                    .personality = 3,
                    .objective = 2,
                    .fame = -1,
                    .circle_x = 12,
                    .circle_y = 30,
                    .circle_plane = 0,
                    .spellbooks = {3, 0, 11, 0, 0},
                    .mana_crystals = 140,
                    .skill_points = 150,
                    .researching = 12,
                    .gold = 310});
    EXPECT_EQ(wizard_block_before_spells(save),
              "\nName:              Veyra"
              "\nPortrait:          Freya"
              "\nBanner Color:      Green"
              "\nFame:              -1"
              "\nSummoning Circle:  12X 30Y Arcanus"
              "\nSpellBooks:"
              "\n     Nature: \t3"
              "\n     Sorcery: \t0"
              "\n     Chaos: \t11"
              "\n     Life: \t0"
              "\n     Death: \t0"
              "\nAbilities:"
              "\nHeroes:"
              "\nItems Owned:"
              "\nMana Crystals:     140"
              "\nCasting Skill:     12"
              "\nGold Coins:        310"
              "\nResearching:       Ice Bolt");
}

TEST(WizardsSection, LaterPlaceHasEveryKindOfLine) {
    SaveBuilder save;
    // Both negative entries in items_owned, -1 and -5, are passed over without a line, so only
    // items 20 and 21 are listed. The circle's 255 shows that the coordinate is read as an
    // unsigned byte, and gold of -1 keeps its sign.
    WizardFields orgrim{.portrait = 8,
                        .name = "Orgrim",
                        .banner_color = 3,
                        .personality = 2,
                        .objective = 1,
                        .fame = 4,
                        .circle_x = 255,
                        .circle_y = 10,
                        .circle_plane = 1,
                        .spellbooks = {0, 0, 6, 0, 1},
                        .items_owned = {-1, 20, -5, 21},
                        .mana_crystals = 55,
                        .skill_points = 64,
                        .researching = 98,
                        .gold = -1};
    orgrim.abilities[2] = 1;
    orgrim.abilities[10] = 1;
    // An ability counts as held when its byte is 7 just as when it is 1, so the test is not for
    // the value 1.
    orgrim.abilities[17] = 7;
    // A hero's line joins the name in the hero slot with the kind taken from the unit that
    // unit_index points to: slot 0 leads to unit 3, whose type 6 is The Orc Warrior. The empty
    // slots between 0 and 4 give no line.
    save.wizard(1, orgrim)
        .hero(1, 0, {.unit_index = 3, .name = "Grisha"})
        .hero(1, 4, {.unit_index = 4, .name = "Vorn"})
        .unit(3, {.owner = 1, .type = 6, .hero_slot = 0})
        .unit(4, {.owner = 1, .type = 29, .hero_slot = 4})
        .item(20, {.name = "Ember Brand", .icon = 2, .slot_type = 1})
        .item(21, {.name = "Ring of Ash", .icon = 80, .slot_type = 6});
    // Casting skill is 8, the root of 64, plus 10 because ability 10 is set.
    EXPECT_EQ(wizard_block_before_spells(save),
              "\nName:              Orgrim"
              "\nPortrait:          Tauron"
              "\nBanner Color:      Red"
              "\nPersonality:       Aggressive"
              "\nObjective:         Militarist"
              "\nFame:              4"
              "\nSummoning Circle:  255X 10Y Myrror"
              "\nSpellBooks:"
              "\n     Nature: \t0"
              "\n     Sorcery: \t0"
              "\n     Chaos: \t6"
              "\n     Life: \t0"
              "\n     Death: \t1"
              "\nAbilities:"
              "\n     Chaos Mastery"
              "\n     Archmage"
              "\n     Artificer"
              "\nHeroes:"
              "\n     Grisha The Orc Warrior"
              "\n     Vorn The Black Knight"
              "\nItems Owned:"
              "\n     Ember Brand"
              "\n     Ring of Ash"
              "\nMana Crystals:     55"
              "\nCasting Skill:     18"
              "\nGold Coins:        -1"
              "\nResearching:       Immolation");
}

TEST(WizardsSection, CastingSkillIsTheWholeRootOfTheSkillPointsPlusTenForAnArchmage) {
    struct Case {
        std::int32_t skill_points;
        bool archmage;
        std::string_view skill;
    };
    // The root is rounded down: 120 still gives 10 and 121 gives 11. The bonus is added before the
    // result is cut to signed 16 bits: 32767 + 10 = 32777, less 65536, is -32759. The root of
    // 2147483647 is 46340, which comes out as -19196, or -19186 with the bonus.
    const Case cases[] = {
        {0, false, "0"},
        {99, false, "9"},
        {100, false, "10"},
        {120, false, "10"},
        {121, false, "11"},
        {100, true, "20"},
        {0, true, "10"},
        // No root of a negative number: such points count as none.
        {-1, false, "0"},
        {-2147483647 - 1, true, "10"},
        // Past the 16-bit range only the low 16 bits count: 32767 squared, then the largest root.
        {1073676289, false, "32767"},
        {1073676289, true, "-32759"},
        {2147483647, false, "-19196"},
        {2147483647, true, "-19186"},
    };
    // Several cases share their skill points and differ only in the ability, so the failure
    // message names both.
    for (const Case& c : cases)
        EXPECT_EQ(casting_skill_line(c.skill_points, c.archmage),
                  "\nCasting Skill:     " + std::string(c.skill))
            << c.skill_points << (c.archmage ? " with Archmage" : "");
}

TEST(WizardsSection, SpellsListHasEverySpellWithItsOwnStateAndEndsTheBlock) {
    // Wizard 2 is the only one in the game, so the text ends with this wizard's block.
    const std::string blocks =
        wizard_blocks(SaveBuilder().wizard(2, {.name = "Nimue", .spell_states = cycling_spell_states()}));
    EXPECT_EQ(field_lines(blocks, "Spells:"), CYCLING_SPELL_LIST);
    // The first check compares the list itself; this one adds that nothing but the blank line
    // follows it.
    EXPECT_TRUE(blocks.ends_with(std::string(CYCLING_SPELL_LIST) + "\n\n"));
}

TEST(WizardsSection, NameFieldsWithoutZeroByteAreWrittenWhole) {
    SaveBuilder save;
    // The names are exactly as long as their fields, 20 bytes for the wizard and 14 for the hero,
    // so no zero byte ends them. Reading up to a zero would run on into the bytes of the next
    // member.
    save.wizard(0, {.name = "Quelithra Vanmorrows"})
        .hero(0, 0, {.unit_index = 0, .name = "Thessaly Varre"})
        .unit(0, {.type = 8, .hero_slot = 0});
    const std::string blocks = wizard_blocks(save);
    EXPECT_EQ(field_lines(blocks, "Name:"), "\nName:              Quelithra Vanmorrows");
    EXPECT_EQ(field_lines(blocks, "Heroes:"), "\nHeroes:\n     Thessaly Varre The Huntress");
}

TEST(WizardsSection, ReferencesOutsideTheirTablesGiveErrorAndOthersIgnoreInUse) {
    SaveBuilder save;
    // Each table is tried on both sides of its end: items 137 and 138, units 999 and 1000. Unit -2
    // gives Error as well, and the -1 in items_owned gives no line at all.
    save.wizard(0, {.name = "Veyra", .items_owned = {138, 32767, 137, -1}})
        .hero(0, 0, {.unit_index = 1000, .name = "Far Strider"})
        .hero(0, 1, {.unit_index = -2, .name = "Odd Wanderer"})
        .hero(0, 2, {.unit_index = 7, .name = "Mirelle"})
        .hero(0, 5, {.unit_index = 999, .name = "Last Watcher"})
        .unit(7, {.x = 60, .type = 3, .hero_slot = -1})  // not in use, yet its type names the hero's kind
        .unit(999, {.x = 3, .type = 44})
        .item(137, {.name = "Last Relic", .icon = 200});  // not in use: its icon is out of range
    const auto tables = load(save);
    // These two checks hold up the rest of the test: if the loader kept unit 7 or item 137, the
    // expected lines would say nothing about records out of use.
    ASSERT_EQ(tables->units[7].in_use, 0);
    ASSERT_EQ(tables->items[137].in_use, 0);
    const std::string blocks = section_text(GameTable::wizards, *tables);
    EXPECT_EQ(lines_of_fields(blocks, {"Heroes:", "Items Owned:"}),
              "\nHeroes:"
              "\n     Far Strider Error"
              "\n     Odd Wanderer Error"
              "\n     Mirelle The Dervish"
              "\n     Last Watcher Barbarian Settlers"
              "\nItems Owned:"
              "\n     Error"
              "\n     Error"
              "\n     Last Relic");
}

TEST(WizardsSection, OnlyWizardsInUseAreWrittenInTableOrder) {
    SaveBuilder save;
    // The wizards are added out of order, and wizard 2 is given no spellbooks, which keeps that
    // record out of use.
    save.wizard(4, {.name = "Morwen"})
        .wizard(0, {.name = "Veyra"})
        .wizard(2, {.name = "Idle", .spellbooks = {}});
    const Rendered out = section_records(GameTable::wizards, *load(save));
    // Two dots for three records added: a wizard who is not written leaves no dot.
    EXPECT_EQ(out.console, "..");
    EXPECT_EQ(out.report.find("\nName:              Veyra"), 0U);
    // Two line breaks end Veyra's block and the third begins Morwen's, so the match also shows
    // that no other block stands between them.
    EXPECT_NE(out.report.find("\n\n\nName:              Morwen\nPortrait:"), std::string::npos);
    EXPECT_EQ(out.report.find("Idle"), std::string::npos);
}
