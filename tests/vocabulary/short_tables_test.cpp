// The short code tables: the ends of every table, the codes just outside, and the odd cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "vocabulary/vocabulary.hpp"

namespace {

using Lookup = std::string_view (*)(std::int16_t);

// One row of the large case table: a lookup, the code to pass and the exact text that must come
// back. One loop can drive all rows because these lookups share a signature; level_name and
// item_power_name take two arguments, so their tests have row types of their own.
struct LookupCase {
    // Used only in the failure message. Nothing ties it to the lookup beside it, so keep the two
    // in step by hand.
    const char* table;
    Lookup lookup;
    // Signed and wider than a byte, which the building state rows depend on. If a lookup cut the
    // code down to a byte, -1 would turn into 255 and give "Not Built", and 256 would turn into 0
    // and give "Replaced", where both must give "Error".
    std::int16_t code;
    std::string_view expected;
};

// Most tables get their first code, their last, the one after it and -1: abilities are named at 0
// and 17, while 18 and -1 give "Error". Adding an entry at the end of a table therefore changes
// two rows here, the last name and the first code outside.
TEST(ShortTables, NameTheEndsOfEachTableAndNothingOutside) {
    // The tables of cases are laid out by hand: the formatter leaves them.
    // clang-format off
    const std::vector<LookupCase> cases = {
        {"ability", ability_name, 0, "Alchemy"},
        {"ability", ability_name, 17, "Artificer"},
        {"ability", ability_name, 18, "Error"},
        {"ability", ability_name, -1, "Error"},
        {"banner color", banner_color_name, 0, "Blue"},
        {"banner color", banner_color_name, 4, "Yellow"},
        {"banner color", banner_color_name, 5, "Error"},
        {"banner color", banner_color_name, -1, "Error"},
        {"building", building_name, 0, "Barracks"},
        {"building", building_name, 32, "City Walls"},
        {"building", building_name, 33, "Error"},
        {"building", building_name, -1, "Error"},
        {"city size", city_size_name, 0, "Outpost"},
        {"city size", city_size_name, 5, "Capital"},
        {"city size", city_size_name, 6, "Error"},
        {"city size", city_size_name, -1, "Error"},
        {"item bonus", item_bonus_label, 0, "Attack:           +"},
        {"item bonus", item_bonus_label, 6, "Spell Save:       -"},
        {"item bonus", item_bonus_label, 7, "Error"},
        {"item bonus", item_bonus_label, -1, "Error"},
        {"item type", item_type_name, 0, "Sword"},
        {"item type", item_type_name, 9, "Plate Mail"},
        {"item type", item_type_name, 10, "Error"},
        {"item type", item_type_name, -1, "Error"},
        {"objective", objective_name, 0, "Pragmatist"},
        {"objective", objective_name, 4, "Expansionist"},
        {"objective", objective_name, 5, "Error"},
        {"objective", objective_name, -1, "Error"},
        {"personality", personality_name, 0, "Maniacal"},
        {"personality", personality_name, 5, "Peaceful"},
        {"personality", personality_name, 6, "Error"},
        {"personality", personality_name, -1, "Error"},
        {"plane", plane_name, 0, "Arcanus"},
        {"plane", plane_name, 1, "Myrror"},
        {"plane", plane_name, 2, "Error"},
        {"plane", plane_name, -1, "Error"},
        {"portrait", portrait_name, 0, "Merlin"},
        {"portrait", portrait_name, 7, "Sss'Ra"},
        {"portrait", portrait_name, 13, "Kali"},
        {"portrait", portrait_name, 14, "Error"},
        {"portrait", portrait_name, -1, "Error"},
        {"race", race_name, 0, "Barbarians"},
        {"race", race_name, 13, "Trolls"},
        {"race", race_name, 14, "Error"},
        {"race", race_name, -1, "Error"},
        {"realm", realm_name, 0, "Nature"},
        {"realm", realm_name, 5, "Arcane"},
        {"realm", realm_name, 6, "Error"},
        {"realm", realm_name, -1, "Error"},
        {"slot type", slot_type_name, 0, "None"},
        {"slot type", slot_type_name, 3, "Sword/Staff"},
        {"slot type", slot_type_name, 6, "Miscellaneous"},
        {"slot type", slot_type_name, 7, "Error"},
        {"slot type", slot_type_name, -1, "Error"},
        {"spell state", spell_state_name, 0, "Cannot Be Cast"},
        {"spell state", spell_state_name, 3, "In Research Book"},
        {"spell state", spell_state_name, 4, "Error"},
        {"spell state", spell_state_name, -1, "Error"},
        {"unit status", unit_status_name, 0, "Ready"},
        {"unit status", unit_status_name, 5, "Purifying"},
        {"unit status", unit_status_name, 6, "Error"},
        {"unit status", unit_status_name, -1, "Error"},
        {"weapon type", weapon_type_name, 0, "Normal"},
        {"weapon type", weapon_type_name, 3, "Adamantium"},
        {"weapon type", weapon_type_name, 4, "Error"},
        {"weapon type", weapon_type_name, -1, "Error"},
        // The flag table starts at bit 3: the two weapon-type bits come first.
        {"unit flag", unit_flag_name, 0, "Error"},
        {"unit flag", unit_flag_name, 1, "Error"},
        {"unit flag", unit_flag_name, 2, "Error"},
        {"unit flag", unit_flag_name, 3, "Demon Skin"},
        {"unit flag", unit_flag_name, 5, "Fire Breath (no ranged attack)"},
        {"unit flag", unit_flag_name, 7, "This unit is in Stasis"},
        {"unit flag", unit_flag_name, 8, "Error"},
        {"unit flag", unit_flag_name, -1, "Error"},
        // Building states are 0..2 and 255; 3 passes the city check but has no name.
        {"building state", building_state_name, 0, "Replaced"},
        {"building state", building_state_name, 2, "Destroyed"},
        {"building state", building_state_name, 3, "Error"},
        {"building state", building_state_name, 254, "Error"},
        {"building state", building_state_name, 255, "Not Built"},
        {"building state", building_state_name, 256, "Error"},
        {"building state", building_state_name, -1, "Error"},
        {"building state", building_state_name, -255, "Error"},
    };
    // clang-format on
    for (const LookupCase& c : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row. The
        // rows share this one line, so the message has to say which table and code failed.
        EXPECT_EQ(c.lookup(c.code), c.expected) << c.table << " " << c.code;
    }
}

// Samples from inside the building table, whose ends, 0 and 32, are checked above. Two names
// swapped in the middle would leave those ends right and only show up here.
TEST(ShortTables, BuildingNamesStayInTheirRows) {
    // clang-format off
    const std::vector<std::pair<std::int16_t, std::string_view>> cases = {
        {2, "Fighter's Guild"}, {10, "Ship Yard"},  {14, "Sages Guild"}, {18, "Wizard's Guild"},
        {20, "Temple"},         {27, "Farmer's Market"}, {30, "Mechanician's Guild"},
        {31, "Miner's Guild"},
    };
    // clang-format on
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(building_name(code), expected) << code;
    }
}

// The sign sits in the last column of every label, so a number written straight after it starts at
// the same place for all seven. "Attack:" has 7 characters, then 11 spaces and the sign make 19.
TEST(ShortTables, BonusLabelsAreNineteenCharactersEndingInTheirSign) {
    // Codes 0 to 6 are the whole table. A label added later is not checked here until this bound
    // is raised.
    for (std::int16_t code = 0; code < 7; ++code) {
        const std::string_view label = item_bonus_label(code);
        // ASSERT ends the test at the first wrong length, which also keeps back() from being
        // called on an empty view, where it is undefined.
        ASSERT_EQ(label.size(), 19U) << code;
        EXPECT_EQ(label.back(), code == 6 ? '-' : '+') << code;
    }
    // The loop sees only length and sign. This pins the full text of a label that the case table
    // leaves out.
    EXPECT_EQ(item_bonus_label(5), "Casting Skill:    +");
}

// The flag picks both the names and the valid range: 0 to 5 without it, 0 to 8 with it. Level 6 is
// "Error" for flag 0 but "Grand Lord" for a hero, and "Champion" is level 5 in one list and 4 in
// the other.
TEST(ShortTables, LevelNamesDependOnTheHeroFlag) {
    struct LevelCase {
        std::int16_t level;
        // Tested against zero only. Comparing with 1 would turn the row {5, 2} into "Champion",
        // and testing for a positive value would turn {8, -1} into "Error".
        std::int16_t hero_flag;
        std::string_view expected;
    };
    // clang-format off
    const std::vector<LevelCase> cases = {
        {0, 0, "Recruit"},   {5, 0, "Champion"},  {6, 0, "Error"},      {-1, 0, "Error"},
        {0, 1, "Hero"},      {4, 1, "Champion"},  {5, 1, "Lord"},       {8, 1, "Demi-God"},
        {9, 1, "Error"},     {-1, 1, "Error"},
        // Any non-zero flag counts as a hero.
        {5, 2, "Lord"},      {8, -1, "Demi-God"}, {6, 2, "Grand Lord"}, {7, -1, "Super Hero"},
    };
    // clang-format on
    for (const LevelCase& c : cases) {
        EXPECT_EQ(level_name(c.level, c.hero_flag), c.expected)
            << "level " << c.level << " hero flag " << c.hero_flag;
    }
}

// Both numbers count from 1, bytes to 4 and bits to 8, so unlike the tables that start at code 0,
// a zero in either place is an error.
TEST(ShortTables, ItemPowersAreNamedByByteAndBitNumber) {
    struct PowerCase {
        std::int16_t byte_number;
        // Needs its own range check, because a single combined index would hide a bad bit. With
        // (byte - 1) * 8 + (bit - 1), the pair {1, 9} gives 8, the same as {2, 1}, and would
        // return "Water Walking" instead of "Error".
        std::int16_t bit_number;
        std::string_view expected;
    };
    // clang-format off
    const std::vector<PowerCase> cases = {
        {1, 1, "Vampiric"},      {1, 6, "WraithForm"},        {1, 8, "PathFinding"},
        {2, 1, "Water Walking"}, {2, 3, "Elemental Armour"},  {2, 4, "Doom (Chaos)"},
        {2, 8, "Invisibility"},  {3, 1, "Death"},             {3, 8, "Phantasmal"},
        {4, 1, "Power Drain"},   {4, 8, "Invulnerability"},
        // The byte number is checked first, whatever the bit number...
        {0, 1, "Error"},         {5, 1, "Error"},             {-1, 1, "Error"},
        {0, 9, "Error"},
        // ...then the bit number within a valid byte.
        {1, 0, "Error"},         {1, 9, "Error"},             {4, 0, "Error"},
        {4, 9, "Error"},         {2, -1, "Error"},
    };
    // clang-format on
    for (const PowerCase& c : cases) {
        // Many rows expect the same "Error", so the byte and bit in the message are what identify
        // the failing one.
        EXPECT_EQ(item_power_name(c.byte_number, c.bit_number), c.expected)
            << "byte " << c.byte_number << " bit " << c.bit_number;
    }
}

}  // namespace
