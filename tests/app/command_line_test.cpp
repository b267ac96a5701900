// The game number from the command line: which arguments dump a game and which give the usage.
#include <gtest/gtest.h>

#include <set>

#include "app/console_texts.hpp"
#include "run_qmark.hpp"
#include "save_builder.hpp"
#include "temp_dir.hpp"

namespace {
// Runs the program with one argument list at a time in a directory that holds nine saves, then
// compares console, exit status and directory listing with what the list should give. The listing
// is taken before and after the run as a set of names, so the order in which the file system
// returns entries does not matter and an unexpected file shows up as a difference.
std::set<std::string> names_in(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

struct Reading {
    std::vector<std::string> arguments;
    int game;  // 0: the usage message
};

// GoogleTest finds this overload through the parameter's namespace and prints failing cases with
// it. The quotes make an empty or blank argument visible: {""} prints as qmark ''.
void PrintTo(const Reading& reading, std::ostream* out) {
    *out << "qmark";
    for (const std::string& argument : reading.arguments) *out << " '" << argument << "'";
}

class ArgumentReading : public testing::TestWithParam<Reading> {};

TEST_P(ArgumentReading, DumpsTheGameItNamesOrGivesTheUsage) {
    const Reading& reading = GetParam();
    TempDir dir;
    // All nine games exist, so a wrongly read number would produce a report instead of failing on
    // a missing save.
    for (int n = 1; n <= 9; ++n) SaveBuilder().write(dir / ("SAVE" + std::to_string(n) + ".GAM"));
    const auto before = names_in(dir.path());

    const RunResult run = run_qmark(dir.path(), reading.arguments);

    if (reading.game == 0) {
        EXPECT_EQ(run.out, BANNER + USAGE);
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(names_in(dir.path()), before) << "no file may be touched";
    } else {
        const std::string report = "SAVE" + std::to_string(reading.game) + ".DMP";
        EXPECT_EQ(run.out, BANNER + dump_progress(reading.game) + DONE);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(read_file(dir / report), EMPTY_REPORT);
        auto expected = before;
        expected.insert(report);
        EXPECT_EQ(names_in(dir.path()), expected) << "one report, and nothing else";
    }
    EXPECT_EQ(run.err, "");
}

// Leading white space, a plus sign and leading zeros are accepted, text after the number is
// ignored, and so is a second argument. The large values guard against wrapping: 65537 is 65536 +
// 1 and would become 1 in 16 bits, 4294967299 is 4294967296 + 3 and would become 3 in 32 bits, and
// the twenty nines do not fit in 64 bits.
INSTANTIATE_TEST_SUITE_P(Arguments, ArgumentReading,
                         testing::Values(Reading{{"3"}, 3}, Reading{{"+3"}, 3}, Reading{{"03"}, 3},
                                         Reading{{"3abc"}, 3}, Reading{{" 5"}, 5},
                                         Reading{{"\t\n\v\f\r 6"}, 6}, Reading{{"9", "4"}, 9},
                                         Reading{{"1"}, 1}, Reading{{"000000000000000000000007"}, 7},
                                         Reading{{"0"}, 0}, Reading{{"-1"}, 0}, Reading{{"-3"}, 0},
                                         Reading{{"-0"}, 0}, Reading{{"10"}, 0}, Reading{{"65537"}, 0},
                                         Reading{{"abc"}, 0}, Reading{{""}, 0}, Reading{{"+"}, 0},
                                         Reading{{"4294967299"}, 0}, Reading{{"99999999999999999999"}, 0},
                                         Reading{{"a3"}, 0}, Reading{{"+-3"}, 0}));
}  // namespace
