// quillmark's command line as a user meets it: help, version, wrong usage, files it cannot read,
// outputs it cannot or must not write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_quillmark.hpp"

namespace {
// One wrong command line with the parts of the two lines it must print. message leaves out the
// "quillmark: " in front, and help leaves out the quotes around it, because the test adds both.
struct Usage {
    std::vector<std::string> arguments;
    std::string message;  // the first line on standard error
    std::string help;     // the help the second line points to
};

// GoogleTest finds this by argument-dependent lookup and prints a case with it when a test fails.
// The quotes keep an empty argument or one with spaces visible: {"report", "-o"} prints as
// quillmark 'report' '-o'.
void PrintTo(const Usage& usage, std::ostream* out) {
    *out << "quillmark";
    for (const std::string& argument : usage.arguments) *out << " '" << argument << "'";
}

class WrongUsage : public testing::TestWithParam<Usage> {};

// The whole of standard error is compared, so a third line, or a help hint for another command,
// fails the case.
TEST_P(WrongUsage, SaysWhatIsWrongOnStandardErrorPointsToTheHelpAndExitsWith2) {
    TempDir dir;
    // The save exists, so a case that names it is refused for its words and not because the file
    // is missing.
    SaveBuilder().write(dir / "SAVE1.GAM");
    const RunResult run = run_quillmark(dir.path(), GetParam().arguments);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "quillmark: " + GetParam().message + "\nTry '" + GetParam().help + "' for more information.\n");
    EXPECT_EQ(run.exit_status, 2);
}

// The order counts, since the list is compared as part of the message. It is a char pointer, so
// the text put before it below has to be a std::string for + to join them.
constexpr const char* SECTIONS = "wizards, items, cities, units";

// The empty list stands for quillmark with no words at all. An existing file in first place is
// still taken for a command's name, and "cities,,units" splits into three items, of which the
// empty middle one is reported as ''.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, WrongUsage,
    testing::Values(Usage{{}, "A subcommand is required", "quillmark --help"},
                    Usage{{"bogus", "SAVE1.GAM"}, "'bogus' is not a command", "quillmark --help"},
                    Usage{{"SAVE1.GAM"}, "'SAVE1.GAM' is not a command", "quillmark --help"},
                    Usage{{"help", "bogus"}, "'bogus' is not a command", "quillmark --help"},
                    Usage{{"report"}, "FILE is required", "quillmark report --help"},
                    Usage{{"report", "--bogus", "SAVE1.GAM"},
                          "'--bogus' is not an option of report",
                          "quillmark report --help"},
                    Usage{{"map", "SAVE1.GAM", "SAVE1.GAM"},
                          "The following argument was not expected: SAVE1.GAM",
                          "quillmark map --help"},
                    Usage{{"report", "--sections", "heroes", "SAVE1.GAM"},
                          std::string("--sections: 'heroes' is not one of ") + SECTIONS,
                          "quillmark report --help"},
                    Usage{{"diff", "--sections=cities,,units", "SAVE1.GAM", "SAVE1.GAM"},
                          std::string("--sections: '' is not one of ") + SECTIONS,
                          "quillmark diff --help"},
                    Usage{{"report", "-o"}, "--output: 1 required OUT missing", "quillmark report --help"}));

TEST(HelpAndVersion, GoToStandardOutputWithStatus0) {
    TempDir dir;
    const RunResult help = run_quillmark(dir.path(), {"--help"});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(help.err, "");
    // Only fragments of the help are looked for, so its wording can change freely, while the
    // version is compared whole. The line break and two spaces before report match an indented
    // line of its own, not the word within a sentence.
    EXPECT_NE(help.out.find("Usage: quillmark [OPTIONS] SUBCOMMAND"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  report "), std::string::npos) << help.out;

    const RunResult report_help = run_quillmark(dir.path(), {"report", "--help"});
    EXPECT_EQ(report_help.exit_status, 0);
    EXPECT_NE(report_help.out.find("Usage: quillmark report [OPTIONS] FILE..."), std::string::npos)
        << report_help.out;
    EXPECT_NE(report_help.out.find("--sections LIST"), std::string::npos);

    const RunResult version = run_quillmark(dir.path(), {"--version"});
    EXPECT_EQ(version.out, "quillmark 1.0\n");
    EXPECT_EQ(version.exit_status, 0);
}

// A way to make a path that cannot be read. what becomes the end of the test's name, so it must be
// unique and hold only letters, digits and underscores. make is a plain function pointer, so its
// lambdas cannot capture anything.
struct Unreadable {
    const char* what;
    void (*make)(const std::filesystem::path& path);
    std::string cause;
};

class UnreadableFile : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableFile, GetsOneLineNamingItAndTheCauseWhileTheOtherFilesAreDone) {
    TempDir dir;
    SaveBuilder().write(dir / "good.gam");
    GetParam().make(dir / "bad");
    // The bad path comes first, so the good file's report shows that the run went on after the
    // failure.
    const RunResult run = run_quillmark(dir.path(), {"report", "bad", "good.gam"});
    EXPECT_EQ(run.err, "quillmark: bad: " + GetParam().cause + "\n");
    // The heading is there although one file alone could be read, as two were given. The bad one
    // gets no heading.
    EXPECT_EQ(run.out, "==> good.gam <==\n" + without_carriage_returns(qmark_report(SaveBuilder())));
    EXPECT_EQ(run.exit_status, 1);
}

// The first case makes nothing at all. The fifo has no writer, so a plain blocking open of it for
// reading would hang the test instead of failing it.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    testing::Values(Unreadable{"missing", [](const std::filesystem::path&) {}, "No such file or directory"},
                    Unreadable{"folder", [](const std::filesystem::path& path) { create_directory(path); },
                               "Is a directory"},
                    Unreadable{"fifo",
                               [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0600); },
                               "not a regular file"},
                    Unreadable{"below_a_file",
                               [](const std::filesystem::path& path) {
                                   // plain is a regular file, so following the link to
                                   // plain/inside fails with ENOTDIR, not ENOENT. The link's
                                   // relative target is resolved from the folder that holds the
                                   // link.
                                   write_file(path.parent_path() / "plain", "x");
                                   std::filesystem::create_symlink("plain/inside", path);
                               },
                               "Not a directory"}),
    [](const auto& test) { return std::string(test.param.what); });

// Every command that writes over files refuses an output that is one of them, by its own name,
// through a link or as standard output (a shell's >> onto it), before anything is written.
TEST(Output, ThatIsOneOfTheInputsIsRefusedAndTheInputStaysAsItWas) {
    TempDir dir;
    const SaveBuilder save = sample_game();
    save.write(dir / "SAVE1.GAM");
    save.write(dir / "SAVE2.GAM");
    std::filesystem::create_symlink("SAVE1.GAM", dir / "link.gam");
    // The words each command line starts with; sqlite is among them when the build defines its
    // macro. The first word labels a failed check.
    const std::vector<std::vector<std::string>> commands = {
        {"report"}, {"json", "--lines"}, {"check"}, {"history", "--csv"}, {"events"},
#ifdef QUILLMARK_SQLITE_COMMAND
        {"sqlite"},
#endif
    };
    for (const std::vector<std::string>& command : commands) {
        for (const char* output : {"SAVE1.GAM", "link.gam"}) {
            std::vector<std::string> words = command;
            // The output is the second of the two inputs, so comparing it with the first input
            // alone would miss it.
            words.insert(words.end(), {"-o", output, "SAVE2.GAM", "SAVE1.GAM"});
            const RunResult run = run_quillmark(dir.path(), words);
            EXPECT_EQ(run.err, std::string("quillmark: ") + output +
                                   ": is also one of the files read; it would be changed\n")
                << command.front();
            // A refused output shares status 2 with wrong usage; an output that fails while being
            // opened or written gives 1.
            EXPECT_EQ(run.exit_status, 2) << command.front();
            EXPECT_EQ(read_file(dir / "SAVE1.GAM"), bytes_of(save)) << command.front();
        }
        if (command.front() == "sqlite") continue;  // its -o is a database, never standard output
        std::vector<std::string> words = command;
        // The save is read through the link while standard output is the file itself, so no two
        // names match and the clash shows only in which file they lead to.
        words.insert(words.end(), {"SAVE2.GAM", "link.gam"});
        RunOptions onto_the_save;
        onto_the_save.output_file = (dir / "SAVE1.GAM").string();
        const RunResult run = run_quillmark(dir.path(), words, onto_the_save);
        EXPECT_EQ(run.err, "quillmark: standard output: is also one of the files read; it would be changed\n")
            << command.front();
        EXPECT_EQ(run.exit_status, 2) << command.front();
        EXPECT_EQ(read_file(dir / "SAVE1.GAM"), bytes_of(save)) << command.front();
    }
}

TEST(Output, ThatCannotBeWrittenGetsTheSystemsReasonAndStatus1) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE1.GAM");
    // /dev/full opens normally and fails writes with ENOSPC, so this error comes while writing;
    // the missing folder below fails at opening.
    const RunResult full = run_quillmark(dir.path(), {"report", "-o", "/dev/full", "SAVE1.GAM"});
    EXPECT_EQ(full.err, "quillmark: /dev/full: No space left on device\n");
    EXPECT_EQ(full.exit_status, 1);

    const RunResult nowhere = run_quillmark(dir.path(), {"report", "-o", "no/such/folder/out", "SAVE1.GAM"});
    EXPECT_EQ(nowhere.err, "quillmark: no/such/folder/out: No such file or directory\n");
    EXPECT_EQ(nowhere.exit_status, 1);
}

// Runs quillmark with standard output a pipe that is closed after its first bytes, as `| head -c`
// does, and standard error a pipe read to its end.
RunResult run_into_closing_pipe(const std::filesystem::path& dir, const std::vector<std::string>& arguments) {
    // In each pair, index 0 is the end to read from and index 1 the end to write to.
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    // The child must close its copy of out[0]: while any read end is open, writing to a full pipe
    // blocks instead of failing, and the parent would wait forever.
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        // This has to replace the child's program; a return would let the child run on into the
        // parent's half below.
        exec_in(dir, command_line(QUILLMARK_BINARY, arguments));
    }
    ::close(out[1]);
    ::close(err[1]);
    char first[16];
    RunResult result;
    // Waits for the first output and may get fewer than 16 bytes. At an end of file or an error,
    // result.out stays empty.
    const ssize_t got = ::read(out[0], first, sizeof first);
    if (got > 0) result.out.assign(first, static_cast<std::size_t>(got));
    ::close(out[0]);
    char buffer[4096];
    // Ends when the last write end of the pipe is closed, which is why the parent closed its own
    // err[1] first. Reading before waitpid keeps a child with much to say from blocking on a full
    // pipe.
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        result.err.append(buffer, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child either exits or is killed, so one of these two applies. Death by SIGPIPE would show
    // as signal 13 on Linux.
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

TEST(Output, IntoAPipeThatClosesEndsQuietly) {
    TempDir dir;
    full_game().write(dir / "SAVE1.GAM");
    // Far more than a pipe holds, so that the reader is gone long before the end.
    const std::vector<std::string> arguments(60, "SAVE1.GAM");
    std::vector<std::string> command{"report"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const RunResult run = run_into_closing_pipe(dir.path(), command);
    EXPECT_EQ(run.out.substr(0, 4), "==> ");
    // A reported write error would show here, and a death by SIGPIPE in the signal below; a reader
    // that leaves early counts as success, with status 0.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 0);
}
}  // namespace
