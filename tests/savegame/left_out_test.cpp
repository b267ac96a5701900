// The records a load left out although they hold something: which, where, and why.
#include "savegame/left_out.hpp"

#include <gtest/gtest.h>

#include "loaded_tables.hpp"

namespace {
// Holds its own copies of the texts, since the tables a list was made from are gone by the time it
// is compared.
struct Found {
    std::string table;
    std::size_t index;
    std::uint32_t offset;
    std::string why;
    // Compares member by member, which lets a whole list be checked with one EXPECT_EQ, order and
    // length included.
    friend bool operator==(const Found&, const Found&) = default;
};

// GoogleTest finds this by its name and by the namespace of Found, and uses it in failure
// messages; elsewhere or under another name it would be passed over and a failure would show raw
// bytes.
void PrintTo(const Found& f, std::ostream* out) {
    *out << f.table << "[" << f.index << "] at offset " << f.offset << ": " << f.why;
}

std::vector<Found> found_in(const SaveBuilder& save) {
    std::vector<Found> found;
    for (const LeftOutRecord& record : left_out_records(*load(save)))
        found.push_back(
            {std::string(game_table_name(record.table)), record.index, record.offset, record.why.text});
    return found;
}

TEST(LeftOutRecords, AreListedTableByTableWithTheirOffsetAndReason) {
    SaveBuilder save;
    // The units are put in first and 999 before the others would be checked, yet the list must
    // follow the tables: wizards, items, cities, units, and rising indexes within a table.
    save.unit(17, {.owner = 7})
        .unit(999, {.x = 60})
        .unit(3, {.type = 35})  // valid: not listed
        .wizard(4, {.name = "Nobody", .spellbooks = {}})
        .item(137, {.name = "Dull", .cost = -5})
        .city(0, {.name = "Ruin", .race = 20});
    // Offsets are written as start plus record size times index, apart from the builder's own
    // offset functions. Unit 17 is at 46896 + 32 * 17 = 47440.
    const std::vector<Found> expected = {
        {"wizards", 4, 2536 + 1224 * 4, "spellbooks are all 0"},
        {"items", 137, 28600 + 50 * 137, "cost -5 is not 0..32767"},
        {"cities", 0, 35500, "race 20 is not 0..13"},
        {"units", 17, 47440, "owner 7 is not 0..5"},
        {"units", 999, 46896 + 32 * 999, "x 60 is not 0..59"},
    };
    EXPECT_EQ(found_in(save), expected);
}

TEST(LeftOutRecords, NameTheHeroEntryThatDroppedAHeroUnit) {
    SaveBuilder save;
    // Every one of these units passes its own rule; what fails is the link back from the hero
    // entry. Entry numbers are wizard * 6 + slot, so slot 1 of wizard 1 is entry 7. It can name
    // one unit, 11, and unit 10 with the same claim is dropped. Owner 5 would lead to entry 32,
    // past the 30 that exist.
    save.unit(10, {.owner = 1, .type = 2, .hero_slot = 1})
        .unit(11, {.owner = 1, .type = 2, .hero_slot = 1})  // the one slot 1 of wizard 1 names
        .hero(1, 1, {.unit_index = 11})
        .unit(12, {.owner = 0, .type = 4, .hero_slot = 5})   // its slot is empty
        .unit(13, {.owner = 5, .type = 4, .hero_slot = 2});  // the rebels have no hero slots
    const std::vector<Found> expected = {
        {"units", 10, 46896 + 320, "hero_slot 1 is hero entry 7 (wizard 1, slot 1), which names unit 11"},
        {"units", 12, 46896 + 384, "hero_slot 5 is hero entry 5 (wizard 0, slot 5), which names no unit"},
        {"units", 13, 46896 + 416, "hero_slot 2 has no hero entry: owner 5 has no hero slots"},
    };
    EXPECT_EQ(found_in(save), expected);
}

TEST(LeftOutRecords, LeaveOutEmptyRecords) {
    // Neither kind of empty record passes its rule, so being invalid is not enough to be listed.
    EXPECT_EQ(found_in(SaveBuilder()), std::vector<Found>{}) << "a game with nothing in use";
    EXPECT_EQ(found_in(SaveBuilder::zeros()), std::vector<Found>{}) << "every byte 0";
    // One byte is enough for a record not to be empty.
    SaveBuilder save;
    // Offset 49 is the last byte of a 50-byte item. It makes the record count as holding
    // something, while the fields of the blank rule are still 0, hence that reason. The unit's
    // reason names owner 255, which the builder's empty unit already had; the byte at 27 just
    // brings it to light.
    save.byte_at(SaveBuilder::item_offset(5) + 49, 1).byte_at(SaveBuilder::unit_offset(8) + 27, 0x80);
    const std::vector<Found> expected = {
        {"items", 5, 28600 + 250, "name, icon, slot_type, item_type, cost, spell and charges are all 0"},
        {"units", 8, 46896 + 256, "owner 255 is not 0..5"},
    };
    EXPECT_EQ(found_in(save), expected);
}

TEST(RecordOffset, OfEveryTableAndTheHeroSlotsInsideTheWizards) {
    EXPECT_EQ(record_offset(GameTable::wizards, 0), SaveBuilder::wizard_offset(0));
    EXPECT_EQ(record_offset(GameTable::wizards, 4), SaveBuilder::wizard_offset(4));
    // Heroes have no table of their own in the file, so their offsets do not rise evenly with the
    // index: entry 13 is slot 1 of wizard 2, as 2 * 6 + 1 = 13, and entry 29 is the last slot of
    // the last wizard.
    EXPECT_EQ(record_offset(GameTable::heroes, 0), SaveBuilder::hero_offset(0, 0));
    EXPECT_EQ(record_offset(GameTable::heroes, 29), SaveBuilder::hero_offset(4, 5));
    EXPECT_EQ(record_offset(GameTable::heroes, 13), SaveBuilder::hero_offset(2, 1));
    EXPECT_EQ(record_offset(GameTable::items, 137), SaveBuilder::item_offset(137));
    EXPECT_EQ(record_offset(GameTable::cities, 99), SaveBuilder::city_offset(99));
    EXPECT_EQ(record_offset(GameTable::units, 999), SaveBuilder::unit_offset(999));
}
}  // namespace
