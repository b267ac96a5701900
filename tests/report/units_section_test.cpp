// The Units section: blocks of units built into a saved game, compared byte for byte.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "example_records.hpp"
#include "golden_records.hpp"
#include "section_test_support.hpp"

namespace {
// Wizard 0, Veyra, whose hero slot 1 is unit 2, the Sage, holding Storm Edge (item 12).
SaveBuilder veyra_with_her_sage() {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra"}).hero(0, 1, ALDRIC).item(12, STORM_EDGE).unit(2, THE_SAGE);
    return save;
}

// Line feeds are the default because the expected texts are written with \n; only the two golden
// tests also ask for the other line ends.
std::string unit_blocks(const SaveBuilder& save, LineEnds line_ends = LineEnds::lf) {
    return section_text(GameTable::units, save, line_ends);
}
// Unit 500 is the only record put into a blank game, so the section's whole text is this one block
// and nothing has to be cut out of it.
std::string unit_block(const UnitFields& unit, LineEnds line_ends = LineEnds::lf) {
    return unit_blocks(SaveBuilder().unit(500, unit), line_ends);
}
}  // namespace

// The golden text fixes the line feed form; the crlf form is then compared with that same text
// converted, so the two may differ in their line ends and nowhere else.
TEST(UnitsSection, HeroBlock) {
    const std::string block = unit_blocks(veyra_with_her_sage());
    EXPECT_EQ(block, THE_SAGE_GOLDEN.block);
    EXPECT_EQ(unit_blocks(veyra_with_her_sage(), LineEnds::crlf), with_crlf(block));
}

TEST(UnitsSection, UnitOnItsWayBlock) {
    const std::string block = unit_block(SWORDSMEN_ON_THEIR_WAY);
    EXPECT_EQ(block, SWORDSMEN_GOLDEN.block);
    EXPECT_EQ(unit_block(SWORDSMEN_ON_THEIR_WAY, LineEnds::crlf), with_crlf(block));
}

TEST(UnitsSection, LinesOfAnOrdinaryUnit) {
    // A case gives only the fields its rule depends on, the rest keep the defaults of UnitFields,
    // and only the lines under its captions are compared.
    struct Case {
        UnitFields unit;
        std::vector<std::string_view> captions;  // of the fields compared
        std::string_view lines;
    };
    // The flags byte feeds two fields. 0xC2 is 0x80 + 0x40 + 0x02: bit 1 gives Mithril, bit 6 the
    // stasis line, and bit 7 writes nothing, as 0x80 alone shows. With both low bits set (0x03)
    // Adamantium wins over Mithril. 0x7F adds bits 2 to 6, one line each. Damage turns into the
    // death text at 255 only; 254 is still a number.
    const Case cases[] = {
        {{.dest_x = 0, .dest_y = 0, .status = 3}, {"Status:"}, "\nStatus:            Going To 0X 0Y"},
        {{.status = 2}, {"Status:"}, "\nStatus:            Building"},
        {{.status = 6}, {"Status:"}, "\nStatus:            Error"},
        {{.damage = 255}, {"Damage:"}, "\nDamage:            This unit is dead"},
        {{.damage = 254}, {"Damage:"}, "\nDamage:            254"},
        {{.level = 5, .experience = 32767}, {"Level:"}, "\nLevel:             Champion (32767 EP)"},
        {{.level = 0, .experience = 0}, {"Level:"}, "\nLevel:             Recruit (0 EP)"},
        {{.x = 59, .y = 0, .plane = 1}, {"Location:"}, "\nLocation:          59X 0Y Myrror"},
        {{.total_moves = 4, .moves_left = 3}, {"Moves Left:"}, "\nMoves Left:        3 of 4 Halve Moves"},
        {{.flags = 0x7F},
         {"Weapon Type:", "Special Flags:"},
         "\nWeapon Type:       Adamantium\nSpecial Flags:     \n     Demon Skin\n     Demon Wings"
         "\n     Fire Breath (no ranged attack)\n     Undead\n     This unit is in Stasis"},
        {{.flags = 0x80},
         {"Weapon Type:", "Special Flags:"},
         "\nWeapon Type:       Normal\nSpecial Flags:     "},
        {{.flags = 0x03},
         {"Weapon Type:", "Special Flags:"},
         "\nWeapon Type:       Adamantium\nSpecial Flags:     "},
        {{.flags = 0xC2},
         {"Weapon Type:", "Special Flags:"},
         "\nWeapon Type:       Mithril\nSpecial Flags:     \n     This unit is in Stasis"},
    };
    for (const Case& c : cases) {
        const std::string block = unit_block(c.unit);
        EXPECT_EQ(lines_of_fields(block, c.captions), c.lines);
        // The compared lines are cut out of the block, so they could not show how it ends; that is
        // checked here for every case.
        EXPECT_TRUE(block.ends_with("\n\n")) << "a block ends with a blank line";
    }
}

TEST(UnitsSection, HeroInFirstSlotCountsFromZeroAndSlotsFromOne) {
    // Hero slot 0 is printed as it is stored, while item slots are numbered from 1. Index -1 gives
    // None, and slot type 7 gives Error. Level 5 reads Lord for this hero, though it reads
    // Champion for an ordinary unit.
    SaveBuilder save;
    save.wizard(3, {.name = "Morwen"})
        .hero(3, 0, {.unit_index = 640, .item_index = {-1, -1, -1}, .slot_type = {3, 2, 7}})
        .unit(640, {.owner = 3, .type = 34, .hero_slot = 0, .level = 5});
    EXPECT_EQ(lines_of_fields(unit_blocks(save), {"Owner:", "Unit Icon:", "Items:", "Level:"}),
              "\nOwner:             Morwen"
              "\nUnit Icon:         The Chosen (Hero Nr. 0)"
              "\nItems:"
              "\n     Slot 1 (Sword/Staff)  -  None"
              "\n     Slot 2 (Bow)  -  None"
              "\n     Slot 3 (Error)  -  None"
              "\nLevel:             Lord (0 EP)");
}

TEST(UnitsSection, SlotLineNamesAnyItemInTheTableAndErrorOutsideIt) {
    SaveBuilder save = veyra_with_her_sage();
    // Index 138 is one past the last item, 137, and -2 is negative without being the -1 that means
    // None, so both must give Error.
    save.hero(0, 1, {.unit_index = 2, .item_index = {7, 138, -2}, .slot_type = {4, 4, 4}})
        .item(7, {.name = "Cracked Orb", .icon = 101, .bonuses = {-1}});  // not in use: a negative bonus
    const auto tables = load(save);
    // Without this check the test could pass with an item in use and would no longer show that the
    // item's name is written regardless of in_use.
    ASSERT_EQ(tables->items[7].in_use, 0);
    EXPECT_EQ(field_lines(section_text(GameTable::units, *tables), "Items:"),
              "\nItems:"
              "\n     Slot 1 (Staff)  -  Cracked Orb"
              "\n     Slot 2 (Staff)  -  Error"
              "\n     Slot 3 (Staff)  -  Error");
}

// The loader never keeps such units; tables filled by hand must still not be read outside.
TEST(UnitsSection, HeroEntryOutsideTheHeroTableGivesErrorSlots) {
    const auto tables = load(SaveBuilder());
    // A hero's entry is owner * 6 + slot in a table of 30. The pairs give 30, 30, -2 and 1535:
    // just past the end twice, before the start, and far beyond.
    const std::pair<std::uint8_t, std::int8_t> owner_and_slot[] = {{5, 0}, {4, 6}, {0, -2}, {255, 5}};
    std::size_t unit_number = 0;
    for (const auto& [owner, slot] : owner_and_slot)
        tables->units[unit_number++] = unit_in_use(owner, 5, slot);
    const std::string blocks = section_text(GameTable::units, *tables);
    // The text runs on to the Level caption, so a match means exactly three slot lines with
    // nothing after them.
    const std::string error_slots =
        "\nItems:"
        "\n     Slot 1 (Error)  -  Error"
        "\n     Slot 2 (Error)  -  Error"
        "\n     Slot 3 (Error)  -  Error"
        "\nLevel:";
    std::size_t found = 0;
    // Each search resumes one character after the last match, so every block with these lines is
    // counted once.
    for (std::size_t at = blocks.find(error_slots); at != std::string::npos;
         at = blocks.find(error_slots, at + 1))
        ++found;
    EXPECT_EQ(found, std::size(owner_and_slot));
    EXPECT_NE(blocks.find("\nUnit Icon:         The Bard (Hero Nr. -2)"), std::string::npos);
}

TEST(UnitsSection, FirstAndLastUnitsAreWrittenInTableOrder) {
    SaveBuilder save;
    // Unit 999 is put in before unit 0, so the order in the report can come only from the table.
    save.unit(999, {.x = 9, .type = 197}).unit(0, {.x = 1, .type = 35});
    const Rendered out = section_records(GameTable::units, *load(save));
    // One dot appears on the console for each of the two units written.
    EXPECT_EQ(out.console, "..");
    // Position 0 means that unit 0 opens the report, so the Nagas of unit 999, found further on,
    // must come after it.
    EXPECT_EQ(out.report.find("\nOwner:             Error\nUnit Icon:         Trireme\n"), 0U);
    const std::string last = "\nUnit Icon:         Nagas\n";
    EXPECT_NE(out.report.find(last), std::string::npos);
    // The last 22 characters are the empty flags line with its padding (20, counting its leading
    // line break) and the two line breaks that end the block.
    EXPECT_EQ(out.report.substr(out.report.size() - 22), "\nSpecial Flags:     \n\n");
}
