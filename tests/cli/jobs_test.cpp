// quillmark's commands over many files with -j N: several files worked on at once, and the same
// bytes, messages and exit status as one file at a time, whatever the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "archive_saves.hpp"
#include "run_quillmark.hpp"
#include "savegame/file_length.hpp"

namespace {
constexpr std::size_t SAVES = 240;
// Small games, so that the outputs of a few hundred stay a few megabytes.
constexpr ArchiveSaves::Stages SMALL_GAMES = {.most_cities = 12, .most_units = 60};
// Where some saves are cut: inside a unit record.
constexpr std::size_t CUT_AT = SaveBuilder::unit_offset(3) + 5;

std::string standard_input() { return bytes_of(sample_game()).substr(0, CUT_AT); }

// Saved games in a folder, and among them paths that cannot be read (missing, folders) and files
// that can but are short (empty, cut inside the units), each with what is said of it on
// standard error.
struct Archive {
    struct Path {
        std::string path;
        std::string not_read;  // why it cannot be read, or empty
        std::size_t length;    // its length when it can
    };
    TempDir dir;
    std::vector<Path> paths;

    Archive() {
        ArchiveSaves saves(SMALL_GAMES);
        for (std::size_t n = 0; n < SAVES; ++n) {
            const std::string name = "save" + std::to_string(n) + ".GAM";
            const SaveBuilder save = saves.next_save();
            const std::size_t length = n % 37 == 5 ? CUT_AT : n == 100 ? 0 : SaveBuilder::file_size;
            save.write(dir / name, length);
            paths.push_back({name, "", length});
            if (n % 23 == 7)
                paths.push_back({"missing" + std::to_string(n) + ".GAM", std::strerror(ENOENT), 0});
            if (n % 41 == 11) {
                const std::string folder = "folder" + std::to_string(n);
                std::filesystem::create_directory(dir / folder);
                paths.push_back({folder, std::strerror(EISDIR), 0});
            }
        }
        // Standard input, once, in the middle: a save cut short, which fits in the pipe's buffer
        // (the test writes it whole before reading what the program writes).
        paths.insert(paths.begin() + SAVES / 2, {"-", "", CUT_AT});
    }

    // What standard error holds: a line for each path that cannot be read, and with
    // short_warnings one for each file too short to hold every field, in the order of the paths.
    std::string messages(bool short_warnings, bool reading_input) const {
        std::string text;
        for (const Path& path : paths) {
            if (!reading_input && path.path == "-") continue;
            if (!path.not_read.empty())
                text += "quillmark: " + path.path + ": " + path.not_read + "\n";
            else if (short_warnings && is_short_file(path.length))
                text += "quillmark: " + path.path + ": " + short_file_text(path.length) + "\n";
        }
        return text;
    }

    // reading_input: with "-" among the paths; else without.
    RunResult run(const std::vector<std::string>& options, const std::string& jobs, bool reading_input = true,
                  const RunOptions& run_options = {.input = standard_input()}) const {
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"-j", jobs});
        for (const Path& path : paths)
            if (reading_input || path.path != "-") arguments.push_back(path.path);
        return run_quillmark(dir.path(), arguments, run_options);
    }
};

const Archive& archive() {
    static const Archive shared;
    return shared;
}

struct Command {
    const char* name;
    std::vector<std::string> options;
    std::string in_output;  // what the output holds for the cut saves, the least it must show
    // Whether "-" is among the paths. history shows when each save was written: for standard
    // input, a pipe, that is when the test wrote to it, which differs from run to run.
    bool reading_input = true;
    // Whether it warns on standard error of a file too short to hold every field (check writes
    // that in its output).
    bool warns_of_short_files = false;
};

void PrintTo(const Command& command, std::ostream* out) { *out << command.name; }

class ManyFiles : public testing::TestWithParam<Command> {};

TEST_P(ManyFiles, GiveTheSameBytesMessagesAndStatusWithEightJobsAsWithOne) {
    const Command& command = GetParam();
    const RunResult one = archive().run(command.options, "1", command.reading_input);
    EXPECT_EQ(one.err, archive().messages(command.warns_of_short_files, command.reading_input))
        << "each file that cannot be read, in its place";
    EXPECT_EQ(one.exit_status, 1);
    EXPECT_NE(one.out.find(command.in_output), std::string::npos);

    const RunResult eight = archive().run(command.options, "8", command.reading_input);
    // Compared as booleans first: a difference in megabytes of output is no message to read.
    EXPECT_TRUE(eight.out == one.out)
        << "outputs of " << eight.out.size() << " and " << one.out.size() << " bytes differ from byte "
        << std::mismatch(eight.out.begin(), eight.out.end(), one.out.begin(), one.out.end()).first -
               eight.out.begin();
    EXPECT_EQ(eight.err, one.err);
    EXPECT_EQ(eight.exit_status, one.exit_status);

    // More jobs than files' worth of waiting room, and to a file: the same.
    const RunResult to_file = archive().run(
        [&] {
            std::vector<std::string> options = command.options;
            options.insert(options.end(), {"-o", "out.txt"});
            return options;
        }(),
        "300", command.reading_input);
    EXPECT_EQ(to_file.out, "");
    EXPECT_TRUE(read_file(archive().dir / "out.txt") == one.out);
    EXPECT_EQ(to_file.err, one.err);
    EXPECT_EQ(to_file.exit_status, one.exit_status);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ManyFiles,
    testing::Values(
        Command{"report", {"report"}, "==> save5.GAM <==\n", true, true},
        Command{"report_crlf_units",
                {"report", "--crlf", "--sections", "units"},
                "==> save5.GAM <==\r\n",
                true,
                true},
        Command{"json", {"json"}, "    \"file\": \"save5.GAM\",\n", true, true},
        Command{"json_lines", {"json", "--lines"}, "\n{\"format\":", true, true},
        Command{"check", {"check"}, "save5.GAM: " + std::to_string(CUT_AT) + " bytes, shorter than the"},
        Command{"history_csv", {"history", "--csv", "--as-given"}, "\r\nsave5.GAM,", false},
        Command{"history_page", {"history", "--as-given"}, "save5.GAM", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ManyFilesToAFullDevice, StopWithTheSameMessageAndStatusWhateverTheJobs) {
    const RunOptions full_device = {.output_file = "/dev/full"};
    const RunResult one = archive().run({"json", "--lines"}, "1", true, full_device);
    const RunResult eight = archive().run({"json", "--lines"}, "8", true, full_device);
    EXPECT_NE(one.err.find("quillmark: standard output: " + std::string(std::strerror(ENOSPC))),
              std::string::npos);
    EXPECT_EQ(eight.err, one.err);
    EXPECT_EQ(one.exit_status, 1);
    EXPECT_EQ(eight.exit_status, 1);
}

TEST(JobsOption, TakesAWholeNumberOfAtLeastOne) {
    TempDir dir;
    sample_game().write(dir / "SAVE1.GAM");
    for (const char* jobs : {"0", "-1", "two", ""}) {
        const RunResult run = run_quillmark(dir.path(), {"json", "-j", jobs, "SAVE1.GAM"});
        EXPECT_EQ(run.exit_status, 2) << "-j '" << jobs << "'";
        EXPECT_EQ(run.out, "");
    }
    const RunResult given = run_quillmark(dir.path(), {"check", "--jobs=2", "SAVE1.GAM", "SAVE1.GAM"});
    EXPECT_EQ(given.exit_status, 0);
    EXPECT_EQ(given.err, "");
}
}  // namespace
