// The known records' JSON, byte for byte, each as the json command writes it in its table's array.
#include <gtest/gtest.h>

#include <string>

#include "json/game_json.hpp"
#include "json/json_output.hpp"
#include "report/golden_records.hpp"
#include "report/report_writer.hpp"
#include "savegame/loaded_tables.hpp"

TEST(GoldenRecords, EachRecordsJson) {
    const auto tables = load(golden_game());
    for (const GoldenRecord* record : GOLDEN_RECORDS) {
        SCOPED_TRACE(std::string(game_table_name(record->table)) + " " + std::to_string(record->index));
        std::string text;
        ReportWriter out(string_sink(text), LineEnds::lf);
        JsonOutput json(out, JsonOutput::Layout::pretty);
        write_json_record(json, record->table, record->index, *tables);
        json.end_text();
        json.flush();
        EXPECT_TRUE(out.finish());
        EXPECT_EQ(text, record->json);
    }
}
