// The table of record kinds: each kind's layout, and who owns a record of it.
#include <gtest/gtest.h>

#include "loaded_tables.hpp"
#include "savegame/game_tables.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
// Each kind and its layout are of the same table, with as many records.
TEST(RecordKinds, EachHasItsTablesLayout) {
    for (const RecordKind& kind : RECORD_KINDS) {
        const TableLayout& layout = table_layout(kind.table);
        EXPECT_EQ(layout.table, kind.table) << kind.name;
        EXPECT_EQ(layout.count, kind.count) << kind.name;
        EXPECT_EQ(layout.name(), kind.name);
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
