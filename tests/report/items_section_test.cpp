// The Items section: blocks of items built into a saved game, compared byte for byte.
#include <gtest/gtest.h>

#include "example_records.hpp"
#include "golden_records.hpp"
#include "section_test_support.hpp"

namespace {
// An item that is in use whatever is changed below.
constexpr ItemFields PLAIN_ITEM{.name = "Plain Band", .icon = 78, .slot_type = 6, .item_type = 6};

// Puts the item alone into a fresh save, so the section's text is just its block. An item not in
// use would give an empty string.
std::string item_block(const ItemFields& item, LineEnds line_ends = LineEnds::lf) {
    return section_text(GameTable::items, SaveBuilder().item(40, item), line_ends);
}
}  // namespace

TEST(ItemsSection, StormEdgeBlock) {
    const std::string block = item_block(STORM_EDGE);
    EXPECT_EQ(block, STORM_EDGE_GOLDEN.block);
    EXPECT_EQ(item_block(STORM_EDGE, LineEnds::crlf), with_crlf(block));
}

TEST(ItemsSection, EveryBonusStandsBehindItsOwnSign) {
    ItemFields item = PLAIN_ITEM;
    // Seven different values, so a bonus written beside the wrong label fails. The 127 is stored
    // positive; the minus belongs to the Spell Save line.
    item.bonuses = {1, 2, 3, 4, 5, 6, 127};
    EXPECT_EQ(field_lines(item_block(item), "Bonuses:"),
              "\nBonuses:"
              "\n     Attack:           +1"
              "\n     To Hit:           +2"
              "\n     Defense:          +3"
              "\n     Movement:         +4"
              "\n     Resistance:       +5"
              "\n     Casting Skill:    +6"
              "\n     Spell Save:       -127");
}

TEST(ItemsSection, StoredSpellIsOneMoreThanTheSpellNumber) {
    // Both edges of the named range: 0 is no spell, 1 the first name and 214 the last, while 215
    // up to the largest byte, 255, give Error.
    const std::pair<std::uint8_t, std::string_view> cases[] = {
        {0, "None"}, {1, "Earth To Mud"}, {214, "Spell Of Return"}, {215, "Error"}, {255, "Error"}};
    for (const auto& [spell, text] : cases) {
        ItemFields item = PLAIN_ITEM;
        item.spell = spell;
        // The largest byte must come out as 255, not as a negative number.
        item.charges = 255;
        EXPECT_EQ(lines_of_fields(item_block(item), {"Spell Charged:", "Number of Charges:"}),
                  "\nSpell Charged:     " + std::string(text) + "\nNumber of Charges: 255")
            << int(spell);
    }
}

TEST(ItemsSection, PowersComeByteByByteFromTheLowestBit) {
    // In the first case 0xFF gives the first byte's eight powers from Vampiric to PathFinding,
    // then 0x80 in the fourth byte adds Invulnerability. With no bit set the heading still stands,
    // without list lines.
    const std::pair<std::array<std::uint8_t, 4>, std::string_view> cases[] = {
        {{0xFF, 0x00, 0x00, 0x80},
         "\nPowers:\n     Vampiric\n     Guardian Wind\n     Lightning\n     Cloak Of Fear\n     Destruction"
         "\n     WraithForm\n     Regeneration\n     PathFinding\n     Invulnerability"},
        {{0x00, 0x00, 0x00, 0x01}, "\nPowers:\n     Power Drain"},
        {{0x80, 0x00, 0x00, 0x00}, "\nPowers:\n     PathFinding"},
        {{0x00, 0x42, 0x24, 0x00},
         "\nPowers:\n     Resist Elements\n     Haste\n     Resist Magic\n     Holy Avenger"},
        {{0x00, 0x00, 0x00, 0x00}, "\nPowers:"},
    };
    for (const auto& [powers, lines] : cases) {
        ItemFields item = PLAIN_ITEM;
        item.powers = powers;
        const std::string block = item_block(item);
        EXPECT_EQ(field_lines(block, "Powers:"), lines);
        // field_lines stops at the first line that is not indented, so only this check notices
        // text after the powers.
        EXPECT_TRUE(block.ends_with(std::string(lines) + "\n\n")) << "the powers end the block";
    }
}

TEST(ItemsSection, NameTakesTheIconByteWhenItsThirtyBytesHoldNoZero) {
    constexpr std::string_view thirty = "Gauntlet of the Silver Warden!";
    // A shorter name would leave a zero within the thirty bytes, and reading would never reach the
    // icon.
    static_assert(thirty.size() == 30);
    EXPECT_EQ(field_lines(item_block({.name = thirty, .icon = 65, .slot_type = 6}), "Name:"),
              "\nName:              " + std::string(thirty) + "A");  // icon 65 is the letter A
    // Here the icon byte is itself the zero that ends the name, so nothing is added.
    EXPECT_EQ(field_lines(item_block({.name = thirty, .icon = 0, .slot_type = 6}), "Name:"),
              "\nName:              " + std::string(thirty));
    // An empty name leaves the label alone, trailing spaces and all.
    EXPECT_EQ(field_lines(item_block({.name = "", .icon = 3, .slot_type = 1}), "Name:"),
              "\nName:              ");
}

TEST(ItemsSection, FirstAndLastItemsAreWrittenInTableOrder) {
    SaveBuilder save;
    // Added out of order, so the output can only follow the table's order, not that of the calls.
    save.item(137, {.name = "Omega Charm", .icon = 72, .slot_type = 6, .cost = 32767})
        .item(0, {.name = "Alpha Blade", .icon = 0, .slot_type = 1})
        .item(5, {});  // blank: not in use
    const Rendered out = section_records(GameTable::items, *load(save));
    // One dot for each record written; the blank item 5 gets none.
    EXPECT_EQ(out.console, "..");
    EXPECT_EQ(out.report.find("\nName:              Alpha Blade\n"), 0U);
    // Two of the three line feeds end Alpha Blade's block and the third opens the name's line, so
    // nothing was written for item 5 in between.
    EXPECT_NE(out.report.find("\n\n\nName:              Omega Charm\nIcon:              Amulet Nr.1\n"
                              "Slot Type:         Miscellaneous\nItem Type:         Sword\n"
                              "Value/Cost:        32767\n"),
              std::string::npos);
}
