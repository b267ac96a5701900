// quillmark report, run as a user runs it: the same text as qmark's report file, by any path.
#include <gtest/gtest.h>

#include "report/report.hpp"
#include "run_quillmark.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
// The name ends up in the generated test's name, so it must be unique among the games and hold
// only letters, digits or underscores. As make is a plain function pointer, a lambda given for it
// must capture nothing.
struct Game {
    const char* name;
    SaveBuilder (*make)();
};

class ReportOfGame : public testing::TestWithParam<Game> {};

TEST_P(ReportOfGame, IsQmarksReportWithLineFeedsOrWithCrLf) {
    const SaveBuilder save = GetParam().make();
    const std::string dump = qmark_report(save);
    // Without a CR LF in the dump, stripping carriage returns would change nothing, and the LF and
    // CR LF runs below would be held to the same text.
    ASSERT_NE(dump.find("\r\n"), std::string::npos);
    TempDir dir;
    save.write(dir / "game.sav");

    const RunResult lf = run_quillmark(dir.path(), {"report", "game.sav"});
    EXPECT_EQ(lf.out, without_carriage_returns(dump));
    EXPECT_EQ(lf.err, "");
    EXPECT_EQ(lf.exit_status, 0);

    const RunResult crlf = run_quillmark(dir.path(), {"report", "--crlf", "game.sav"});
    EXPECT_EQ(crlf.out, dump);
    EXPECT_EQ(crlf.exit_status, 0);

    // Held to the output of the first run, which has itself been checked against the dump; the run
    // with -o below is too.
    const RunResult piped = run_quillmark(dir.path(), {"report", "-"}, {.input = bytes_of(save)});
    EXPECT_EQ(piped.out, lf.out) << "standard input reads as the file does";

    const RunResult to_file = run_quillmark(dir.path(), {"report", "-o", "out.txt", "game.sav"});
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(read_file(dir / "out.txt"), lf.out);
    // Read after all four runs, so a change made by any of them shows here.
    EXPECT_EQ(read_file(dir / "game.sav"), bytes_of(save)) << "the saved game is only read";
}

INSTANTIATE_TEST_SUITE_P(Games, ReportOfGame,
                         testing::Values(Game{"sample", sample_game}, Game{"full", full_game},
                                         Game{"empty", [] { return SaveBuilder(); }}),
                         [](const auto& test) { return std::string(test.param.name); });

// The sections of a report written alone, with LF line ends.
std::string sections_text(const GameTables& tables, std::initializer_list<GameTable> sections) {
    // Declared before the writer, so that it outlives the sink made from it; finish() comes before
    // the text is returned. The sections come out in the order of the list, with no sorting here.
    std::string text;
    ReportWriter out(string_sink(text), LineEnds::lf);
    for (const GameTable section : sections) write_section(out, section, tables);
    EXPECT_TRUE(out.finish());
    return text;
}

TEST(ReportSections, AreWrittenInTheReportsOrderWhateverOrderTheyAreNamedIn) {
    TempDir dir;
    const SaveBuilder save = full_game();
    save.write(dir / "SAVE1.GAM");
    const auto tables = load(save);
    using enum GameTable;
    // Each expected list is in the report's order: wizards, items, cities, units. So
    // "units,wizards" expects wizards first, and a repeated --sections adds to the earlier one
    // instead of replacing it.
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{"--sections", "units"}, sections_text(*tables, {units})},
        {{"--sections", "units,wizards"}, sections_text(*tables, {wizards, units})},
        {{"--sections", "cities", "--sections", "items"}, sections_text(*tables, {items, cities})},
        {{"--sections", "units,items,cities,wizards"},
         sections_text(*tables, {wizards, items, cities, units})},
    };
    for (const auto& [arguments, expected] : cases) {
        std::vector<std::string> command{"report"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.push_back("SAVE1.GAM");
        const RunResult run = run_quillmark(dir.path(), command);
        // arguments[1] is the value of the first --sections, enough to tell the cases apart: the
        // third shows as "cities".
        EXPECT_EQ(run.out, expected) << arguments[1];
        EXPECT_EQ(run.exit_status, 0);
    }
}

TEST(ReportOfSeveralFiles, HeadsEachReportWithItsPathAndGoesOnPastAFileItCannotRead) {
    TempDir dir;
    sample_game().write(dir / "a.gam");
    SaveBuilder().write(dir / "b.gam");
    const std::string a = without_carriage_returns(qmark_report(sample_game()));
    const std::string b = without_carriage_returns(qmark_report(SaveBuilder()));

    // The missing file stands between two good ones, so b.gam proves that the run went on.
    // Standard input carries the same game as a.gam, so its report is a again, under the heading
    // "-".
    const RunResult run = run_quillmark(dir.path(), {"report", "a.gam", "missing.gam", "b.gam", "-"},
                                        {.input = bytes_of(sample_game())});
    // A file that cannot be read gets no heading, only its line on standard error, yet the exit
    // status is 1 although three reports were written.
    EXPECT_EQ(run.out, "==> a.gam <==\n" + a + "==> b.gam <==\n" + b + "==> - <==\n" + a);
    EXPECT_EQ(run.err, "quillmark: missing.gam: No such file or directory\n");
    EXPECT_EQ(run.exit_status, 1);

    // A path named twice is reported twice, and --crlf applies to the headings as well as to the
    // reports.
    const RunResult crlf = run_quillmark(dir.path(), {"report", "--crlf", "b.gam", "b.gam"});
    const std::string b_dump = qmark_report(SaveBuilder());
    EXPECT_EQ(crlf.out, "==> b.gam <==\r\n" + b_dump + "==> b.gam <==\r\n" + b_dump);
}
}  // namespace
