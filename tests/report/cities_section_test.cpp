// The Cities section: blocks of cities built into a saved game, compared byte for byte.
#include <gtest/gtest.h>

#include "example_records.hpp"
#include "golden_records.hpp"
#include "section_test_support.hpp"

namespace {
// A city that is in use whatever is changed below.
constexpr CityFields PLAIN_CITY{.name = "Millbrook", .race = 6, .x = 5, .y = 6, .size = 1, .population = 2};

// Wizard 0 is in use and named Veyra; wizard 1 is not in use.
SaveBuilder with_veyra() {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra"});
    return save;
}

std::string city_block(const CityFields& city, LineEnds line_ends = LineEnds::lf) {
    // The city record may leave out its owner, and the Mayor line then comes out as Veyra, so
    // wizard 0 has to be in the game for these blocks.
    return section_text(GameTable::cities, with_veyra().city(17, city), line_ends);
}

std::string enchantment_lines(const CityFields& city) {
    return field_lines(city_block(city), "Enchantments:");
}
}  // namespace

TEST(CitiesSection, TarnHollowBlock) {
    const std::string block = city_block(golden_tarn_hollow());
    // The golden record is city 0 and this one is city 17, yet the texts are equal, because a
    // city's block does not state its index.
    EXPECT_EQ(block, TARN_HOLLOW_GOLDEN.block);
    EXPECT_EQ(city_block(golden_tarn_hollow(), LineEnds::crlf), with_crlf(block));
}

TEST(CitiesSection, NightShadeComesBeforeTheEnchantmentsInIndexOrder) {
    CityFields city = PLAIN_CITY;
    // NightShade is listed for 200 here just as it is for 1 in the golden city. Entry 24 is set
    // before entry 0, so the expected order cannot come from the order of setting. Caster 6 is the
    // rebels, owner 5 plus one.
    city.nightshade = 200;
    city.enchantments[24] = 1;
    city.enchantments[0] = 6;
    EXPECT_EQ(enchantment_lines(city),
              "\nEnchantments:"
              "\n     NightShade"
              "\n     Wall of Fire  (cast by Rebels)"
              "\n     Altar Of Battle  (cast by Veyra)");

    // The nightshade byte still holds 200, so its line has to stay when the other list is emptied.
    city.enchantments = {};
    EXPECT_EQ(enchantment_lines(city), "\nEnchantments:\n     NightShade");
    city.nightshade = 0;
    EXPECT_EQ(enchantment_lines(city), "\nEnchantments:");
}

TEST(CitiesSection, CasterAndMayorNameTheWizardsAsLoaded) {
    CityFields city = PLAIN_CITY;
    city.owner = 1;  // a wizard not in use
    // A caster is stored as the wizard's number plus one: 2 means wizard 1, who is not in use,
    // while 7 and 255 lie past the rebels' 6. So the three lines end in Error.
    city.enchantments[1] = 2;
    city.enchantments[2] = 7;
    city.enchantments[3] = 255;
    const std::string block = city_block(city);
    EXPECT_EQ(field_lines(block, "Mayor:"), "\nMayor:             Error");
    EXPECT_EQ(field_lines(block, "Enchantments:"),
              "\nEnchantments:"
              "\n     Chaos Rift  (cast by Error)"
              "\n     Dark Rituals  (cast by Error)"
              "\n     Evil Presence  (cast by Error)");
    city.owner = 5;
    EXPECT_EQ(field_lines(city_block(city), "Mayor:"), "\nMayor:             Rebels");
}

TEST(CitiesSection, EveryBuildingStateHasItsWord) {
    CityFields city = PLAIN_CITY;
    city.buildings[0] = 0;
    city.buildings[1] = 1;
    city.buildings[2] = 2;
    city.buildings[3] = 3;  // kept by the loader, but without a word of its own
    // The 4 limits the comparison to the first four list lines; the block itself goes on to
    // building 32.
    EXPECT_EQ(field_lines(city_block(city), "Buildings:", 4),
              "\nBuildings:"
              "\n     Barracks  -  Replaced"
              "\n     Armory  -  Built"
              "\n     Fighter's Guild  -  Destroyed"
              "\n     Armorer's Guild  -  Error");
}

TEST(CitiesSection, NumbersAndNamesAtTheirLimits) {
    // 255 farmers exceed a population of 0, and both are written as stored, neither limited by the
    // other.
    const std::string outpost = city_block(
        {.name = "Harrowmere Fen", .race = 13, .x = 59, .y = 0, .size = 0, .population = 0, .farmers = 255});
    EXPECT_EQ(lines_of_fields(outpost, {"Name:", "Race:", "Mayor:", "Size:", "Population:", "Location:"}),
              "\nName:              Harrowmere Fen"
              "\nRace:              Trolls"
              "\nMayor:             Veyra"
              "\nSize:              Outpost"
              "\nPopulation:        0 (255 Farmers)"
              "\nLocation:          59X 0Y Arcanus");
}

TEST(CitiesSection, FirstAndLastCitiesAreWrittenInTableOrder) {
    SaveBuilder save = with_veyra();
    CityFields last = PLAIN_CITY;
    last.name = "Eastwatch";
    // City 99 is added first, so the order in the report comes from the table and not from these
    // calls.
    save.city(99, last).city(0, PLAIN_CITY);
    const Rendered out = section_records(GameTable::cities, *load(save));
    EXPECT_EQ(out.console, "..");
    EXPECT_EQ(out.report.find("\nName:              Millbrook\n"), 0U);
    // Of the three line feeds in a row, two end Millbrook's block and the third opens Eastwatch's.
    EXPECT_NE(out.report.find("City Walls  -  Not Built\n\n\nName:              Eastwatch\n"),
              std::string::npos);
}
