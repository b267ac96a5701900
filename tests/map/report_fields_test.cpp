// The report's blocks taken apart: each caption with its value and its list lines, exactly as
// the report writes them.
#include "map/report_fields.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample_saves.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
// A field as "Caption|value|line|line...", so that a whole block compares in one go.
std::vector<std::string> fields_of(const SectionBlocks& blocks, const RecordBlock& record) {
    // The strings own their characters, so the result stays valid after the blocks are rendered
    // again.
    std::vector<std::string> fields;
    for (const BlockField& field : record_fields(blocks, record)) {
        // The bar after the caption is written even for an empty value. A caption with list lines
        // alone therefore starts "Enchantments:||NightShade", and one with neither value nor lines
        // is "Powers:|".
        std::string text = std::string(field.caption) + "|" + std::string(field.value);
        for (const std::string_view line : field_lines(blocks, field)) text += "|" + std::string(line);
        fields.push_back(text);
    }
    return fields;
}

TEST(ReportFields, TakeEachRecordInUseApartInTableOrder) {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra"});
    CityFields city{.name = "Tarn Hollow",
                    .race = 8,
                    .x = 23,
                    .y = 41,
                    .plane = 1,
                    .owner = 0,
                    .size = 3,
                    .population = 8,
                    .farmers = 4,
                    .nightshade = 1};
    // The 1 at index 9 comes out below as the line "Nature Ward  (cast by Veyra)", Veyra being
    // wizard 0. It follows NightShade, which has a field of its own.
    city.enchantments[9] = 1;
    city.buildings.fill(1);
    // City 40 is put in before city 7, so the order checked below can only come from the table,
    // not from the order of these calls.
    save.city(40, city);
    save.city(7, {.name = "Millbrook", .race = 6, .x = 5, .y = 6, .owner = 5, .size = 1, .population = 2});

    SectionBlocks blocks;
    render_section_blocks(blocks, ReportSection::cities, *load(save));
    ASSERT_EQ(blocks.records.size(), 2U);
    EXPECT_EQ(blocks.records[0].index, 7U);
    EXPECT_EQ(blocks.records[1].index, 40U);

    const std::vector<std::string> fields = fields_of(blocks, blocks.records[1]);
    // Stops the test here if a field is missing, since the lines below index up to fields[7]
    // unchecked.
    ASSERT_EQ(fields.size(), 8U);
    EXPECT_EQ(fields[0], "Name:|Tarn Hollow");
    EXPECT_EQ(fields[1], "Race:|High Men");
    EXPECT_EQ(fields[2], "Mayor:|Veyra");
    EXPECT_EQ(fields[3], "Size:|Town");
    EXPECT_EQ(fields[4], "Population:|8 (4 Farmers)");
    EXPECT_EQ(fields[5], "Location:|23X 41Y Myrror");
    EXPECT_EQ(fields[6], "Enchantments:||NightShade|Nature Ward  (cast by Veyra)");
    // The 48 characters end with the bar after the second building, so both lines are compared
    // whole; the next check counts the rest of the list.
    EXPECT_EQ(fields[7].substr(0, 48), "Buildings:||Barracks  -  Built|Armory  -  Built|");
    EXPECT_EQ(field_lines(blocks, record_fields(blocks, blocks.records[1])[7]).size(), BUILDING_COUNT);
    // Owner 5 is no wizard's index here, and the report names the rebels as mayor.
    EXPECT_EQ(fields_of(blocks, blocks.records[0])[2], "Mayor:|Rebels");
}

// A label followed by list lines, an empty list at the end of a block, and a caption as long as
// the label's width.
TEST(ReportFields, KeepLabelsWithListLinesAndEmptyListsApart) {
    SaveBuilder save;
    // The flags 0x24 are two bits, 0x20 and 0x04, and give the two lines under "Special Flags:".
    // The destination shows in the status because status 3 is "Going To".
    save.unit(3, {.x = 10,
                  .y = 12,
                  .owner = 5,
                  .total_moves = 2,
                  .type = 40,
                  .moves_left = 1,
                  .dest_x = 14,
                  .dest_y = 15,
                  .status = 3,
                  .level = 1,
                  .experience = 25,
                  .damage = 3,
                  .flags = 0x24});
    save.item(0, {.name = "Storm Edge", .icon = 3, .slot_type = 1, .cost = 450});

    SectionBlocks units;
    render_section_blocks(units, ReportSection::units, *load(save));
    ASSERT_EQ(units.records.size(), 1U);
    const std::vector<std::string> unit = fields_of(units, units.records[0]);
    // Comparing the whole vector also catches a field too many or out of order.
    EXPECT_EQ(unit,
              (std::vector<std::string>{
                  "Owner:|Rebels", "Unit Icon:|Barbarian Swordsmen", "Level:|Regular (25 EP)",
                  "Location:|10X 12Y Arcanus", "Status:|Going To 14X 15Y", "Moves Left:|1 of 2 Halve Moves",
                  "Damage:|3", "Weapon Type:|Normal", "Special Flags:||Demon Skin|Undead"}));

    SectionBlocks items;
    render_section_blocks(items, ReportSection::items, *load(save));
    const std::vector<std::string> item = fields_of(items, items.records[0]);
    // At 18 characters this is the longest caption compared here, and its value must still come
    // out as a bare "0".
    EXPECT_EQ(item.at(7), "Number of Charges:|0");
    EXPECT_EQ(item.back(), "Powers:|");
}

// A name's own line feed stays in its value; the next field still starts at its own line.
TEST(ReportFields, KeepALineFeedInANameInsideItsValue) {
    SaveBuilder save;
    // If the block were split at each line feed, "Lines" would become a field of its own and push
    // "Race:" from index 1 to 2.
    save.city(0, {.name = "Two\nLines", .race = 6, .x = 5, .y = 6, .owner = 5, .size = 1, .population = 2});
    SectionBlocks blocks;
    render_section_blocks(blocks, ReportSection::cities, *load(save));
    const std::vector<std::string> fields = fields_of(blocks, blocks.records.at(0));
    EXPECT_EQ(fields.at(0), "Name:|Two\nLines");
    EXPECT_EQ(fields.at(1), "Race:|Halflings");
}

TEST(ReportFields, GiveNothingForASectionWithoutRecordsAndReuseTheirMemory) {
    SectionBlocks blocks;
    render_section_blocks(blocks, ReportSection::units, *load(sample_game()));
    // Shows that the first rendering filled the blocks; otherwise the checks for emptiness below
    // would pass without anything having been cleared.
    EXPECT_FALSE(blocks.records.empty());
    render_section_blocks(blocks, ReportSection::units, *load(SaveBuilder()));
    EXPECT_TRUE(blocks.records.empty());
    EXPECT_TRUE(blocks.fields.empty());
    EXPECT_TRUE(blocks.lines.empty());
    EXPECT_TRUE(blocks.text.empty());
}

TEST(ReportFields, SectionTitlesAreTheHeadersFirstLines) {
    EXPECT_EQ(section_title(ReportSection::wizards), "Wizards");
    // This title differs from its enumerator's name, so it cannot be made from that name.
    EXPECT_EQ(section_title(ReportSection::items), "Items In The Game");
    EXPECT_EQ(section_title(ReportSection::cities), "Cities");
    EXPECT_EQ(section_title(ReportSection::units), "Units");
}
}  // namespace
