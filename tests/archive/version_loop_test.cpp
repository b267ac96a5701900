// The loop that follows a game folder: which saves it has read, in what order, and what it has
// said of the others, in a fresh folder through the platform's files. The loop is stopped by its
// own hook once what is looked for came, or after a bounded number of turns.
#include "archive/version_loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace {
void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What the loop asked for, in order: "keep N", "moved_in N", "moved_out N", "deleted N".
struct Record {
    std::vector<std::string> lines;
    bool has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

std::string kind_name(FolderEvent::Kind kind) {
    switch (kind) {
        case FolderEvent::Kind::moved_in:
            return "moved_in";
        case FolderEvent::Kind::moved_out:
            return "moved_out";
        case FolderEvent::Kind::deleted:
            return "deleted";
        default:
            return "other";
    }
}

// Hooks that note what is asked; on each turn, `turn` is called with its number, and the loop
// stops when it answers true or after `most_turns`.
VersionLoop::Hooks noting(Record& record, std::function<bool(int)> turn, int most_turns,
                          std::function<std::optional<std::int64_t>(std::size_t)> retry = nullptr) {
    auto turns = std::make_shared<int>(0);
    return {[&record, retry](std::size_t slot) -> std::optional<std::int64_t> {
                record.lines.push_back("keep " + std::to_string(slot));
                return retry ? retry(slot) : std::nullopt;
            },
            [&record](FolderEvent::Kind kind, std::size_t slot) {
                record.lines.push_back(kind_name(kind) + " " + std::to_string(slot));
            },
            [&record](bool gone) { record.lines.push_back(gone ? "gone" : "back"); },
            [turns, turn, most_turns] { return ++*turns > most_turns || turn(*turns); }};
}

const std::vector<std::string> EVERY_SLOT = {"keep 1", "keep 2", "keep 3", "keep 4", "keep 5",
                                             "keep 6", "keep 7", "keep 8", "keep 9"};
}  // namespace

TEST(VersionLoop, ReadsASaveWithoutNoticesOnceItStoppedChanging) {
    TempDir game;
    TempDir archive_dir;
    const SaveArchive archive(game.path().string(), archive_dir.path().string());
    FollowedFolder folder(game.path().string(), false);
    Record record;
    VersionLoop loop(archive, folder, 10,
                     noting(
                         record,
                         [&](int turn) {
                             if (turn == 1) write_bytes(game / "SAVE2.GAM", "a new version");
                             return record.has("keep 2") && record.lines.size() > EVERY_SLOT.size();
                         },
                         2000));
    loop.look_at_every_slot();
    EXPECT_EQ(record.lines, EVERY_SLOT);
    loop.run();
    std::vector<std::string> expected = EVERY_SLOT;
    expected.push_back("keep 2");
    // Read once, after a look at it found it as the look before, and no other slot.
    EXPECT_EQ(record.lines, expected);
}

TEST(VersionLoop, TriesASaveAgainWhenItsKeeperAsks) {
    TempDir game;
    TempDir archive_dir;
    const SaveArchive archive(game.path().string(), archive_dir.path().string());
    FollowedFolder folder(game.path().string(), false);
    Record record;
    int asked_of_four = 0;
    VersionLoop loop(archive, folder, 10,
                     noting(
                         record, [&](int) { return asked_of_four == 3; }, 2000,
                         [&](std::size_t slot) -> std::optional<std::int64_t> {
                             if (slot != 4) return std::nullopt;
                             ++asked_of_four;
                             return asked_of_four < 3
                                        ? std::optional<std::int64_t>(asked_of_four == 1 ? 0 : 20)
                                        : std::nullopt;
                         }));
    loop.look_at_every_slot();
    loop.run();
    std::vector<std::string> expected = EVERY_SLOT;
    expected.insert(expected.end(), {"keep 4", "keep 4"});
    EXPECT_EQ(record.lines, expected);
}

TEST(VersionLoop, SaysWhatBecameOfASaveAndReadsOnlyNewVersions) {
    TempDir game;
    TempDir archive_dir;
    for (const char* name : {"SAVE3.GAM", "SAVE5.GAM"}) write_bytes(game / name, "an old version");
    const SaveArchive archive(game.path().string(), archive_dir.path().string());
    FollowedFolder folder(game.path().string(), true);
    if (!folder.has_notices()) GTEST_SKIP() << "no notices of changes here";
    Record record;
    VersionLoop loop(archive, folder, 50,
                     noting(
                         record,
                         [&](int turn) {
                             if (turn == 1) {
                                 write_bytes(game / "new.tmp", "a version renamed into place");
                                 std::filesystem::rename(game / "new.tmp", game / "SAVE2.GAM");
                                 std::filesystem::remove(game / "SAVE3.GAM");
                                 std::filesystem::rename(game / "SAVE5.GAM", game / "elsewhere.GAM");
                                 write_bytes(game / "notes.txt", "no save");
                             }
                             return record.has("deleted 3") && record.has("moved_out 5") &&
                                    record.has("keep 2");
                         },
                         200));
    loop.look_at_every_slot();
    loop.run();
    const std::vector<std::string> after(
        record.lines.begin() + static_cast<std::ptrdiff_t>(EVERY_SLOT.size()), record.lines.end());
    // Said in the order they came; a file renamed over a save is said before it is read.
    const std::vector<std::string> expected = {"moved_in 2", "keep 2", "deleted 3", "moved_out 5"};
    EXPECT_EQ(after, expected);
}
