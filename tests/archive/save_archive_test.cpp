// Keeping a saved game's versions: the copies' names, and the step that keeps a save only when it
// is new, in a fresh folder through the platform's files.
#include "archive/save_archive.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace {
void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void set_written(const std::filesystem::path& path, std::chrono::sys_seconds time) {
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(time));
}

using std::chrono::December;
using std::chrono::sys_days;
const std::chrono::sys_seconds TURN_ONE =
    sys_days(std::chrono::year(2026) / December / 24) + std::chrono::hours(21);
}  // namespace

TEST(CopyName, ShowsTheTimeToTheMillisecondAndReadsBack) {
    struct Case {
        std::int64_t ms;
        std::string_view name;
    };
    const Case cases[] = {
        {0, "1970-01-01T00-00-00.000Z-SAVE3.GAM"},
        {1'798'146'192'345, "2026-12-24T21-03-12.345Z-SAVE3.GAM"},
        {4'102'444'799'999, "2099-12-31T23-59-59.999Z-SAVE3.GAM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(copy_name(c.ms, "SAVE3.GAM"), c.name);
        EXPECT_EQ(copy_name_time(c.name, "SAVE3.GAM"), c.ms) << c.name;
    }
    // Names of anything else, or of another slot's copies, are no copies of this slot.
    for (const std::string_view other :
         {"2026-12-24T21-03-12.345Z-SAVE4.GAM", ".2026-12-24T21-03-12.345Z-SAVE3.GAM",
          "2026-13-24T21-03-12.345Z-SAVE3.GAM", "notes.txt", "SAVE3.GAM"})
        EXPECT_FALSE(copy_name_time(other, "SAVE3.GAM")) << other;
}

TEST(SlotOfFileName, KnowsTheNineSlotsOnly) {
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        EXPECT_EQ(slot_of_file_name(slot_file_name(slot)), slot);
    for (const std::string_view other : {"SAVE0.GAM", "SAVE10.GAM", "save3.gam", "SAVE3.GAM.TMP", ""})
        EXPECT_FALSE(slot_of_file_name(other)) << other;
}

TEST(KeepIfChanged, KeepsEachNewContentOnceWholeAndInOrder) {
    TempDir dir;
    const std::string save = (dir / "SAVE3.GAM").string();
    const std::string slot_folder = (dir / "SAVE3").string();
    LastCopy last;
    EXPECT_EQ(keep_if_changed(save, slot_folder, "SAVE3.GAM", last).kind, KeepOutcome::Kind::missing);

    write_bytes(save, "turn one");
    set_written(save, TURN_ONE);
    const KeepOutcome first = keep_if_changed(save, slot_folder, "SAVE3.GAM", last);
    ASSERT_EQ(first.kind, KeepOutcome::Kind::kept);
    EXPECT_EQ(names_in(slot_folder), std::vector<std::string>{"2026-12-24T21-00-00.000Z-SAVE3.GAM"});
    EXPECT_EQ(read_file(first.copy), "turn one");
    // The copy has its save's time.
    EXPECT_EQ(std::filesystem::last_write_time(first.copy), std::filesystem::last_write_time(save));

    // The same content, written again: nothing new.
    write_bytes(save, "turn one");
    EXPECT_EQ(keep_if_changed(save, slot_folder, "SAVE3.GAM", last).kind, KeepOutcome::Kind::unchanged);

    // A new content written with an earlier time (a clock set back) still sorts after.
    write_bytes(save, "turn two");
    set_written(save, TURN_ONE - std::chrono::hours(1));
    ASSERT_EQ(keep_if_changed(save, slot_folder, "SAVE3.GAM", last).kind, KeepOutcome::Kind::kept);
    EXPECT_EQ(names_in(slot_folder), (std::vector<std::string>{"2026-12-24T21-00-00.000Z-SAVE3.GAM",
                                                               "2026-12-24T21-00-00.001Z-SAVE3.GAM"}));

    // What a later run remembers: the newest copy, so that it keeps nothing again.
    LastCopy recalled = recall_last_copy(slot_folder, "SAVE3.GAM");
    ASSERT_TRUE(recalled.known);
    EXPECT_EQ(std::string(recalled.bytes.begin(), recalled.bytes.end()), "turn two");
    EXPECT_EQ(keep_if_changed(save, slot_folder, "SAVE3.GAM", recalled).kind, KeepOutcome::Kind::unchanged);
    EXPECT_FALSE(recall_last_copy((dir / "SAVE4").string(), "SAVE4.GAM").known);
}
