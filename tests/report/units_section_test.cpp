// The Units section: blocks of units built into a saved game, compared byte for byte.
#include <gtest/gtest.h>

#include "example_records.hpp"
#include "section_test_support.hpp"

namespace {
// Wizard 0, Veyra, whose hero slot 1 is unit 2, the Sage, holding Storm Edge (item 12).
SaveBuilder veyra_with_her_sage() {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra"}).hero(0, 1, ALDRIC).item(12, STORM_EDGE).unit(2, THE_SAGE);
    return save;
}

std::string unit_blocks(const SaveBuilder& save) { return section_text(GameTable::units, save); }
std::string unit_block(const UnitFields& unit) { return unit_blocks(SaveBuilder().unit(500, unit)); }
}  // namespace

TEST(UnitsSection, HeroBlock) {
    const std::string block = unit_blocks(veyra_with_her_sage());
    EXPECT_EQ(block, R"(
Owner:             Veyra
Unit Icon:         The Sage (Hero Nr. 1)
Items:
     Slot 1 (Sword)  -  Storm Edge
     Slot 2 (Armor)  -  None
     Slot 3 (Miscellaneous)  -  None
Level:             Captain (120 EP)
Location:          23X 41Y Myrror
Status:            Ready
Moves Left:        2 of 2 Halve Moves
Damage:            0
Weapon Type:       Magical
Special Flags:     

)");
    EXPECT_EQ(size_on_disk(block), 392U);
}

TEST(UnitsSection, UnitOnItsWayBlock) {
    const std::string block = unit_block(SWORDSMEN_ON_THEIR_WAY);
    EXPECT_EQ(block, R"(
Owner:             Rebels
Unit Icon:         Barbarian Swordsmen
Level:             Regular (25 EP)
Location:          10X 12Y Arcanus
Status:            Going To 14X 15Y
Moves Left:        1 of 2 Halve Moves
Damage:            3
Weapon Type:       Normal
Special Flags:     
     Demon Skin
     Undead

)");
    EXPECT_EQ(size_on_disk(block), 319U);
}

TEST(UnitsSection, LinesOfAnOrdinaryUnit) {
    struct Case {
        UnitFields unit;
        std::string_view from, to;  // captions of the lines compared
        std::string_view lines;
    };
    const Case cases[] = {
        {{.dest_x = 0, .dest_y = 0, .status = 3},
         "Status:",
         "Moves Left:",
         "\nStatus:            Going To 0X 0Y"},
        {{.status = 2}, "Status:", "Moves Left:", "\nStatus:            Building"},
        {{.status = 6}, "Status:", "Moves Left:", "\nStatus:            Error"},
        {{.damage = 255}, "Damage:", "Weapon Type:", "\nDamage:            This unit is dead"},
        {{.damage = 254}, "Damage:", "Weapon Type:", "\nDamage:            254"},
        {{.level = 5, .experience = 32767},
         "Level:",
         "Location:",
         "\nLevel:             Champion (32767 EP)"},
        {{.level = 0, .experience = 0}, "Level:", "Location:", "\nLevel:             Recruit (0 EP)"},
        {{.x = 59, .y = 0, .plane = 1}, "Location:", "Status:", "\nLocation:          59X 0Y Myrror"},
        {{.total_moves = 4, .moves_left = 3},
         "Moves Left:",
         "Damage:",
         "\nMoves Left:        3 of 4 Halve Moves"},
        {{.flags = 0x7F},
         "Weapon Type:",
         "",
         "\nWeapon Type:       Adamantium\nSpecial Flags:     \n     Demon Skin\n     Demon Wings"
         "\n     Fire Breath (no ranged attack)\n     Undead\n     This unit is in Stasis\n\n"},
        {{.flags = 0x80}, "Weapon Type:", "", "\nWeapon Type:       Normal\nSpecial Flags:     \n\n"},
        {{.flags = 0x03}, "Weapon Type:", "", "\nWeapon Type:       Adamantium\nSpecial Flags:     \n\n"},
        {{.flags = 0xC2},
         "Weapon Type:",
         "",
         "\nWeapon Type:       Mithril\nSpecial Flags:     \n     This unit is in Stasis\n\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(lines_between(unit_block(c.unit), c.from, c.to), c.lines);
}

TEST(UnitsSection, HeroInFirstSlotCountsFromZeroAndSlotsFromOne) {
    SaveBuilder save;
    save.wizard(3, {.name = "Morwen"})
        .hero(3, 0, {.unit_index = 640, .item_index = {-1, -1, -1}, .slot_type = {3, 2, 7}})
        .unit(640, {.owner = 3, .type = 34, .hero_slot = 0, .level = 5});
    EXPECT_EQ(lines_between(unit_blocks(save), "Owner:", "Location:"),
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
    save.hero(0, 1, {.unit_index = 2, .item_index = {7, 138, -2}, .slot_type = {4, 4, 4}})
        .item(7, {.name = "Cracked Orb", .icon = 101, .bonuses = {-1}});  // not in use: a negative bonus
    const auto tables = load(save);
    ASSERT_EQ(tables->items[7].in_use, 0);
    EXPECT_EQ(lines_between(section_text(GameTable::units, *tables), "Items:", "Level:"),
              "\nItems:"
              "\n     Slot 1 (Staff)  -  Cracked Orb"
              "\n     Slot 2 (Staff)  -  Error"
              "\n     Slot 3 (Staff)  -  Error");
}

// The loader never keeps such units; tables filled by hand must still not be read outside.
TEST(UnitsSection, HeroEntryOutsideTheHeroTableGivesErrorSlots) {
    const auto tables = load(SaveBuilder());
    const std::pair<std::uint8_t, std::int8_t> owner_and_slot[] = {{5, 0}, {4, 6}, {0, -2}, {255, 5}};
    std::size_t unit_number = 0;
    for (const auto& [owner, slot] : owner_and_slot)
        tables->units[unit_number++] = unit_in_use(owner, 5, slot);
    const std::string blocks = section_text(GameTable::units, *tables);
    const std::string error_slots =
        "\nItems:"
        "\n     Slot 1 (Error)  -  Error"
        "\n     Slot 2 (Error)  -  Error"
        "\n     Slot 3 (Error)  -  Error"
        "\nLevel:";
    std::size_t found = 0;
    for (std::size_t at = blocks.find(error_slots); at != std::string::npos;
         at = blocks.find(error_slots, at + 1))
        ++found;
    EXPECT_EQ(found, std::size(owner_and_slot));
    EXPECT_NE(blocks.find("\nUnit Icon:         The Bard (Hero Nr. -2)"), std::string::npos);
}

TEST(UnitsSection, FirstAndLastUnitsAreWrittenInTableOrder) {
    SaveBuilder save;
    save.unit(999, {.x = 9, .type = 197}).unit(0, {.x = 1, .type = 35});
    const Rendered out = section_records(GameTable::units, *load(save));
    EXPECT_EQ(out.console, "..");
    EXPECT_EQ(out.report.find("\nOwner:             Error\nUnit Icon:         Trireme\n"), 0U);
    const std::string last = "\nUnit Icon:         Nagas\n";
    EXPECT_NE(out.report.find(last), std::string::npos);
    EXPECT_EQ(out.report.substr(out.report.size() - 22), "\nSpecial Flags:     \n\n");
}
