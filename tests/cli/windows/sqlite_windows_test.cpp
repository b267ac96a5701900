// quillmark sqlite on Windows, through the real quillmark.exe: the database by every way a
// Windows user writes its path, and a database that is one of the saves by another name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_quillmark_exe.hpp"
#include "sample_saves.hpp"

namespace {
namespace fs = std::filesystem;

constexpr DWORD WRONG_USAGE = 2;
// The length is given because a view made from the literal alone would end at its zero byte, with
// 15 characters; the header compared here is 16 bytes, the zero included.
constexpr std::string_view DATABASE_START{"SQLite format 3\0", 16};

// Going through char8_t makes the path read the bytes as UTF-8. On Windows a path made from a
// plain std::string is read in the active code page, which would spoil the Cyrillic name.
fs::path path_of(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string utf8_of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}
std::string backslashed(const fs::path& path) { return utf8_of(path.lexically_normal().make_preferred()); }

class SqliteExe : public testing::Test {
protected:
    // Makes the reference database through a plain relative path. The ASSERTs end a test here if
    // that run failed, so that no later database is compared with an empty or broken one.
    void SetUp() override {
        fs::create_directory(dir / "saves");
        sample_game().write(dir / "saves" / "SAVE1.GAM");
        const ExeRun run = run_quillmark_exe(dir.path(), {"sqlite", "-o", "plain.db", "saves\\SAVE1.GAM"});
        ASSERT_EQ(run.exit_status, 0) << run.err;
        expected_database = read_file(dir / "plain.db");
        ASSERT_TRUE(expected_database.starts_with(DATABASE_START));
    }

    TempDir dir;
    std::string expected_database;
};

// The same saves, given by the same name, make the same bytes wherever the database is.
TEST_F(SqliteExe, WritesTheDatabaseByEveryWayOfWritingItsPath) {
    fs::create_directory(dir / "out");
    const struct {
        const char* way;
        std::string path;
        fs::path written;
    } cases[] = {
        {"backslashes", "out\\back.db", dir / "out" / "back.db"},
        {"steps back and forth", ".\\saves\\..\\out\\steps.db", dir / "out" / "steps.db"},
        {"drive letter", backslashed(dir / "drive.db"), dir / "drive.db"},
        {"drive letter, forward slashes", utf8_of(fs::path(dir / "forward.db").generic_u8string()),
         dir / "forward.db"},
        {"a name in Cyrillic", "out\\Сохранения.db", dir / "out" / path_of("Сохранения.db")},
    };
    // The save is spelled just as in SetUp, and only the path after -o varies, so a difference in
    // the bytes can come only from how that path was handled.
    for (const auto& c : cases) {
        const ExeRun run = run_quillmark_exe(dir.path(), {"sqlite", "-o", c.path, "saves\\SAVE1.GAM"});
        EXPECT_EQ(run.exit_status, 0) << c.way << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.way;
        EXPECT_EQ(read_file(c.written), expected_database) << c.way;
    }
}

// The save is read as saves/SAVE1.GAM, while the database names differ from it in case, in
// slashes, in steps through a parent folder or in being absolute. Comparing the spellings would
// miss them all; the two names have to be resolved to the same file.
TEST_F(SqliteExe, RefusesADatabaseThatIsOneOfTheSavesByAnyName) {
    const std::string save = read_file(dir / "saves" / "SAVE1.GAM");
    for (const std::string& database :
         {std::string("SAVES\\save1.gam"), std::string(".\\saves\\..\\saves\\SAVE1.GAM"),
          backslashed(dir / "saves" / "SAVE1.GAM")}) {
        const ExeRun run = run_quillmark_exe(dir.path(), {"sqlite", "-o", database, "saves/SAVE1.GAM"});
        EXPECT_EQ(run.exit_status, WRONG_USAGE) << database;
        EXPECT_EQ(run.err,
                  "quillmark: " + database + ": is also one of the files read; it would be changed\n")
            << database;
        // Status and message alone would not show that the refusal came before the file was opened
        // for writing, which could already have emptied it.
        EXPECT_EQ(read_file(dir / "saves" / "SAVE1.GAM"), save) << database;
    }
}
}  // namespace
