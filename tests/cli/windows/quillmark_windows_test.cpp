// What only Windows has, through the real quillmark.exe: paths with backslashes, drive letters,
// names in any script and paths past MAX_PATH, standard streams as bytes, and outputs that
// Windows itself keeps from being written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run_quillmark_exe.hpp"
#include "sample_saves.hpp"

namespace {
namespace fs = std::filesystem;

// Names are UTF-8 in the arguments and in what quillmark writes, whatever the code page.
constexpr const char* CYRILLIC_SAVE = "Сохранение.GAM";
constexpr const char* CYRILLIC_OUTPUT = "Отчёт.txt";
constexpr const char* IS_AN_INPUT = "is also one of the files read; it would be changed\n";
constexpr DWORD FAILED = 1;
constexpr DWORD WRONG_USAGE = 2;

fs::path path_of(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string utf8_of(const std::u8string& text) { return {text.begin(), text.end()}; }
std::string utf8_of(const fs::path& path) { return utf8_of(path.u8string()); }
std::string backslashed(const fs::path& path) { return utf8_of(path.lexically_normal().make_preferred()); }

// A folder deep enough that a saved game in it has a full path longer than MAX_PATH.
fs::path long_folder(const TempDir& dir) {
    fs::path folder = dir.path();
    while (folder.native().size() < MAX_PATH + 20) folder /= std::string(40, 'f');
    return folder;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(utf8_of(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

class QuillmarkExe : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(dir / "saves");
        sample_game().write(dir / "saves" / "SAVE1.GAM");
        expected_report = run_quillmark_exe(dir.path(), {"report", "saves/SAVE1.GAM"}).out;
        ASSERT_FALSE(expected_report.empty());
    }

    TempDir dir;
    std::string expected_report;
};

TEST_F(QuillmarkExe, ReadsASavedGameByEveryWayOfWritingItsPath) {
    fs::copy_file(dir / "saves" / "SAVE1.GAM", dir / "saves" / path_of(CYRILLIC_SAVE));
    const fs::path deep = long_folder(dir);
    fs::create_directories(deep);
    fs::copy_file(dir / "saves" / "SAVE1.GAM", deep / "SAVE1.GAM");
    const fs::path absolute = dir / "saves" / "SAVE1.GAM";
    const struct {
        const char* way;
        std::string path;
    } cases[] = {
        {"backslashes", "saves\\SAVE1.GAM"},
        {"steps back and forth", ".\\saves\\..\\saves\\SAVE1.GAM"},
        {"other letter case", "SAVES\\save1.gam"},
        {"drive letter", backslashed(absolute)},
        {"drive letter, forward slashes", utf8_of(absolute.generic_u8string())},
        {"a name in Cyrillic", std::string("saves\\") + CYRILLIC_SAVE},
        {"longer than MAX_PATH", backslashed(deep / "SAVE1.GAM")},
    };
    for (const auto& c : cases) {
        const ExeRun run = run_quillmark_exe(dir.path(), {"report", c.path});
        EXPECT_EQ(run.exit_status, 0) << c.way << ": " << run.err;
        EXPECT_EQ(run.out, expected_report) << c.way;
        EXPECT_EQ(run.err, "") << c.way;
    }
}

TEST_F(QuillmarkExe, NamesAFileInUtf8AsItWasTyped) {
    fs::copy_file(dir / "saves" / "SAVE1.GAM", dir.path() / path_of(CYRILLIC_SAVE));
    const ExeRun json = run_quillmark_exe(dir.path(), {"json", CYRILLIC_SAVE});
    EXPECT_NE(json.out.find(std::string("\"file\": \"") + CYRILLIC_SAVE + "\""), std::string::npos)
        << json.out;

    const std::string missing = std::string("нет_") + CYRILLIC_SAVE;
    const ExeRun failed = run_quillmark_exe(dir.path(), {"report", missing});
    EXPECT_EQ(failed.exit_status, FAILED);
    EXPECT_TRUE(failed.err.starts_with("quillmark: " + missing + ": ")) << failed.err;
}

TEST_F(QuillmarkExe, WritesAnOutputByEveryWayOfWritingItsPath) {
    const fs::path deep = long_folder(dir);
    fs::create_directories(deep);
    const struct {
        const char* way;
        std::string path;
        fs::path written;
    } cases[] = {
        {"backslashes", "saves\\out.txt", dir / "saves" / "out.txt"},
        {"a name in Cyrillic", CYRILLIC_OUTPUT, dir.path() / path_of(CYRILLIC_OUTPUT)},
        {"drive letter", backslashed(dir / "drive.txt"), dir / "drive.txt"},
        {"longer than MAX_PATH", backslashed(deep / "out.txt"), deep / "out.txt"},
    };
    for (const auto& c : cases) {
        const ExeRun run = run_quillmark_exe(dir.path(), {"report", "-o", c.path, "saves\\SAVE1.GAM"});
        EXPECT_EQ(run.exit_status, 0) << c.way << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.way;
        EXPECT_EQ(read_file(c.written), expected_report) << c.way;
    }
}

TEST_F(QuillmarkExe, StandardStreamsAreBytesNeverText) {
    // Past the tables, bytes that text mode would change: CR LF, and Ctrl-Z, its end of file.
    const std::string tail = "\r\n\x1a\r\n\x1a";
    std::string game = read_file(dir / "saves" / "SAVE1.GAM");
    write_file(dir / "game", game + tail);
    const ExeRun from_input =
        run_quillmark_exe(dir.path(), {"json", "--lines", "-"}, {.input = dir / "game"});
    const ExeRun from_file = run_quillmark_exe(dir.path(), {"json", "--lines", "game"});
    EXPECT_NE(from_input.out.find("\"bytes\":" + std::to_string(game.size() + tail.size())),
              std::string::npos)
        << from_input.out;
    EXPECT_EQ(from_input.out.substr(from_input.out.find(",\"bytes\"")),
              from_file.out.substr(from_file.out.find(",\"bytes\"")));

    // LF line ends unless CR LF is asked for, and then each line has exactly one CR.
    EXPECT_EQ(std::count(expected_report.begin(), expected_report.end(), '\r'), 0);
    const std::string crlf = run_quillmark_exe(dir.path(), {"report", "--crlf", "saves\\SAVE1.GAM"}).out;
    std::string lf = crlf;
    std::erase(lf, '\r');
    EXPECT_EQ(lf, expected_report);
    EXPECT_EQ(std::count(crlf.begin(), crlf.end(), '\r'), std::count(crlf.begin(), crlf.end(), '\n'));
}

TEST_F(QuillmarkExe, AnOutputWindowsKeepsFromBeingWrittenIsLeftAsItWas) {
    const std::string earlier = "an earlier report\r\n";
    const fs::path read_only = dir / "read-only.txt", held = dir / "held.txt";
    write_file(read_only, earlier);
    fs::permissions(read_only, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    write_file(held, earlier);
    // Held open by another program that lets others read it only, as an editor or a spreadsheet may.
    const HANDLE holder = ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    fs::create_directory(dir / "folder.txt");
    const std::vector<std::string> before = names_in(dir.path());

    for (const char* name : {"read-only.txt", "held.txt", "folder.txt"}) {
        const ExeRun run = run_quillmark_exe(dir.path(), {"report", "-o", name, "saves\\SAVE1.GAM"});
        EXPECT_EQ(run.exit_status, FAILED) << name;
        EXPECT_TRUE(run.err.starts_with(std::string("quillmark: ") + name + ": ")) << name << ": " << run.err;
        EXPECT_EQ(names_in(dir.path()), before) << name << ": nothing is left beside it";
    }
    ::CloseHandle(holder);
    EXPECT_EQ(read_file(held), earlier);
    fs::permissions(read_only, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(read_file(read_only), earlier);
}

TEST_F(QuillmarkExe, AnOutputIsReplacedWholeByANewFileNeverWrittenThroughALink) {
    const std::string earlier = "an earlier report\r\n";
    write_file(dir / "other.txt", earlier);
    ASSERT_NE(::CreateHardLinkW((dir / "linked.txt").c_str(), (dir / "other.txt").c_str(), nullptr), 0);
    write_file(dir / "hidden.txt", earlier);
    ASSERT_NE(::SetFileAttributesW((dir / "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN), 0);
    const std::vector<std::string> before = names_in(dir.path());

    for (const char* name : {"linked.txt", "hidden.txt", "new.txt"}) {
        const ExeRun run = run_quillmark_exe(dir.path(), {"report", "-o", name, "saves\\SAVE1.GAM"});
        EXPECT_EQ(run.exit_status, 0) << name << ": " << run.err;
        EXPECT_EQ(read_file(dir / name), expected_report) << name;
    }
    EXPECT_EQ(read_file(dir / "other.txt"), earlier) << "the file the link shared is not written";
    EXPECT_NE(::GetFileAttributesW((dir / "hidden.txt").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0U)
        << "a hidden file stays hidden";
    std::vector<std::string> after = before;
    after.push_back("new.txt");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(names_in(dir.path()), after) << "no new file is left beside them";

    // A device is written as it is, as /dev/null is on other systems.
    const ExeRun to_device = run_quillmark_exe(dir.path(), {"report", "-o", "NUL", "saves\\SAVE1.GAM"});
    EXPECT_EQ(to_device.exit_status, 0) << to_device.err;
    EXPECT_EQ(names_in(dir.path()), after);
}

TEST_F(QuillmarkExe, AnOutputThatIsAnInputByAnyOtherNameIsRefused) {
    const fs::path game = dir / "saves" / "SAVE1.GAM";
    ASSERT_NE(::CreateHardLinkW((dir / "linked.gam").c_str(), game.c_str(), nullptr), 0);
    const std::string bytes = read_file(game);
    for (const std::string& output : {std::string("SAVES\\save1.GAM"), std::string(".\\saves\\SAVE1.GAM"),
                                      backslashed(game), std::string("linked.gam")}) {
        const ExeRun run = run_quillmark_exe(dir.path(), {"json", "-o", output, "saves/SAVE1.GAM"});
        EXPECT_EQ(run.exit_status, WRONG_USAGE) << output;
        EXPECT_EQ(run.err, "quillmark: " + output + ": " + IS_AN_INPUT) << output;
    }
    // Standard output appended to the saved game it reads, as a shell's >> does.
    const ExeRun appended = run_quillmark_exe(dir.path(), {"report", "linked.gam"}, {.output = game});
    EXPECT_EQ(appended.exit_status, WRONG_USAGE);
    EXPECT_EQ(appended.err, std::string("quillmark: standard output: ") + IS_AN_INPUT);
    EXPECT_EQ(read_file(game), bytes);
}
// Waits until the test holds, for a watch that acts on its own time.
template <typename Test>
bool comes_true(Test test) {
    constexpr int LOOKS = 200;
    for (int look = 0; look < LOOKS; ++look, ::Sleep(50))
        if (test()) return true;
    return false;
}

TEST_F(QuillmarkExe, WatchKeepsASaveOnceItsWriterIsDoneWithIt) {
    fs::create_directory(dir / "game");
    StartedExe watch(dir.path(), {"watch", "game", "archive"});
    ASSERT_TRUE(comes_true([&] { return watch.err().find("watching") != std::string::npos; })) << watch.err();
    const std::string game = read_file(dir / "saves" / "SAVE1.GAM");
    // The copies kept: a hidden name is a copy still being made, renamed into place once whole.
    const auto copies = [&] {
        std::vector<std::string> contents;
        if (fs::is_directory(dir / "archive" / "SAVE3"))
            for (const std::string& name : names_in(dir / "archive" / "SAVE3"))
                if (!name.starts_with('.')) contents.push_back(read_file(dir / "archive" / "SAVE3" / name));
        return contents;
    };

    // As a game writes a save: in pieces, a while apart, the file open for writing all along and
    // each piece still for longer than a look at it takes.
    const HANDLE save = ::CreateFileW((dir / "game" / "SAVE3.GAM").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(save, INVALID_HANDLE_VALUE);
    constexpr std::size_t PIECES = 3;
    for (std::size_t piece = 0; piece < PIECES; ++piece) {
        const std::size_t from = game.size() * piece / PIECES, to = game.size() * (piece + 1) / PIECES;
        DWORD written = 0;
        ::WriteFile(save, game.data() + from, static_cast<DWORD>(to - from), &written, nullptr);
        ::FlushFileBuffers(save);
        ::Sleep(700);
    }
    EXPECT_TRUE(copies().empty()) << "nothing is kept while the save is being written";
    ::CloseHandle(save);
    ASSERT_TRUE(comes_true([&] { return !copies().empty(); })) << watch.err();
    EXPECT_EQ(copies(), std::vector<std::string>{game});

    // The next turn's save, written beside and renamed over it; the rename waits while the
    // watch has the save open for reading, as Windows has it wait.
    const std::string next = game.substr(0, game.size() / 2);
    write_file(dir / "game" / "SAVE3.TMP", next);
    ASSERT_TRUE(comes_true([&] {
        return ::MoveFileExW((dir / "game" / "SAVE3.TMP").c_str(), (dir / "game" / "SAVE3.GAM").c_str(),
                             MOVEFILE_REPLACE_EXISTING) != 0;
    })) << ::GetLastError();
    ASSERT_TRUE(comes_true([&] { return copies().size() == 2; })) << watch.err();
    EXPECT_EQ(copies(), (std::vector<std::string>{game, next}));
}

// What watch and serve refuse on Windows too: an archive in the game folder's tree, a file far
// longer than a saved game (by its length, never read), and a save a program holds open for
// writing.
TEST_F(QuillmarkExe, WatchAndServeRefuseWhatIsNoWholeSave) {
    fs::create_directories(dir / "game" / "sub");
    const struct {
        std::vector<std::string> arguments;
    } inside[] = {
        {{"watch", "--once", "game", "game\\sub\\arc"}},
        {{"watch", "--once", "game", "GAME\\."}},
        {{"serve", "--port", "0", "--archive", "game\\sub", "game"}},
    };
    for (const auto& c : inside) {
        const ExeRun run = run_quillmark_exe(dir.path(), c.arguments);
        EXPECT_EQ(run.exit_status, WRONG_USAGE) << c.arguments.back();
        EXPECT_NE(run.err.find(": is in the game folder, which is never written\n"), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(names_in(dir / "game" / "sub"), std::vector<std::string>{});

    write_file(dir / "game" / "SAVE1.GAM", "");
    fs::resize_file(dir / "game" / "SAVE1.GAM", std::uintmax_t{2} << 30);
    const ExeRun huge = run_quillmark_exe(dir.path(), {"watch", "--once", "game", "archive"});
    EXPECT_EQ(huge.exit_status, FAILED);
    EXPECT_NE(huge.err.find("SAVE1.GAM: longer than 16 MiB, not kept\n"), std::string::npos) << huge.err;
    fs::remove(dir / "game" / "SAVE1.GAM");

    const HANDLE save = ::CreateFileW((dir / "game" / "SAVE2.GAM").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(save, INVALID_HANDLE_VALUE);
    const std::string game = read_file(dir / "saves" / "SAVE1.GAM");
    DWORD written = 0;
    ::WriteFile(save, game.data(), static_cast<DWORD>(game.size()), &written, nullptr);
    const ExeRun held =
        run_quillmark_exe(dir.path(), {"watch", "--once", "--settle", "0.2", "game", "archive"});
    ::CloseHandle(save);
    EXPECT_EQ(held.exit_status, FAILED);
    EXPECT_NE(held.err.find("SAVE2.GAM: still being written, not kept\n"), std::string::npos) << held.err;
    EXPECT_FALSE(fs::exists(dir / "archive" / "SAVE2"));
    // Once closed, it is kept.
    const ExeRun closed = run_quillmark_exe(dir.path(), {"watch", "--once", "game", "archive"});
    EXPECT_EQ(closed.exit_status, 0) << closed.err;
    EXPECT_EQ(names_in(dir / "archive"), std::vector<std::string>{"SAVE2"});
}
}  // namespace
