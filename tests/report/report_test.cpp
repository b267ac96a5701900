// The whole report of a saved game with records in every table, in memory.
#include <gtest/gtest.h>

#include "golden_records.hpp"
#include "sample_saves.hpp"
#include "section_test_support.hpp"

TEST(Report, WholeGameInFull) {
    const Rendered out = render_report(*load(golden_game()));
    EXPECT_EQ(out.report, "Wizards\n-------\n" + VEYRA_GOLDEN.block +
                              "\nItems In The Game\n-----------------\n" + STORM_EDGE_GOLDEN.block +
                              "\nCities\n------\n" + TARN_HOLLOW_GOLDEN.block + "\nUnits\n-----\n" +
                              THE_SAGE_GOLDEN.block + SWORDSMEN_GOLDEN.block);
    EXPECT_EQ(out.console, "\n Writing Wizards.\n Writing Items.\n Writing Cities.\n Writing Units..");
}

// The demo's game: every record it holds is kept, and every code in it has a word of its own.
TEST(Report, SampleGameKeepsEveryRecordAndNamesEveryCode) {
    // The counts below belong to the sample game: 4 wizards, 16 items, 13 cities and 51 units. A
    // record added to it or dropped by the loader changes the number of dots.
    const Rendered out = render_report(*load(sample_game()));
    EXPECT_EQ(out.console, "\n Writing Wizards" + std::string(4, '.') + "\n Writing Items" +
                               std::string(16, '.') + "\n Writing Cities" + std::string(13, '.') +
                               "\n Writing Units" + std::string(51, '.'));
    // The report prints Error where a code has no name, so a single unknown code anywhere makes
    // this fail. A record whose own name contained that word would do so too.
    EXPECT_EQ(out.report.find("Error"), std::string::npos);
}
