// Loading SAVEn.GAM by its game number from the current directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "loaded_tables.hpp"
#include "temp_dir.hpp"

namespace {
// Runs a test inside a fresh folder and goes back to where it was at the end.
class InTempDir : public ::testing::Test {
protected:
    InTempDir() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.path());
    }
    ~InTempDir() override { std::filesystem::current_path(previous_); }

    TempDir folder_;
    std::filesystem::path previous_;
};

using LoadSavedGame = InTempDir;

TEST_F(LoadSavedGame, AMissingFileLeavesTheTablesAsTheyWere) {
    SaveBuilder().unit(3, {.x = 7}).write(folder_ / "SAVE3.GAM");
    auto tables = std::make_unique<GameTables>();
    tables->units[3] = {.in_use = 1, .x = 9};
    tables->cities[4].in_use = 1;

    load_saved_game(4, *tables);

    EXPECT_EQ(tables->units[3].in_use, 1);
    EXPECT_EQ(tables->units[3].x, 9);
    EXPECT_EQ(tables->cities[4].in_use, 1);
    EXPECT_EQ(tables->units[0].in_use, 0);
}

TEST_F(LoadSavedGame, ReadsTheFileOfItsGameNumber) {
    SaveBuilder().unit(3, {.x = 7}).write(folder_ / "SAVE3.GAM");
    SaveBuilder().unit(3, {.x = 8}).write(folder_ / "SAVE9.GAM");
    auto tables = std::make_unique<GameTables>();

    load_saved_game(9, *tables);

    expect_same_tables(*tables, *load(SaveBuilder().unit(3, {.x = 8})));
}

// Each load reads its own file: the bytes of an earlier, longer file do not show through.
TEST_F(LoadSavedGame, AShortFileAfterALongOneLoadsOnlyItsOwnBytes) {
    SaveBuilder().unit(999, {.x = 7, .flags = 3}).write(folder_ / "SAVE1.GAM");
    const SaveBuilder cut_short;
    const std::size_t length = SaveBuilder::unit_offset(999) + 4;
    cut_short.write(folder_ / "SAVE2.GAM", length);
    auto tables = std::make_unique<GameTables>();

    load_saved_game(1, *tables);
    ASSERT_EQ(tables->units[999].flags, 3);
    load_saved_game(2, *tables);

    EXPECT_EQ(tables->units[999].x, 0);
    EXPECT_EQ(tables->units[999].flags, 0);
    expect_same_tables(*tables, *load(std::span(cut_short.bytes()).first(length)));
}
}  // namespace
