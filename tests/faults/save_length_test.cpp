// Saved games cut short or running on past the tables: a short file dumps as if it went on with
// zero bytes, and nothing after the tables changes the dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app/console_texts.hpp"
#include "fault_run.hpp"
#include "sample_saves.hpp"

namespace {
using Save = SaveBuilder;

// The place where two reports part, or nothing when they are the same; a whole report would be
// too long to read in a failure message.
std::string where_they_differ(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    if (at == a.size() && at == b.size()) return "";
    return "reports of " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           " bytes differ from byte " + std::to_string(at) + ": \"" + a.substr(at, 40) + "\" / \"" +
           b.substr(at, 40) + "\"";
}

// Every table boundary, the first byte after it, and places inside records: within a name,
// between the two bytes of a word or the four of the skill points, within a hero block, in the
// records that lie above 16-bit offsets, and around the last byte read.
std::vector<std::size_t> cut_lengths() {
    const std::vector<std::size_t> boundaries = {0,
                                                 Save::wizard_offset(0),
                                                 Save::wizard_offset(1),
                                                 Save::wizard_offset(4),
                                                 Save::wizard_offset(5),
                                                 Save::hero_offset(0, 0),
                                                 Save::hero_offset(3, 5),
                                                 Save::hero_offset(4, 5) + 28,
                                                 Save::item_offset(0),
                                                 Save::item_offset(84),
                                                 Save::item_offset(138),
                                                 Save::city_offset(0),
                                                 Save::city_offset(99),
                                                 Save::city_offset(100),
                                                 Save::unit_offset(0),
                                                 Save::unit_offset(583),
                                                 Save::unit_offset(999)};
    std::vector<std::size_t> lengths;
    for (const std::size_t boundary : boundaries) {
        lengths.push_back(boundary);
        lengths.push_back(boundary + 1);
    }
    const std::vector<std::size_t> inside = {
        Save::wizard_offset(2) + 11,  Save::wizard_offset(3) + 607, Save::wizard_offset(3) + 609,
        Save::wizard_offset(4) + 855, Save::hero_offset(1, 2) + 9,  Save::hero_offset(2, 4) + 21,
        Save::item_offset(84) + 17,   Save::item_offset(137) + 30,  Save::city_offset(50) + 40,
        Save::city_offset(99) + 92,   Save::unit_offset(999) + 19,  Save::unit_offset(999) + 27,
        Save::unit_offset(999) + 28};
    lengths.insert(lengths.end(), inside.begin(), inside.end());
    // Some tables meet: the item table ends where the city table begins.
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

class CutSave : public testing::TestWithParam<std::size_t> {};

TEST_P(CutSave, DumpsAsIfTheMissingBytesWereZero) {
    const std::string whole = as_text(full_game().bytes());
    const std::string cut = whole.substr(0, GetParam());
    std::string padded = cut;
    padded.resize(whole.size(), '\0');

    const FaultRun short_run = dump_save(cut);
    const FaultRun padded_run = dump_save(padded);
    EXPECT_EQ(short_run.run.exit_status, 0);
    EXPECT_TRUE(short_run.run.out.ends_with(DONE)) << short_run.run.out;
    EXPECT_EQ(short_run.run.out, padded_run.run.out);
    EXPECT_EQ(where_they_differ(short_run.report, padded_run.report), "");
}

INSTANTIATE_TEST_SUITE_P(Lengths, CutSave, testing::ValuesIn(cut_lengths()),
                         [](const testing::TestParamInfo<std::size_t>& test) {
                             return "bytes_" + std::to_string(test.param);
                         });

TEST(LongSave, BytesAfterTheTablesChangeNothing) {
    const std::string whole = as_text(full_game().bytes());
    const FaultRun exact = dump_save(whole);
    ASSERT_EQ(exact.run.exit_status, 0);
    for (const std::size_t extra : {std::size_t{1}, std::size_t{1224}, std::size_t{4} << 20}) {
        const FaultRun longer = dump_save(whole + std::string(extra, '\xFF'));
        EXPECT_EQ(longer.run.exit_status, 0) << extra << " bytes more";
        EXPECT_EQ(longer.run.out, exact.run.out) << extra << " bytes more";
        EXPECT_EQ(where_they_differ(longer.report, exact.report), "") << extra << " bytes more";
    }
}

// Every spellbook word reads 0xFFFF, so the five wizards are in use; every other record fails
// its rule on its first field, and no hero slot is filled.
TEST(AllOnesSave, DumpsTheFiveWizardsAndNothingElse) {
    const FaultRun ones = dump_save(std::string(Save::file_size, '\xFF'));
    EXPECT_EQ(ones.run.exit_status, 0);
    EXPECT_EQ(ones.run.out, BANNER + dump_progress(1, 5) + DONE);

    const std::string name_line = "\r\nName:              " + std::string(20, '\xFF') + "\r\n";
    std::size_t names = 0;
    for (std::size_t at = ones.report.find(name_line); at != std::string::npos;
         at = ones.report.find(name_line, at + 1))
        ++names;
    EXPECT_EQ(names, 5U) << "a name of 20 bytes with no zero byte is written whole";
    EXPECT_TRUE(ones.report.starts_with("Wizards\r\n-------\r\n\r\nName:"));
    EXPECT_TRUE(
        ones.report.ends_with("\r\n\r\nItems In The Game\r\n-----------------\r\n"
                              "\r\nCities\r\n------\r\n\r\nUnits\r\n-----\r\n"));
}
}  // namespace
