// Every field the loader reads is written by its kind's description: a row added to a record's
// layout, with its member, but with no line in the description, is a field that no output shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "json/game_json.hpp"
#include "json/json_output.hpp"
#include "report/report_writer.hpp"
#include "savegame/loader.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
// Stores `value` in every entry of `field` of the record at `at`: in each byte of a text or a byte
// field, as a little-endian number in a wider one.
void store(std::vector<std::uint8_t>& bytes, std::uint32_t at, const FieldLayout& field, std::uint8_t value) {
    for (std::uint32_t entry = 0; entry < field.count; ++entry) {
        const std::uint32_t start = at + field.offset + entry * field.stride;
        const bool one_number = field.type != FieldType::text && field.size > 1;
        for (std::uint32_t b = 0; b < field.size; ++b) bytes[start + b] = one_number && b > 0 ? 0 : value;
    }
}

std::string record_json(std::span<const std::uint8_t> bytes, GameTable table, std::size_t index) {
    auto tables = std::make_unique<GameTables>();
    load_game_tables(bytes, *tables);
    std::string text;
    ReportWriter out(string_sink(text), LineEnds::lf);
    {
        JsonOutput json(out, JsonOutput::Layout::compact);
        write_json_record(json, table, index, *tables);
        json.end_text();
        json.flush();
    }
    EXPECT_TRUE(out.finish());
    return text;
}

// Each record kind's record 1 with every field the layout reads holding 1; then, a row at a
// time, that row's field holding 2: the record's JSON must change, or its description does not
// read the row. Record 1 of every table, so that the hero's links (unit 1, item 1) lead to records
// of their own that hold the same values.
TEST(EveryFieldWritten, EveryRowOfEveryLayoutChangesItsRecordsJson) {
    std::vector<std::uint8_t> ones(SAVED_GAME_BYTES, 0);
    for (const TableLayout& table : TABLE_LAYOUTS)
        for (std::size_t index = 0; index < table.count; ++index)
            for (const FieldLayout& field : table.fields) store(ones, table.record_offset(index), field, 1);

    for (const TableLayout& table : TABLE_LAYOUTS) {
        const std::uint32_t at = table.record_offset(1);
        const std::string all_ones = record_json(ones, table.table, 1);
        ASSERT_NE(all_ones.find("\"index\":1"), std::string::npos) << all_ones;
        for (const FieldLayout& field : table.fields) {
            std::vector<std::uint8_t> changed = ones;
            store(changed, at, field, 2);
            EXPECT_NE(record_json(changed, table.table, 1), all_ones)
                << table.name() << "." << field.name << " (offset " << field.offset
                << ") is read by the loader but written by no line of its description";
        }
    }
}
}  // namespace
