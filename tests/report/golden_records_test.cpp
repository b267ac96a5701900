// The known records' blocks, and the whole report of their game, byte for byte.
#include "golden_records.hpp"

#include <gtest/gtest.h>

#include "section_test_support.hpp"

namespace {
// Renders one record through a writer of its own into a string. The text is returned only after
// finish, since the writer buffers what it is given and hands over the rest there.
std::string record_block(const GoldenRecord& record, const GameTables& tables, LineEnds line_ends) {
    std::string text;
    ReportWriter out(string_sink(text), line_ends);
    write_record(out, record.table, record.index, tables);
    EXPECT_TRUE(out.finish());
    return text;
}
}  // namespace

TEST(GoldenRecords, EachBlockIsWrittenAsKeptWithEitherLineEnd) {
    const auto tables = load(golden_game());
    for (const GoldenRecord* record : GOLDEN_RECORDS) {
        // A record kept without a block has nothing to compare, so it is passed over.
        if (record->block.empty()) continue;
        SCOPED_TRACE(std::string(game_table_name(record->table)) + " " + std::to_string(record->index));
        EXPECT_EQ(record_block(*record, *tables, LineEnds::lf), record->block);
        EXPECT_EQ(record_block(*record, *tables, LineEnds::crlf), with_crlf(record->block));
    }
}
