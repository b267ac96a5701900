// The table of record kinds: where each kind's records are in the file, and who owns one.
#include "savegame/record_kinds.hpp"

#include <gtest/gtest.h>

#include <string>

#include "loaded_tables.hpp"
#include "savegame/left_out.hpp"

namespace {
// Every record of every kind where the file keeps it: the place the records left out are told
// at, and within the file's tables (the unit table is the file's last).
TEST(RecordKinds, PlaceEveryRecordWhereTheFileKeepsIt) {
    for (const RecordKind& kind : RECORD_KINDS)
        for (std::size_t index = 0; index < kind.count; ++index) {
            SCOPED_TRACE(std::string(kind.name) + "[" + std::to_string(index) + "]");
            ASSERT_EQ(kind.offset_of(index), record_offset(kind.table, index));
            ASSERT_LE(kind.offset_of(index) + kind.size, SAVED_GAME_BYTES);
        }
    const RecordKind& units = record_kind(GameTable::units);
    EXPECT_EQ(units.offset_of(units.count - 1) + units.size, SAVED_GAME_BYTES);
    // A wizard's six hero slots lie inside its record.
    const RecordKind& wizards = record_kind(GameTable::wizards);
    const RecordKind& heroes = record_kind(GameTable::heroes);
    for (std::size_t wizard = 0; wizard < WIZARD_COUNT; ++wizard) {
        EXPECT_GT(heroes.offset_of(wizard * HERO_SLOTS_PER_WIZARD), wizards.offset_of(wizard));
        EXPECT_LE(heroes.offset_of(wizard * HERO_SLOTS_PER_WIZARD + 5) + heroes.size,
                  wizards.offset_of(wizard) + wizards.size);
    }
}

// The owner of each kind's record, as the page's owner filter and colours take it.
TEST(RecordKinds, NameEachRecordsOwner) {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra"});
    save.wizard(1, {.name = "Orgrim", .items_owned = {12, -1, -1, -1}});
    save.hero(0, 0, {.unit_index = 0, .name = "Brannoc", .item_index = {3, -1, -1}, .slot_type = {1, 5, 6}});
    save.unit(0, {.x = 23, .y = 41, .plane = 1, .owner = 0, .type = 0, .hero_slot = 0});
    save.unit(7, {.x = 40, .y = 10, .owner = 5});
    save.city(4, {.race = 6, .x = 5, .y = 6, .owner = 1, .size = 1, .population = 2});
    const auto tables = load(save);
    struct Case {
        GameTable table;
        std::size_t index;
        RecordOwner owner;
    };
    const Case cases[] = {
        {GameTable::wizards, 3, 3}, {GameTable::heroes, 14, 2}, {GameTable::items, 3, 0},
        {GameTable::items, 12, 1},  {GameTable::items, 20, {}}, {GameTable::cities, 4, 1},
        {GameTable::units, 7, 5},   {GameTable::units, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(record_kind(c.table).owner(*tables, c.index), c.owner)
            << game_table_name(c.table) << "[" << c.index << "]";
}
}  // namespace
