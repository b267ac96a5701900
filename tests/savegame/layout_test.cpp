// The table the loader reads by: that it fills every member, that its rows lie where they may,
// and that a record is empty exactly when the bytes its rows read are all 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "loaded_tables.hpp"
#include "sample_saves.hpp"
#include "savegame/left_out.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
// Tables whose every byte is `fill` before the load: a member no row fills keeps it.
std::unique_ptr<GameTables> load_over(std::uint8_t fill, std::span<const std::uint8_t> bytes) {
    auto tables = std::make_unique<GameTables>();
    std::memset(static_cast<void*>(tables.get()), fill, sizeof(GameTables));
    load_game_tables(bytes, *tables);
    return tables;
}

TEST(Layout, EveryMemberOfEveryRecordIsFilledByTheLoad) {
    for (const SaveBuilder& save : {noisy_game(), full_game(), SaveBuilder::zeros()})
        expect_same_tables(*load_over(0x00, save.bytes()), *load_over(0xFF, save.bytes()));
}

// Which byte of a record which row reads, or -1; fails on two rows reading one byte, but for
// the item's name, whose last byte is the icon's.
std::vector<int> readers_of(const TableLayout& table) {
    std::vector<int> reader(table.record_size, -1);
    for (std::size_t r = 0; r < table.fields.size(); ++r) {
        const FieldLayout& field = table.fields[r];
        SCOPED_TRACE(std::string(table.name()) + "." + std::string(field.name));
        EXPECT_GE(field.stride, field.size);
        EXPECT_LE(field.end(), table.record_size);
        if (r > 0) {
            EXPECT_GT(field.offset, table.fields[r - 1].offset) << "rows in the order of their offsets";
        }
        for (std::uint32_t entry = 0; entry < field.count; ++entry)
            for (std::uint32_t b = 0; b < field.size; ++b) {
                const std::uint32_t at = field.offset + entry * field.stride + b;
                if (at >= table.record_size) continue;
                const bool name_and_icon = table.table == GameTable::items && field.name == "icon";
                if (!name_and_icon) {
                    EXPECT_EQ(reader[at], -1) << "byte " << at << " read twice";
                }
                reader[at] = static_cast<int>(r);
            }
    }
    return reader;
}

TEST(Layout, RowsLieInsideTheirRecordsAndTheTablesWhereTheFileKeepsThem) {
    std::uint32_t last_read = 0;
    for (const TableLayout& table : TABLE_LAYOUTS) {
        readers_of(table);
        const std::uint32_t last = table.record_offset(table.count - 1);
        const auto read_end =
            std::max_element(table.fields.begin(), table.fields.end(), [](auto& a, auto& b) {
                return a.end() < b.end();
            })->end();
        last_read = std::max(last_read, last + read_end);
    }
    EXPECT_EQ(last_read, SAVED_GAME_BYTES_READ);
    EXPECT_EQ(table_layout(GameTable::heroes).record_offset(7), 2536 + 1224 + 118 + 28);
    EXPECT_EQ(table_layout(GameTable::units).record_offset(999) + UNIT_RECORD_SIZE, SAVED_GAME_BYTES);
    // The unit table begins 4 bytes before the city table ends: neither reads them.
    const TableLayout& cities = table_layout(GameTable::cities);
    const std::vector<int> city_readers = readers_of(cities);
    const std::vector<int> unit_readers = readers_of(table_layout(GameTable::units));
    for (std::uint32_t b = 0; b < 4; ++b) {
        EXPECT_EQ(city_readers[cities.record_size - 4 + b], -1);
        EXPECT_EQ(unit_readers[b], -1);
    }
}

// A record that is not empty is in use or left out; an empty one is neither listed nor in use.
bool listed_or_in_use(const SaveBuilder& save, GameTable table, std::size_t index) {
    const auto tables = load(save);
    for (const LeftOutRecord& record : left_out_records(*tables))
        if (record.table == table && record.index == index) return true;
    bool in_use = false;
    visit_table(table, [&](auto kind) {
        if constexpr (kind() == GameTable::wizards) in_use = tables->wizards[index].in_use != 0;
        if constexpr (kind() == GameTable::items) in_use = tables->items[index].in_use != 0;
        if constexpr (kind() == GameTable::cities) in_use = tables->cities[index].in_use != 0;
        if constexpr (kind() == GameTable::units) in_use = tables->units[index].in_use != 0;
    });
    return in_use;
}

// Each byte of the first and the last record of each table set alone in a file of zeros: a byte
// no row reads changes nothing that is loaded; one that a row reads makes its record no longer
// empty, so that the record is in use or left out. (Record 1 for the units: in a file of zeros
// unit 0 is the hero its wizard's first slot names, and in use.)
TEST(Layout, ARecordIsEmptyExactlyWhenEveryByteItsRowsReadIsZero) {
    const auto zeros = load(SaveBuilder::zeros());
    for (const TableLayout& table : TABLE_LAYOUTS) {
        const std::vector<int> reader = readers_of(table);
        const std::size_t first = table.table == GameTable::units ? 1 : 0;
        for (const std::size_t index : {first, std::size_t{table.count - 1}}) {
            const std::uint32_t record = table.record_offset(index);
            for (std::uint32_t b = 0; b < table.record_size; ++b) {
                const bool read = reader[b] >= 0;
                SCOPED_TRACE(std::string(table.name()) + "[" + std::to_string(index) + "] byte " +
                             std::to_string(b) +
                             (read ? " of " + std::string(table.fields[std::size_t(reader[b])].name)
                                   : " read by no row"));
                SaveBuilder save = SaveBuilder::zeros();
                save.byte_at(record + b, 1);
                // A hero slot inside a wizard's record is read by the hero table's rows.
                const bool read_elsewhere = table.table == GameTable::wizards && b >= HERO_BLOCK_OFFSET &&
                                            b < HERO_BLOCK_OFFSET + HERO_SLOTS_PER_WIZARD * HERO_RECORD_SIZE;
                if (!read && !read_elsewhere) expect_same_tables(*load(save), *zeros);
                // A hero slot has no rule and is never left out.
                if (table.table != GameTable::heroes) {
                    EXPECT_EQ(listed_or_in_use(save, table.table, index), read);
                }
            }
        }
    }
}

TEST(Layout, AUnitWhoseOnlyByteIsTheUnusedOwnerIsEmpty) {
    SaveBuilder save = SaveBuilder::zeros();
    save.byte_at(SaveBuilder::unit_offset(40) + field_offset<UNIT_LAYOUT>("owner"), 0xFF);
    EXPECT_FALSE(listed_or_in_use(save, GameTable::units, 40));
}
}  // namespace
