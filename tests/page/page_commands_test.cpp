// quillmark map and quillmark html, run as a user runs them: the bytes they write, by path, from
// standard input and to a file, and what they do with a file they cannot read.
#include <gtest/gtest.h>

#include <string>

#include "cli/run_quillmark.hpp"
#include "map/map.hpp"
#include "page/page.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
// Gives the expected bytes of the map command: the map writer is run in this process, with no
// command line in between, and with plain line feeds, so the command's output has to match it byte
// for byte.
std::string map_in_memory(const SaveBuilder& save) {
    std::string svg;
    OutputWriter out(string_sink(svg), LineEnds::lf);
    write_map(out, *load(save));
    EXPECT_TRUE(out.finish());
    return svg;
}

// The title is a parameter because the page shows where its save came from; the save's size goes
// in as well, so both must agree with what the command passes for the same input.
std::string page_in_memory(const SaveBuilder& save, std::string_view title) {
    std::string html;
    OutputWriter out(string_sink(html), LineEnds::lf);
    write_page(out, *load(save), title, save.bytes().size());
    EXPECT_TRUE(out.finish());
    return html;
}

// A plain function pointer, so a function or a lambda without captures fits, and each game is
// built only when its test runs.
struct Game {
    const char* name;
    SaveBuilder (*make)();
};

class PictureOfGame : public testing::TestWithParam<Game> {};

TEST_P(PictureOfGame, IsTheMapAndThePageByPathFromStandardInputAndToAFile) {
    const SaveBuilder save = GetParam().make();
    TempDir dir;
    save.write(dir / "turn 12.gam");
    // The map is the same for both inputs, while the page differs by its title: the path as given,
    // or "standard input".
    const struct {
        std::string command;
        std::string by_path;   // what it writes for the file by its path
        std::string by_input;  // and from standard input
    } cases[] = {
        {"map", map_in_memory(save), map_in_memory(save)},
        {"html", page_in_memory(save, "turn 12.gam"), page_in_memory(save, "standard input")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const RunResult by_path = run_quillmark(dir.path(), {c.command, "turn 12.gam"});
        EXPECT_EQ(by_path.out, c.by_path);
        EXPECT_EQ(by_path.err, "");
        EXPECT_EQ(by_path.exit_status, 0);

        const RunResult by_input = run_quillmark(dir.path(), {c.command, "-"}, {.input = bytes_of(save)});
        EXPECT_EQ(by_input.out, c.by_input);
        EXPECT_EQ(by_input.exit_status, 0);

        // Both commands write to the same "out", so the html round also shows that the map left
        // there by the round before is replaced whole.
        const RunResult to_file = run_quillmark(dir.path(), {c.command, "-o", "out", "turn 12.gam"});
        EXPECT_EQ(to_file.out, "");
        EXPECT_EQ(to_file.exit_status, 0);
        EXPECT_EQ(read_file(dir / "out"), c.by_path);
    }
    EXPECT_EQ(read_file(dir / "turn 12.gam"), bytes_of(save)) << "the saved game is only read";
}

// The third argument ends each test's name with the game's name, which GoogleTest needs to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Games, PictureOfGame,
                         testing::Values(Game{"sample", sample_game}, Game{"full", full_game},
                                         Game{"empty", [] { return SaveBuilder(); }}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PictureCommands, SayWhyAFileCannotBeReadAndWriteNothing) {
    TempDir dir;
    sample_game().write(dir / "SAVE1.GAM");
    for (const std::string command : {"map", "html"}) {
        SCOPED_TRACE(command);
        const RunResult missing = run_quillmark(dir.path(), {command, "-o", "out", "missing.gam"});
        EXPECT_EQ(missing.err, "quillmark: missing.gam: No such file or directory\n");
        EXPECT_EQ(missing.out, "");
        EXPECT_EQ(missing.exit_status, 1);
        // A missing input must not leave even an empty output file behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));

        // Naming the input as the output is refused with status 2, not the 1 of a missing file,
        // and the save must keep its bytes; the next round reads it again.
        const RunResult over_input = run_quillmark(dir.path(), {command, "-o", "SAVE1.GAM", "SAVE1.GAM"});
        EXPECT_EQ(over_input.exit_status, 2);
        EXPECT_NE(over_input.err, "");
        EXPECT_EQ(read_file(dir / "SAVE1.GAM"), bytes_of(sample_game()));

        const RunResult two_files = run_quillmark(dir.path(), {command, "SAVE1.GAM", "SAVE1.GAM"});
        EXPECT_EQ(two_files.exit_status, 2) << "one saved game at a time";
        EXPECT_EQ(two_files.out, "");
    }
}

// The README shows the sample's map; the build makes it again with the sample_map_picture target.
TEST(SampleMapPicture, IsWhatTheBuildMakesNow) {
    TempDir dir;
    sample_game().write(dir / "SAVE1.GAM");
    const RunResult run = run_quillmark(dir.path(), {"map", "SAVE1.GAM"});
    ASSERT_EQ(run.exit_status, 0);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both whole pictures on a mismatch.
    EXPECT_TRUE(run.out == read_file(SAMPLE_MAP_PICTURE))
        << SAMPLE_MAP_PICTURE << " is not the sample's map as the build makes it now; make it again with\n"
        << "  cmake --build build/test --target sample_map_picture";
}
}  // namespace
