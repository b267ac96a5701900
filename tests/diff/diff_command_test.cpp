// quillmark diff, run as a user runs it: the real binary on saved games in a fresh folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "cli/run_quillmark.hpp"
#include "diff/diff.hpp"
#include "next_turn.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
// The differences as the library writes them, to check that the command writes just those.
std::string differences_of(const SaveBuilder& old_save, const SaveBuilder& new_save) {
    // The writer appends to text through the sink, so finish() is checked before text is returned.
    // A failed write then shows up as a failure here and not only as expected text that is too
    // short.
    std::string text;
    OutputWriter out(string_sink(text), LineEnds::lf);
    // Both results of load() are dereferenced at once, so each builder passed in has to make a
    // save that loads.
    write_differences(out, *load(old_save), *load(new_save), REPORT_SECTIONS);
    EXPECT_TRUE(out.finish());
    return text;
}

// What changed in the sample game in a turn.
constexpr std::string_view SAMPLE_TURN = R"(Wizards
-------
wizards[0]: Veyra
  Gold Coins: 310 -> 345
  Researching: Cockatrices -> Transmute
  Spells: Cockatrices  -  In Research Book -> Can Be Cast

Cities
------
cities[0]: Tarn Hollow
  Population: 18 (9 Farmers) -> 19 (9 Farmers)
  Buildings: War College  -  Not Built -> Built
cities[11]: Old Karrow
  Mayor: Rebels -> Orgrim Blackmaw

Units
-----
units[2]: Veyra, Linnea The Huntress
  Location: 21X 36Y Myrror -> 18X 30Y Myrror
  Status: Going To 18X 30Y -> Ready
units[23]: Rebels, Barbarian Swordsmen (gone)
units[51]: Veyra, High Men Swordsmen (new)
)";

// The exit status carries the outcome: 1 for differences written, 0 for none and 2 for trouble.
// Finding differences is thus no error, and standard error stays empty.
TEST(DiffCommand, WritesWhatChangedAndExitsWith1) {
    TempDir dir;
    sample_game().write(dir / "turn1.gam");
    sample_game_next_turn().write(dir / "turn2.gam");
    const RunResult run = run_quillmark(dir.path(), {"diff", "turn1.gam", "turn2.gam"});
    EXPECT_EQ(run.out, SAMPLE_TURN);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(dir / "turn1.gam"), bytes_of(sample_game())) << "the saved games are only read";
    EXPECT_EQ(read_file(dir / "turn2.gam"), bytes_of(sample_game_next_turn()));
}

// Every record of the full game changed, and every one of an all-zero game that is not there.
// The text between the first `open` after `after` and the next `close`.
std::string block_after(const std::string& text, const std::string& after, const std::string& open,
                        const std::string& close) {
    // The search only moves forward: first to the anchor, then to the opener after it, then to the
    // closer after that. Blocks that come earlier in the document with the same fences are passed
    // over.
    const std::size_t anchor = text.find(after);
    // A missing anchor comes back as readable text, so the caller's comparison fails and names
    // what was not found.
    if (anchor == std::string::npos) return "(no " + after + ")";
    const std::size_t start = text.find(open, anchor) + open.size();
    return text.substr(start, text.find(close, start) - start);
}

// The examples of the manual page and the README are what the command writes for the sample
// game and its next turn.
TEST(DiffCommand, TheManualsAndTheReadmesExamplesAreWhatItWrites) {
    TempDir dir;
    sample_game().write(dir / "SAVE1.GAM");
    sample_game_next_turn().write(dir / "SAVE2.GAM");

    // The page is roff source, where a hyphen is written with a backslash before it, so the anchor
    // has to be spelled that way too. The example's lines stand between .nf and .fi.
    std::string manual = block_after(read_file(QUILLMARK_SOURCE_DIR "/doc/quillmark.1.in"),
                                     "\\-\\-sections cities,units", ".nf\n", ".fi\n");
    // Each pass erases only the backslash and keeps the hyphen: "310 \-> 345" becomes "310 ->
    // 345". The loop ends because every pass leaves one escaped hyphen fewer.
    for (std::size_t at; (at = manual.find("\\-")) != std::string::npos;) manual.erase(at, 1);
    EXPECT_EQ(
        manual,
        run_quillmark(dir.path(), {"diff", "--sections", "cities,units", "SAVE1.GAM", "SAVE2.GAM"}).out);

    // The opener is two fences in a row: the one that ends the command's block and the one that
    // starts the output's block. The text taken therefore begins at the output, not at the
    // command.
    const std::string readme =
        block_after(read_file(QUILLMARK_SOURCE_DIR "/README.md"),
                    "quillmark diff --sections cities SAVE1.GAM SAVE2.GAM", "```\n```\n", "```\n");
    EXPECT_EQ(readme,
              run_quillmark(dir.path(), {"diff", "--sections", "cities", "SAVE1.GAM", "SAVE2.GAM"}).out);
}

TEST(DiffCommand, FullGamesAndAnAllZeroGame) {
    TempDir dir;
    // The files and the expected texts are made from the same three builders. Each pair is run in
    // both directions, since swapping the games swaps old with new values and gone with new
    // records.
    const SaveBuilder full = full_game(), next = next_turn(full_game()), zeros = SaveBuilder::zeros();
    full.write(dir / "full.gam");
    next.write(dir / "next.gam");
    zeros.write(dir / "zeros.gam");
    const struct {
        const char* old_file;
        const char* new_file;
        std::string expected;
    } cases[] = {
        {"full.gam", "next.gam", differences_of(full, next)},
        {"next.gam", "full.gam", differences_of(next, full)},
        {"full.gam", "zeros.gam", differences_of(full, zeros)},
        {"zeros.gam", "full.gam", differences_of(zeros, full)},
    };
    for (const auto& [old_file, new_file, expected] : cases) {
        SCOPED_TRACE(std::string(old_file) + " " + new_file);
        const RunResult run = run_quillmark(dir.path(), {"diff", old_file, new_file});
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.exit_status, 1);
    }
    // Each of the 1,243 records of the full game has a heading of its own in the comparison.
    EXPECT_EQ(std::count(cases[0].expected.begin(), cases[0].expected.end(), '['), 5 + 138 + 100 + 1000);
    // Index 999 is the last of 1,000 records, so finding it shows that the comparison with the
    // all-zero game reaches the end of the unit table.
    EXPECT_NE(cases[2].expected.find("units[999]: "), std::string::npos);
}

// Two files with equal contents and one file named twice must give the same result. The first list
// spells out its type because the loop's element type cannot be deduced from bare braces; the
// second list then converts to it.
TEST(DiffCommand, SameGamesWriteNothingAndExitWith0) {
    TempDir dir;
    full_game().write(dir / "a.gam");
    full_game().write(dir / "b.gam");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"diff", "a.gam", "b.gam"}, {"diff", "a.gam", "a.gam"}}) {
        const RunResult run = run_quillmark(dir.path(), arguments);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

// "-" stands for the game in whichever place it is given. The expected text is the same as for two
// files, so piping must leave no trace in the output.
TEST(DiffCommand, ReadsEitherGameFromStandardInput) {
    TempDir dir;
    sample_game().write(dir / "turn1.gam");
    sample_game_next_turn().write(dir / "turn2.gam");
    const std::string expected = differences_of(sample_game(), sample_game_next_turn());
    const RunResult old_piped =
        run_quillmark(dir.path(), {"diff", "-", "turn2.gam"}, {.input = bytes_of(sample_game())});
    EXPECT_EQ(old_piped.out, expected);
    EXPECT_EQ(old_piped.exit_status, 1);
    const RunResult new_piped =
        run_quillmark(dir.path(), {"diff", "turn1.gam", "-"}, {.input = bytes_of(sample_game_next_turn())});
    EXPECT_EQ(new_piped.out, expected);
    // The input is supplied once for two "-" arguments, and the empty result with status 0 shows
    // that it serves as both games.
    const RunResult both = run_quillmark(dir.path(), {"diff", "-", "-"}, {.input = bytes_of(sample_game())});
    EXPECT_EQ(both.out, "");
    EXPECT_EQ(both.exit_status, 0);
}

TEST(DiffCommand, OnlyTheSectionsAskedFor) {
    TempDir dir;
    sample_game().write(dir / "turn1.gam");
    sample_game_next_turn().write(dir / "turn2.gam");
    // The sections are asked for as units, then wizards, yet the output keeps the report's order
    // with Wizards first.
    const RunResult units =
        run_quillmark(dir.path(), {"diff", "--sections", "units,wizards", "turn1.gam", "turn2.gam"});
    // The whole comparison without its Cities section.
    const std::string whole(SAMPLE_TURN);
    // Each search string starts with the newline of the blank line before a heading. The first
    // piece ends just before that newline and the second begins with one, so a single blank line
    // is left between Wizards and Units.
    EXPECT_EQ(units.out, whole.substr(0, whole.find("\nCities")) + whole.substr(whole.find("\nUnits")));
    EXPECT_EQ(units.exit_status, 1);
    // No item changes in this turn, so the status is 0 although the games differ elsewhere: it
    // speaks only for the sections compared.
    const RunResult items =
        run_quillmark(dir.path(), {"diff", "--sections", "items", "turn1.gam", "turn2.gam"});
    EXPECT_EQ(items.out, "");
    EXPECT_EQ(items.exit_status, 0);
}

// As diff(1): a file that cannot be read is trouble, status 2, with a line naming it for each.
TEST(DiffCommand, FilesThatCannotBeReadAreNamedWithStatus2) {
    TempDir dir;
    sample_game().write(dir / "turn1.gam");
    // Opening a fifo to read normally waits for a writer, and none comes here, so the command has
    // to turn it down instead of waiting.
    std::filesystem::create_directory(dir / "folder");
    ::mkfifo((dir / "fifo").c_str(), 0600);
    // In the last case both arguments are bad and both are named, old first, so the first failure
    // must not end the checking.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"diff", "turn1.gam", "missing.gam"}, "quillmark: missing.gam: No such file or directory\n"},
        {{"diff", "missing.gam", "turn1.gam"}, "quillmark: missing.gam: No such file or directory\n"},
        {{"diff", "folder", "fifo"},
         "quillmark: folder: Is a directory\nquillmark: fifo: not a regular file\n"},
    };
    for (const auto& [arguments, err] : cases) {
        const RunResult run = run_quillmark(dir.path(), arguments);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.exit_status, 2);
    }
}

TEST(DiffCommand, WrongUsageAndAFailedWriteAreTroubleToo) {
    TempDir dir;
    sample_game().write(dir / "turn1.gam");
    sample_game_next_turn().write(dir / "turn2.gam");
    // The one file given fills the old game's place, so the message names NEW as the missing one.
    const RunResult one_file = run_quillmark(dir.path(), {"diff", "turn1.gam"});
    EXPECT_EQ(one_file.err,
              "quillmark: NEW is required\nTry 'quillmark diff --help' for more information.\n");
    EXPECT_EQ(one_file.exit_status, 2);
    const RunResult three = run_quillmark(dir.path(), {"diff", "turn1.gam", "turn2.gam", "turn1.gam"});
    EXPECT_EQ(three.exit_status, 2);
    const RunResult heroes =
        run_quillmark(dir.path(), {"diff", "--sections", "heroes", "turn1.gam", "turn2.gam"});
    EXPECT_EQ(heroes.exit_status, 2);

    // On Linux /dev/full opens normally but fails writes with "no space left". The two games
    // differ, so there is output to lose, and the failed write's status 2 takes the place of the 1
    // for differences.
    const RunResult full =
        run_quillmark(dir.path(), {"diff", "turn1.gam", "turn2.gam"}, {.output_file = "/dev/full"});
    EXPECT_EQ(full.err, "quillmark: standard output: No space left on device\n");
    EXPECT_EQ(full.exit_status, 2);
}
}  // namespace
