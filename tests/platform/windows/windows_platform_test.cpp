// The Windows platform layer: binary files, a report replaced in one call, keys from redirected input,
// console text gathered and written with CR LF, and UTF-8 paths and text for the wide API.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/console.hpp"
#include "platform/files.hpp"
#include "platform/keyboard.hpp"
#include "platform/windows/wide_text.hpp"
#include "temp_dir.hpp"

namespace {
std::string name_in(const TempDir& dir, const std::string& name) { return (dir / name).string(); }

// Points a standard descriptor (and its Windows handle) at a file while it lives.
class RedirectedDescriptor {
public:
    RedirectedDescriptor(int descriptor, DWORD handle_id, const std::string& file, int flags)
        : descriptor_(descriptor),
          handle_id_(handle_id),
          saved_(::_dup(descriptor)),
          saved_handle_(::GetStdHandle(handle_id)) {
        std::fflush(stdout);
        const int opened = ::_open(file.c_str(), flags, _S_IREAD | _S_IWRITE);
        EXPECT_GE(opened, 0) << file;
        ::_dup2(opened, descriptor_);
        ::_close(opened);
        ::SetStdHandle(handle_id_, reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor_)));
    }
    ~RedirectedDescriptor() {
        ::_dup2(saved_, descriptor_);
        ::_close(saved_);
        ::SetStdHandle(handle_id_, saved_handle_);
    }
    RedirectedDescriptor(const RedirectedDescriptor&) = delete;
    RedirectedDescriptor& operator=(const RedirectedDescriptor&) = delete;

private:
    int descriptor_;
    DWORD handle_id_;
    int saved_;
    HANDLE saved_handle_;
};

TEST(WindowsFiles, ReplacementIsWrittenByteForByteAndTakesTheReportsPlaceWhenComplete) {
    TempDir dir;
    const std::string report = name_in(dir, "SAVE1.DMP");
    write_file(report, "left over from an earlier dump\n");

    auto file = create_replacement(report.c_str());
    ASSERT_TRUE(file);
    for (const char* piece : {"Wizards\n-------\n", "Name:\tA\r\n\n"}) EXPECT_TRUE(write_to(*file, piece));
    EXPECT_EQ(read_file(report), "left over from an earlier dump\n")
        << "the earlier report stays until the end";
    EXPECT_TRUE(put_in_place(*file));
    // Binary mode: the report writer makes the CR LF, the C runtime adds nothing of its own.
    EXPECT_EQ(read_file(report), "Wizards\n-------\nName:\tA\r\n\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no new file is left";
}

TEST(WindowsFiles, DiscardedReplacementLeavesTheEarlierReport) {
    TempDir dir;
    const std::string report = name_in(dir, "SAVE2.DMP");
    write_file(report, "earlier");
    auto file = create_replacement(report.c_str());
    ASSERT_TRUE(file);
    EXPECT_TRUE(write_to(*file, "partial"));
    discard(*file);
    EXPECT_EQ(read_file(report), "earlier");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WindowsFiles, ReadOnlyReportOrAFolderIsNotReplaced) {
    TempDir dir;
    const std::string report = name_in(dir, "SAVE3.DMP");
    write_file(report, "kept");
    std::filesystem::permissions(report, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(create_replacement(report.c_str()));
    std::filesystem::create_directory(dir / "SAVE4.DMP");
    EXPECT_FALSE(create_replacement(name_in(dir, "SAVE4.DMP").c_str()));
    std::filesystem::permissions(report, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(read_file(report), "kept");
}

TEST(WindowsFiles, SavedGameIsReadByteForByte) {
    TempDir dir;
    const std::string game = name_in(dir, "SAVE3.GAM");
    // CR LF, Ctrl-Z and NUL would all be changed or end the read in text mode.
    const std::string bytes("\r\n\x1a\n\0tail", 9);
    write_file(game, bytes);

    std::array<std::uint8_t, 16> whole{};
    EXPECT_EQ(read_regular_file(game.c_str(), whole), bytes.size());
    EXPECT_EQ(std::string(whole.begin(), whole.begin() + bytes.size()), bytes);

    std::array<std::uint8_t, 3> start{};
    EXPECT_EQ(read_regular_file(game.c_str(), start), start.size());
    EXPECT_EQ(std::string(start.begin(), start.end()), bytes.substr(0, 3));

    EXPECT_FALSE(read_regular_file(name_in(dir, "SAVE4.GAM").c_str(), whole));
}

TEST(WindowsFiles, OnlyRegularFilesAreRead) {
    TempDir dir;
    write_file(dir / "SAVE1.GAM", "x");
    std::filesystem::create_directory(dir / "SAVE2.GAM");
    const struct {
        std::string name;
        bool readable;
    } cases[] = {
        {name_in(dir, "SAVE1.GAM"), true},
        {name_in(dir, "SAVE2.GAM"), false},  // a directory
        {name_in(dir, "SAVE3.GAM"), false},  // missing
        {"NUL", false},                      // a device
    };
    std::array<std::uint8_t, 4> bytes{};
    for (const auto& c : cases)
        EXPECT_EQ(read_regular_file(c.name.c_str(), bytes).has_value(), c.readable) << c.name;
}

TEST(WindowsKeyboard, RedirectedInputIsReadByteForByteUntilItEnds) {
    TempDir dir;
    const std::string keys = name_in(dir, "keys");
    // An escape sequence, then bytes that text mode would drop or take for the end of input;
    // standard input starts in text mode, as an inherited descriptor does.
    write_file(keys,
               "\x1b[A7\r\n\x1a"
               "2");
    RedirectedDescriptor input(0, STD_INPUT_HANDLE, keys, _O_RDONLY | _O_TEXT);

    KeyboardSession keyboard;
    std::string seen;
    for (Key key = keyboard.read_key(); key.kind != KeyKind::end_of_input; key = keyboard.read_key())
        seen += key.kind == KeyKind::character ? std::string(1, key.character) : std::string("<ignored>");
    EXPECT_EQ(seen,
              "<ignored>7\r\n\x1a"
              "2");
}

TEST(WindowsConsole, TextIsGatheredUntilFlushedAndGoesOutWithCrLf) {
    // Whether standard output is a console is settled once, at the first console text.
    DWORD mode = 0;
    if (::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0)
        GTEST_SKIP() << "standard output is a console, so nothing is gathered";
    TempDir dir;
    const std::string log = name_in(dir, "console");
    std::string before_flush;
    {
        // In text mode, as a redirected standard output starts.
        RedirectedDescriptor output(1, STD_OUTPUT_HANDLE, log, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT);
        console_write("\n Writing Units");
        console_write("..\n");
        before_flush = read_file(log);
        console_flush();
    }
    EXPECT_EQ(before_flush, "");
    EXPECT_EQ(read_file(log), "\r\n Writing Units..\r\n");
}
TEST(WindowsWideText, PathsPastTheOldLimitAreGivenInFullWithTheLongPathPrefix) {
    const std::string folder = "C:\\saves\\";
    const struct {
        std::string path;
        std::wstring expected;
    } cases[] = {
        {folder + "SAVE1.GAM", L"C:\\saves\\SAVE1.GAM"},
        {"NUL", L"NUL"},
        // Windows no longer turns / into \ or takes out .. in a path with the prefix: the full
        // form has them done first.
        {"C:/saves/x/../" + std::string(300, 'a'), L"\\\\?\\C:\\saves\\" + std::wstring(300, L'a')},
        {"\\\\server\\share\\" + std::string(300, 'b'),
         L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L'b')},
        {"\\\\?\\C:\\" + std::string(300, 'c'), L"\\\\?\\C:\\" + std::wstring(300, L'c')},
        {"C:\\\xd0\xa1\xd0\xbe\xd1\x85.GAM", L"C:\\\x0421\x043e\x0445.GAM"},
    };
    for (const auto& c : cases) EXPECT_EQ(wide_path(c.path.c_str()), c.expected) << c.path;
    EXPECT_FALSE(wide_path("C:\\\xff.GAM")) << "a name that is not UTF-8 is never guessed";
}

TEST(WindowsWideText, ConsoleTextWaitsForTheRestOfACharacterCutShort) {
    const struct {
        std::string text;
        std::size_t complete;
    } cases[] = {
        {"", 0},
        {"Aldric\n", 7},
        {"\xd0\xa1", 2},              // С whole
        {"ab\xd0", 2},                // its first byte only
        {"ab\xe2\x80", 2},            // two of three
        {"ab\xf0\x9f\x98", 2},        // three of four
        {"ab\xf0\x9f\x98\x80", 6},    // all four
        {"\x80\x80\x80\x80\x80", 5},  // no lead byte to wait on: shown as it is
    };
    for (const auto& c : cases) EXPECT_EQ(complete_characters(c.text), c.complete) << c.text.size();
    EXPECT_EQ(utf8_text(wide_text("Сохранение \xe2\x80\x94 ✓")), "Сохранение \xe2\x80\x94 ✓");
}
}  // namespace
