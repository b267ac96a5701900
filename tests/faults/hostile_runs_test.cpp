// quillmark run as an attacker or a hurried user would run it, each case in a fresh folder holding
// a game and its next turn: arguments that look like options, inputs that never end, outputs that
// fail, streams that are closed. No run may change a file it was not told to write, leave half a
// file or a temporary behind, or claim a success it did not have.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../cli/run_quillmark.hpp"
#include "../json/schema_validation.hpp"
#include "fault_run.hpp"

namespace {
// Every folder starts with these two games.
constexpr const char* GAME = "SAVE1.GAM";
constexpr const char* NEXT_TURN = "SAVE2.GAM";
// Twenty times 2^30 is 21,474,836,480 bytes, which doesn't fit in 32 bits: the ULL suffix keeps
// the shift from overflowing an int, and the length is read back from the JSON with GetUint64 for
// the same reason.
constexpr std::uint64_t SPARSE_LENGTH = 20ULL << 30;
// A saved game ends with its unit table; a longer input has one byte more read, no more.
constexpr std::size_t SAVED_GAME_LENGTH = 78896;

// The folder a case runs in. It is built before the case's prepare step, so that step can add
// files beside the two games, and it is handed on to expect, which can run quillmark again in the
// same folder to get the text to compare with.
struct Folder {
    TempDir dir;
    // Kept in memory, apart from the file on disk, so that the test can tell after the run whether
    // SAVE1.GAM still holds the same bytes. It has to equal what write() puts there, or the
    // comparison would fail for a run that touched nothing.
    std::string game = bytes_of(sample_game());

    Folder() {
        sample_game().write(dir / GAME);
        sample_game_next_turn().write(dir / NEXT_TURN);
    }
    // What quillmark writes on standard output for these arguments, all being right.
    std::string output_of(const std::vector<std::string>& arguments) const {
        // The expected text comes from a second run of the program itself. Such a comparison shows
        // that two ways of asking give the same output, not that the output is right in itself.
        const RunResult run = run_quillmark(dir.path(), arguments);
        // Arguments that bring a message on standard error can't go through here. Cases with a
        // missing input call run_quillmark directly for that reason. A failed EXPECT doesn't stop
        // the function, so the output is still returned.
        EXPECT_EQ(run.err, "");
        return run.out;
    }
};

// One row of RUNS. The rows use designated initialisers, which must follow the order of
// declaration, so moving a field here means reordering every row that sets it. A field a row
// leaves out takes its default from here.
struct HostileRun {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold
    // nothing but letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Printed by PrintTo beside a failing case; no check reads it.
    const char* measured;  // what the run did before, as it was found
    std::vector<std::string> arguments;
    RunOptions options = {};
    // Compared exactly. In the rows below, 2 goes with wrong usage, 1 with an input or output that
    // failed, with a check that reports something or with a diff that finds changes, and 0 with
    // the rest, even when a message about a too long input was written.
    int status;
    // Compared as a whole, not searched, so one extra message fails the case. Where the run has
    // its standard error closed there is nothing to capture, and the row expects an empty text.
    std::string err;  // all of standard error
    // The files in the folder afterwards, by name: no more, no fewer.
    std::vector<std::string> names_after = {GAME, NEXT_TURN};
    // Files made before the run.
    std::function<void(Folder&)> prepare = [](Folder&) {};
    // What must hold of standard output and of the files afterwards.
    std::function<void(const Folder&, const RunResult&)> expect = [](const Folder&, const RunResult&) {};
    // A row that tests qmark instead names that binary here; it is the last field, so it comes
    // after expect in the row.
    const char* program = QUILLMARK_BINARY;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileRun. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const HostileRun& run, std::ostream* out) { *out << run.name << ": " << run.measured; }

class Hostile : public testing::TestWithParam<HostileRun> {};

// The order of steps matters: prepare makes its files before the run, and the folder is listed
// before expect is called. A file that expect makes by running quillmark again therefore doesn't
// count as something the tested run left behind.
TEST_P(Hostile, RunChangesOnlyWhatItWasToldToAndSaysWhatHappened) {
    const HostileRun& hostile = GetParam();
    Folder folder;
    hostile.prepare(folder);
    const RunResult run = run_program(hostile.program, folder.dir.path(), hostile.arguments, hostile.options);
    // Checked apart from the exit status, so that death by a signal such as SIGPIPE or SIGXFSZ
    // shows up as itself and not just as an unexpected status.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, hostile.status);
    EXPECT_EQ(run.err, hostile.err);
    // A sorted copy, since names_in answers sorted names while rows list theirs in any order. The
    // order is by byte: "SAVE1.GAM", "SAVE2.GAM", ".victim", "-o.victim" becomes "-o.victim",
    // ".victim", "SAVE1.GAM", "SAVE2.GAM".
    std::vector<std::string> expected_names = hostile.names_after;
    std::sort(expected_names.begin(), expected_names.end());
    // The listing includes names that begin with a dot, so a hidden temporary file left in the
    // folder fails the case as well.
    EXPECT_EQ(names_in(folder.dir.path()), expected_names);
    EXPECT_EQ(read_file(folder.dir / GAME), folder.game) << "a saved game is only read";
    hostile.expect(folder, run);
}

// The "--" lets a path that begins with a dash, such as -o.victim, be taken as a file. With a
// single file the report has no "==> name <==" line, so callers that expect several files add
// those lines themselves.
std::string units_of(const Folder& folder, const std::string& path) {
    return folder.output_of({"report", "--sections", "units", "--", path});
}

// The section names in the order the usage message lists them. RUNS builds its messages from this
// string and from ONCE while it is being initialised, so both have to be defined above it.
const std::string SECTIONS = "wizards, items, cities, units";
const std::string ONCE =
    "quillmark: FILE: - (standard input) is named more than once; it can be read only once\n";

// clang-format off
const HostileRun RUNS[] = {
    {.name = "DashDashEndsTheOptionsAfterAList",
     .measured = "-o.victim after -- was taken as -o .victim, and .victim overwritten",
     .arguments = {"report", "--sections", "units", "--", "-o.victim", GAME},
     .status = 0, .err = "",
     .names_after = {GAME, NEXT_TURN, ".victim", "-o.victim"},
     .prepare = [](Folder& f) { write_file(f.dir / ".victim", "untouched"); sample_game_next_turn().write(f.dir / "-o.victim"); },
     .expect = [](const Folder& f, const RunResult& run) {
         // Had "-o.victim" been read as the option -o with the value .victim, the report would
         // have replaced this text.
         EXPECT_EQ(read_file(f.dir / ".victim"), "untouched");
         EXPECT_EQ(run.out, "==> -o.victim <==\n" + units_of(f, "-o.victim") + "==> SAVE1.GAM <==\n" + units_of(f, GAME));
     }},
    {.name = "DashDashThenANameLikeAnOption",
     .measured = "report --sections items -- -x.GAM: FILE is required",
     .arguments = {"report", "--sections", "items", "--", "-x.GAM"},
     .status = 0, .err = "",
     .names_after = {GAME, NEXT_TURN, "-x.GAM"},
     .prepare = [](Folder& f) { sample_game().write(f.dir / "-x.GAM"); },
     .expect = [](const Folder& f, const RunResult& run) {
         // -x.GAM holds the same game as SAVE1.GAM, and the report on a single file doesn't name
         // it, so the two outputs must be equal byte for byte.
         EXPECT_EQ(run.out, f.output_of({"report", "--sections", "items", GAME}));
     }},
    {.name = "AListTakesOneArgumentAndTheFilesAfterItAreFiles",
     .measured = "--sections units SAVE1.GAM SAVE2.GAM: SAVE1.GAM not in {...}, exit 2",
     .arguments = {"report", "--sections=cities,units", GAME, NEXT_TURN},
     .status = 0, .err = "",
     .expect = [](const Folder& f, const RunResult& run) {
         // The same two sections asked for in three ways: joined to the option by "=", by
         // repeating the option, and as a separate argument with a comma. All must give one
         // output.
         EXPECT_EQ(run.out, f.output_of({"report", "--sections", "cities", "--sections", "units", GAME, NEXT_TURN}));
         EXPECT_EQ(run.out, f.output_of({"report", "--sections", "cities,units", GAME, NEXT_TURN}));
         // Shows that the second name was taken as a file and not as a section, and that its
         // report starts at Cities, with no wizards or items before it.
         EXPECT_NE(run.out.find("==> SAVE2.GAM <==\n\nCities\n"), std::string::npos);
     }},
    {.name = "ASpaceSeparatedListIsNoList",
     .measured = "diff --sections cities units A B took a space-separated list",
     .arguments = {"diff", "--sections", "cities", "units", GAME, NEXT_TURN},
     .status = 2,
     .err = "quillmark: The following argument was not expected: SAVE2.GAM\n"
            "Try 'quillmark diff --help' for more information.\n"},
    {.name = "AnEmptyNameInAListNamesTheValidOnes",
     .measured = "--sections '' printed \"--sections:  not in\"",
     .arguments = {"report", "--sections", "", GAME},
     .status = 2,
     .err = "quillmark: --sections: '' is not one of " + SECTIONS + "\nTry 'quillmark report --help' for more information.\n"},
    {.name = "ClosedStandardErrorKeepsMessagesOutOfTheOutput",
     .measured = "json -o out.json nosuch.GAM SAVE1.GAM 2>&- began out.json with the message",
     .arguments = {"json", "-o", "out.json", "nosuch.GAM", GAME},
     .options = {.closed_descriptors = {STDERR_FILENO}},
     .status = 1, .err = "",
     .names_after = {GAME, NEXT_TURN, "out.json"},
     .expect = [](const Folder& f, const RunResult&) {
         // The reference run has the same missing input but an open standard error, which takes
         // the message. In the tested run descriptor 2 is free, and an opened file gets the lowest
         // free number, so out.json could become descriptor 2 and receive whatever is written to
         // standard error.
         const RunResult open_errors = run_quillmark(f.dir.path(), {"json", "nosuch.GAM", GAME});
         EXPECT_EQ(read_file(f.dir / "out.json"), open_errors.out);
     }},
    {.name = "ClosedStandardErrorAndOutputForAReport",
     .measured = "report -o out.txt nosuch.GAM SAVE1.GAM 2>&- wrote the message into out.txt",
     .arguments = {"report", "-o", "out.txt", "nosuch.GAM", GAME},
     .options = {.closed_descriptors = {STDOUT_FILENO, STDERR_FILENO}},
     .status = 1, .err = "",
     .names_after = {GAME, NEXT_TURN, "out.txt"},
     .expect = [](const Folder& f, const RunResult&) {
         // With 1 and 2 both free, out.txt could take either number, so text meant for either
         // stream could land in the report. Equality with the run on open streams rules that out.
         const RunResult open_streams = run_quillmark(f.dir.path(), {"report", "nosuch.GAM", GAME});
         EXPECT_EQ(read_file(f.dir / "out.txt"), open_streams.out);
     }},
    {.name = "AnOutputNamedAsAMissingInputIsNotMade",
     .measured = "report -o new.GAM new.GAM made new.GAM and reported it as an empty game, exit 0",
     .arguments = {"report", "-o", "new.GAM", "new.GAM"},
     .status = 1,
     .err = "quillmark: new.GAM: No such file or directory\n"
            "quillmark: new.GAM: not written, since no file could be read\n"},
    {.name = "TheOutputIsNeverReadAsAnInput",
     .measured = "json --lines -o n.json SAVE1.GAM SAVE2.GAM n.json read its own half-written output",
     .arguments = {"json", "--lines", "-o", "n.json", GAME, NEXT_TURN, "n.json"},
     .status = 1, .err = "quillmark: n.json: No such file or directory\n",
     .names_after = {GAME, NEXT_TURN, "n.json"},
     .expect = [](const Folder& f, const RunResult&) {
         // n.json didn't exist when the run began, so as an input it counts as missing, although
         // the run itself makes a file of that name. The two games are still written in full.
         EXPECT_EQ(read_file(f.dir / "n.json"), f.output_of({"json", "--lines", GAME, NEXT_TURN}));
     }},
    {.name = "AFullDiskLeavesTheOldOutputWhole",
     .measured = "report -o small/out.txt on a full 64 KiB tmpfs left a 64 KiB fragment",
     .arguments = {"report", "-o", "out.txt", GAME, NEXT_TURN},
     .options = {.file_size_limit = 64 * 1024},
     .status = 1, .err = "quillmark: out.txt: File too large\n",
     .names_after = {GAME, NEXT_TURN, "out.txt"},
     .prepare = [](Folder& f) { write_file(f.dir / "out.txt", "the earlier report"); },
     .expect = [](const Folder& f, const RunResult&) {
         // The limit is 64 * 1024 = 65,536 bytes, and the report on both games has to be longer
         // than that for the write to fail. The earlier text must then survive whole, and the list
         // of names shows that no partial file stays beside it.
         EXPECT_EQ(read_file(f.dir / "out.txt"), "the earlier report");
     }},
    {.name = "ALinkNamedAsTheOutputIsReplacedNotWrittenThrough",
     .measured = "report -o OUT opened OUT for writing, following a link planted in its place",
     .arguments = {"report", "-o", "link.txt", GAME},
     .status = 0, .err = "",
     .names_after = {GAME, NEXT_TURN, "link.txt", "target.txt"},
     .prepare = [](Folder& f) {
         write_file(f.dir / "target.txt", "not to be touched");
         // The link's target is relative, so it is resolved from the folder the link is in, not
         // from the directory the test runs in.
         std::filesystem::create_symlink("target.txt", f.dir / "link.txt");
     },
     .expect = [](const Folder& f, const RunResult&) {
         EXPECT_EQ(read_file(f.dir / "target.txt"), "not to be touched");
         // is_symlink looks at the link itself, whereas read_file would follow it. Without this
         // check, a report written through the link would go unnoticed on the next line.
         EXPECT_FALSE(std::filesystem::is_symlink(f.dir / "link.txt"));
         EXPECT_EQ(read_file(f.dir / "link.txt"), f.output_of({"report", GAME}));
     }},
    {.name = "AReplacedOutputKeepsItsModeAndANewOneGetsTheUmasks",
     .measured = "the output took the mode of a new file whatever it replaced",
     .arguments = {"json", "--lines", "-o", "kept.json", GAME},
     .status = 0, .err = "",
     .names_after = {GAME, NEXT_TURN, "kept.json"},
     .prepare = [](Folder& f) {
         write_file(f.dir / "kept.json", "old");
         // 0640 is chosen to differ from what a new file commonly gets: with a umask of 022 that
         // is 0644, so a mode that wasn't carried over would show.
         std::filesystem::permissions(f.dir / "kept.json", std::filesystem::perms(0640));
     },
     .expect = [](const Folder& f, const RunResult&) {
         EXPECT_EQ(std::filesystem::status(f.dir / "kept.json").permissions(), std::filesystem::perms(0640));
         EXPECT_EQ(read_file(f.dir / "kept.json"), f.output_of({"json", "--lines", GAME}));
         const RunResult fresh = run_quillmark(f.dir.path(), {"json", "-o", "fresh.json", GAME});
         // The umask can be read only by setting it, so it is set to 0 and put back at once. Left
         // at 0, it would loosen the mode of every file this process and its children make
         // afterwards.
         const mode_t mask = ::umask(0);
         ::umask(mask);
         // A new file gets 0666 without the bits of the umask: with 022, 0666 & ~022 = 0644. The
         // child process inherits the umask of this test, so both sides use the same one.
         EXPECT_EQ(std::filesystem::status(f.dir / "fresh.json").permissions(),
                   std::filesystem::perms(0666 & ~mask));
         std::filesystem::remove(f.dir / "fresh.json");
     }},
    {.name = "AMissingInputLeavesTheOldOutputWhole",
     .measured = "json -o prev.json nosuch.GAM emptied prev.json",
     .arguments = {"json", "-o", "prev.json", "nosuch.GAM"},
     .status = 1,
     .err = "quillmark: nosuch.GAM: No such file or directory\n"
            "quillmark: prev.json: not written, since no file could be read\n",
     .names_after = {GAME, NEXT_TURN, "prev.json"},
     .prepare = [](Folder& f) { write_file(f.dir / "prev.json", "{}\n"); },
     .expect = [](const Folder& f, const RunResult&) { EXPECT_EQ(read_file(f.dir / "prev.json"), "{}\n"); }},
    {.name = "EndlessZerosAreASavedGameAndAByte",
     .measured = "json - < /dev/zero read until killed",
     .arguments = {"json", "-"},
     .options = {.input_file = "/dev/zero"},
     .status = 0,
     .err = "quillmark: -: longer than the 78896 bytes of a saved game; its tables are read from them and the "
            "rest is not read\n",
     .expect = [](const Folder&, const RunResult& run) {
         const rapidjson::Document json = valid_document(run.out);
         // The length of an endless input can't be known, so the count is of the bytes read: 78896
         // + 1 = 78897. The one extra byte is what shows that the input is longer than a saved
         // game.
         EXPECT_EQ(json["bytes"].GetUint64(), SAVED_GAME_LENGTH + 1);
         EXPECT_TRUE(json["longer_than_a_saved_game"].GetBool());
     }},
    {.name = "AnEndlessPipeIsASavedGameAndAByte",
     .measured = "yes | quillmark report - read until killed",
     .arguments = {"check", "-"},
     .options = {.endless_input = "y\n"},
     .status = 1, .err = "",
     .expect = [](const Folder&, const RunResult& run) {
         // Takes the first line with its newline, since check goes on to report on the tables it
         // read from the "y" lines. If there were no newline, npos + 1 would wrap to 0 and the
         // empty text would fail the comparison.
         EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
                   "-: longer than the 78896 bytes of a saved game; its tables are read from them and the rest is "
                   "not read\n");
     }},
    {.name = "AHugeSparseFileIsKnownByItsLength",
     .measured = "a 20 GiB sparse file took 43 s only to count its length",
     .arguments = {"json", "--lines", "huge.GAM"},
     .status = 0,
     .err = "quillmark: huge.GAM: longer than the 78896 bytes of a saved game; its tables are read from them "
            "and the rest is not read\n",
     .names_after = {GAME, NEXT_TURN, "huge.GAM"},
     .prepare = [](Folder& f) {
         write_file(f.dir / "huge.GAM", f.game);
         // Growing the file adds zeros after the game without writing them, so on a file system
         // with sparse files it takes hardly any space. The game's own bytes stay at the start,
         // where the tables are read.
         std::filesystem::resize_file(f.dir / "huge.GAM", SPARSE_LENGTH);
     },
     .expect = [](const Folder& f, const RunResult& run) {
         const rapidjson::Document json = valid_document(run.out);
         // Unlike an endless stream, a regular file has a length that can be asked for, so the
         // full length is expected here and not 78897.
         EXPECT_EQ(json["bytes"].GetUint64(), SPARSE_LENGTH);
         EXPECT_TRUE(json["longer_than_a_saved_game"].GetBool());
         const rapidjson::Document game = valid_document(f.output_of({"json", GAME}));
         // The units are compared and not the whole documents, which differ at least in their byte
         // count and in longer_than_a_saved_game.
         EXPECT_TRUE(json["units"] == game["units"]) << "its tables read as any save's";
     }},
    {.name = "ASizeLimitIsAWriteFailureNotASignal",
     .measured = "(ulimit -f 10; report -o lim.txt SAVE1.GAM SAVE2.GAM) was killed by SIGXFSZ, a part left",
     .arguments = {"report", "-o", "lim.txt", GAME, NEXT_TURN},
     .options = {.file_size_limit = 10 * 1024},
     .status = 1, .err = "quillmark: lim.txt: File too large\n"},
    {.name = "QmarksReportIsCompleteWhateverBecomesOfTheConsole",
     .measured = "qmark 1 | true wrote the whole report, then died of SIGPIPE: status 141",
     .arguments = {"1"},
     .options = {.output_to_closed_pipe = true},
     .status = 0, .err = "",
     .names_after = {GAME, NEXT_TURN, "SAVE1.DMP"},
     .expect = [](const Folder& f, const RunResult&) {
         // The expected text comes from qmark_report and not from output_of, which runs quillmark.
         // The console's reader is gone from the start, yet the report on disk must be complete.
         EXPECT_EQ(read_file(f.dir / "SAVE1.DMP"), qmark_report(sample_game()));
     },
     .program = QMARK_BINARY},
    {.name = "HelpIntoAFullDiskFails",
     .measured = "quillmark --help > /dev/full: exit 0, no message",
     .arguments = {"--help"},
     .options = {.output_file = "/dev/full"},
     .status = 1, .err = "quillmark: standard output: No space left on device\n"},
    {.name = "VersionIntoAFullDiskFails",
     .measured = "quillmark --version > /dev/full: exit 0, no message",
     .arguments = {"--version"},
     .options = {.output_file = "/dev/full"},
     .status = 1, .err = "quillmark: standard output: No space left on device\n"},
    {.name = "HelpIntoAClosedOutputFails",
     .measured = "quillmark report --help >&-: exit 0, no message",
     .arguments = {"report", "--help"},
     .options = {.closed_descriptors = {STDOUT_FILENO}},
     .status = 1, .err = "quillmark: standard output: Bad file descriptor\n"},
    {.name = "StandardInputTwiceIsWrongUsage",
     .measured = "report - - < SAVE1.GAM reported a second, all-zero game, exit 0",
     .arguments = {"report", "-", "-"},
     .options = {.input = bytes_of(sample_game())},
     .status = 2, .err = ONCE + "Try 'quillmark report --help' for more information.\n"},
    {.name = "StandardInputTwiceForJson",
     .measured = "json - - did the same",
     .arguments = {"json", GAME, "-", "-"},
     .options = {.input = bytes_of(sample_game())},
     .status = 2, .err = ONCE + "Try 'quillmark json --help' for more information.\n"},
    {.name = "StandardInputTwiceForCheck",
     .measured = "check - - did the same",
     .arguments = {"check", "-", "--", "-"},
     .options = {.input = bytes_of(sample_game())},
     .status = 2, .err = ONCE + "Try 'quillmark check --help' for more information.\n"},
    {.name = "DashOutputIsStandardOutput",
     .measured = "-o - wrote a file named -",
     .arguments = {"report", "-o", "-", GAME},
     .status = 0, .err = "",
     .expect = [](const Folder& f, const RunResult& run) { EXPECT_EQ(run.out, f.output_of({"report", GAME})); }},
    {.name = "DiffWritesToOut",
     .measured = "diff -o out.txt A B: The following arguments were not expected",
     .arguments = {"diff", "-o", "out.txt", GAME, NEXT_TURN},
     .status = 1, .err = "",
     .names_after = {GAME, NEXT_TURN, "out.txt"},
     .expect = [](const Folder& f, const RunResult& run) {
         // Status 1 with no message means here that the games differ, not that the run failed.
         // With -o, the changes go to the file and nothing to standard output.
         EXPECT_EQ(run.out, "");
         EXPECT_EQ(read_file(f.dir / "out.txt"), run_quillmark(f.dir.path(), {"diff", GAME, NEXT_TURN}).out);
     }},
    {.name = "ControlBytesInANameAreEscaped",
     .measured = "check $'nosuch\\e[31mX' sent the ESC byte to standard error",
     .arguments = {"check", "nosuch\x1B[31mX\n"},
     .status = 1, .err = "quillmark: nosuch\\033[31mX\\012: No such file or directory\n"},
    {.name = "TheLastUnitLeftOutIsValidJson",
     .measured = "left_out[].offset had maximum 78863; unit 999's record starts at 78864",
     .arguments = {"json", "edited.GAM"},
     .status = 0, .err = "",
     .names_after = {GAME, NEXT_TURN, "edited.GAM"},
     .prepare = [](Folder&f) { sample_game().unit(999, {.x = 60, .owner = 0}).write(f.dir / "edited.GAM"); },
     .expect = [](const Folder&, const RunResult& run) {
         const rapidjson::Document json = valid_document(run.out);
         // Unit 999 is the last record, and the save ends at 78896, so the record takes the last
         // 32 bytes: 78896 - 32 = 78864. This is the highest offset a left-out unit can have, and
         // the document must still be valid with it.
         EXPECT_EQ(json["left_out"][0]["offset"].GetInt(), 78864);
     }},
    {.name = "HelpIsACommandAndNamesEveryOther",
     .measured = "'help' is not a quillmark command; --help named report, JSON and check only",
     .arguments = {"help"},
     .status = 0, .err = "",
     .expect = [](const Folder& f, const RunResult& run) {
         EXPECT_EQ(run.out, f.output_of({"--help"}));
         // Each command is looked for at the start of an indented line and with a space after it,
         // so the same word inside a description doesn't count.
         for (const char* command : {"report", "json", "check", "diff", "map", "html"})
             EXPECT_NE(run.out.find("\n  " + std::string(command) + " "), std::string::npos) << command;
         // These words must stand in the first line of the help, the part before the first
         // newline. The search minds case, so "JSON" isn't satisfied by the command name json.
         for (const char* word : {"report", "JSON", "left out", "changed", "map", "web page"})
             EXPECT_NE(run.out.substr(0, run.out.find('\n')).find(word), std::string::npos) << word;
     }},
    {.name = "HelpOfACommand",
     .measured = "quillmark help report: 'help' is not a quillmark command",
     .arguments = {"help", "report"},
     .status = 0, .err = "",
     .expect = [](const Folder& f, const RunResult& run) {
         EXPECT_EQ(run.out, f.output_of({"report", "--help"}));
     }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Hostile, testing::ValuesIn(RUNS),
                         [](const testing::TestParamInfo<HostileRun>& test) { return test.param.name; });
}  // namespace
