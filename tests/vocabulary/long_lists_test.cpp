// Spell, unit-type and city-enchantment names: the ends of each list, a check at every tenth
// code against a slipped row, and the like-named entries that must stay apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "vocabulary/vocabulary.hpp"

namespace {

using Lookup = std::string_view (*)(std::int16_t);

// The code is signed, so the tests can ask for -1 and for the lowest 16-bit number.
struct NameCase {
    std::int16_t code;
    std::string_view expected;
};

// Goes on after a mismatch and prints the code with it, so one run shows every wrong row, and with
// that where a table begins to slip.
void expect_names(Lookup lookup, const std::vector<NameCase>& cases) {
    for (const NameCase& c : cases) {
        EXPECT_EQ(lookup(c.code), c.expected) << c.code;
    }
}

// Codes 0 to 213 are spells and -1 has a text of its own. The cases on each side, -2 and 214, must
// already give "Error", as must both ends of the 16-bit range.
TEST(SpellName, NamesNoSpellAndTheEndsOfTheList) {
    // The tables of names are laid out by hand: the formatter leaves them.
    // clang-format off
    expect_names(spell_name, {{-1, "None"},
                              {0, "Earth To Mud"},
                              {213, "Spell Of Return"},
                              {214, "Error"},
                              {-2, "Error"},
                              {INT16_MIN, "Error"},
                              {INT16_MAX, "Error"}});
    // clang-format on
}

// A row lost between 40 and 50 would leave 40 right and make 50 and the later ones wrong, which
// narrows the search to ten rows. Codes 9, 109 and 209 check the row just before a ten.
TEST(SpellName, EveryTenthSpellIsInItsRow) {
    // clang-format off
    expect_names(spell_name, {
        {10, "Crack's Call"},     {20, "Elemental Armor"},   {30, "Regeneration"},
        {40, "Resist Magic"},     {50, "Blur"},              {60, "Disjunction True"},
        {70, "Djinn"},            {80, "Warp Wood"},         {90, "Lightning Bolt"},
        {100, "Warp Lightning"},  {110, "Hydra"},            {120, "Bless"},
        {130, "True Sight"},      {140, "Lionheart"},        {150, "High Prayer"},
        {160, "Skeletons"},       {170, "Drain Power"},      {180, "Wraith Form"},
        {190, "Cruel Unminding"}, {200, "Magic Spirit"},     {210, "Create Artifact"},
        {9, "Earth Lore"},        {109, "Chaos Rift"},       {209, "Disjunction"},
    });
    // clang-format on
}

// The comparison is exact, so case and spelling count: "Wall of Fire" has a small "of", "Wall Of
// Stone" a capital one. These texts are not to be made uniform.
TEST(SpellName, LikeNamedSpellsKeepTheirOwnWords) {
    // clang-format off
    expect_names(spell_name, {
        {33, "Nature's Awareness"}, {208, "Awareness"},
        {41, "Dispel Magic True"},  {201, "Dispel Magic"},
        {51, "Disenchant True"},    {203, "Disenchant Area"},
        {60, "Disjunction True"},   {209, "Disjunction"},
        {86, "Wall of Fire"},       {2, "Wall Of Stone"},      {177, "Wall Of Darkness"},
        {172, "Lycantrophy"},       {15, "PathFinding"},       {180, "Wraith Form"},
        {96, "Doombat"},            {99, "Chimeras"},
    });
    // clang-format on
}

// Covers the rows between the samples above, though only for having a text at all. Both checks are
// needed, since an empty name would pass as not being "Error".
TEST(SpellName, EveryCodeFromNoSpellToTheLastHasAText) {
    for (std::int16_t code = -1; code <= 213; ++code) {
        const std::string_view name = spell_name(code);
        EXPECT_FALSE(name.empty()) << code;
        EXPECT_NE(name, "Error") << code;
    }
}

// Unlike the spells, -1 has no text here. 34 and 35 lie on the two sides of the hero boundary, and
// 197 is the last type.
TEST(UnitTypeName, NamesTheEndsOfTheListAndTheHeroBoundary) {
    // clang-format off
    expect_names(unit_type_name, {{0, "The Dwarf"},
                                  {34, "The Chosen"},
                                  {35, "Trireme"},
                                  {197, "Nagas"},
                                  {198, "Error"},
                                  {-1, "Error"},
                                  {255, "Error"}});
    // clang-format on
}

TEST(UnitTypeName, EveryTenthTypeIsInItsRow) {
    // clang-format off
    expect_names(unit_type_name, {
        {10, "The Druid"},           {20, "The Ninja"},          {30, "The Elven Archer"},
        {40, "Barbarian Swordsmen"}, {50, "Beastmen Priests"},   {60, "Dark Elf Cavalry"},
        {70, "Draconian Shaman"},    {80, "Steam Cannon"},       {90, "Halfling Swordsmen"},
        {100, "High Elf Settlers"},  {110, "High Men Engineers"}, {120, "Lizardmen Spearmen"},
        {130, "Nomad Priests"},      {140, "Orc Bowmen"},        {150, "Troll Shaman"},
        {160, "Chimera"},            {170, "Wraiths"},           {180, "Sprites"},
        {190, "Floating Island"},
    });
    // clang-format on
}

// Neighbours may differ in form, as "Klackon Spearman" at 114 and "Klackon Swordsmen" at 115. The
// two Pikemen are told apart only by the words in brackets.
TEST(UnitTypeName, OddOnesOutKeepTheirOwnWords) {
    // clang-format off
    expect_names(unit_type_name, {
        {114, "Klackon Spearman"},   {115, "Klackon Swordsmen"},
        {131, "Nomad Magician"},     {130, "Nomad Priests"},
        {112, "Pikemen (High Men)"}, {134, "Pikemen (Nomad)"},
        {160, "Chimera"},            {161, "Doom Bat"},
        {4, "The BeastMaster"},
    });
    // clang-format on
}

// Checks the boundary for the whole list, in both directions: 34 must begin with "The " and 35
// must not.
TEST(UnitTypeName, OnlyTheHeroTypesBeginWithThe) {
    for (std::int16_t code = 0; code <= 197; ++code) {
        const std::string_view name = unit_type_name(code);
        // An assertion, so the loop ends at the first code without a name.
        ASSERT_NE(name, "Error") << code;
        // Compares two truth values, so a hero without the word fails just as another type with it
        // does. The space keeps a name that merely starts with those three letters from counting.
        EXPECT_EQ(name.starts_with("The "), code <= 34) << code << " " << name;
    }
}

// The list is short enough to be given whole, so a slipped row shows directly. 25 is the first
// code past the end, and -1 is an error as with unit types.
TEST(CityEnchantmentName, NamesEveryEnchantmentAndNothingOutside) {
    // clang-format off
    expect_names(city_enchantment_name, {
        {0, "Wall of Fire"},       {1, "Chaos Rift"},       {2, "Dark Rituals"},
        {3, "Evil Presence"},      {4, "Cursed Lands"},     {5, "Pestilence"},
        {6, "Cloud Of Shadow"},    {7, "Famine"},           {8, "Flying Fortress"},
        {9, "Nature Ward"},        {10, "Sorcery Ward"},    {11, "Chaos Ward"},
        {12, "Death Ward"},        {13, "Life Ward"},       {14, "Nature's Eye"},
        {15, "Earth Gate"},        {16, "Stream Of Life"},  {17, "Gaia's Blessing"},
        {18, "Inspirations"},      {19, "Prosperity"},      {20, "Astral Gate"},
        {21, "Heavenly Light"},    {22, "Consecration"},    {23, "Wall Of Darkness"},
        {24, "Altar Of Battle"},   {25, "Error"},           {-1, "Error"},
    });
    // clang-format on
}

// The wording of one table does not leak into another.
TEST(LongLists, LikeNamedEntriesOfOtherTablesKeepTheirOwnWords) {
    // Each pair sets a spell against its near namesake elsewhere: "Armor" here, "Armour" among the
    // item powers.
    EXPECT_EQ(spell_name(20), "Elemental Armor");
    EXPECT_EQ(item_power_name(2, 3), "Elemental Armour");
    // Two words as a spell, one word as an item power.
    EXPECT_EQ(spell_name(180), "Wraith Form");
    EXPECT_EQ(item_power_name(1, 6), "WraithForm");
    // Plural as a spell, singular as a unit type.
    EXPECT_EQ(spell_name(99), "Chimeras");
    EXPECT_EQ(unit_type_name(160), "Chimera");
    // Here the spell is the one written as a single word.
    EXPECT_EQ(spell_name(96), "Doombat");
    EXPECT_EQ(unit_type_name(161), "Doom Bat");
}

}  // namespace
