// quillmark check, run as a user runs it: each record left out although not empty, a file too
// short to hold every field, and the status that says whether anything was found; and the same
// words of a short file from the commands that show a game.
#include <gtest/gtest.h>

#include "run_quillmark.hpp"

namespace {
TEST(Check, ListsEachRecordLeftOutWithItsFileTableIndexOffsetAndReason) {
    TempDir dir;
    SaveBuilder edited = sample_game();
    edited.unit(17, {.owner = 7})
        .unit(20, {.owner = 1, .type = 3, .hero_slot = 4})
        .item(2, {.name = "Cracked Orb", .icon = 200})
        .city(99, {.name = "Gone", .population = 30});
    edited.write(dir / "edited.gam");
    sample_game().write(dir / "clean.gam");
    // Cut inside unit 1: its first bytes are there, the rest read as 0, so its type reads as the
    // hero type 0 with hero slot 0.
    full_game().write(dir / "short.gam", SaveBuilder::unit_offset(1) + 8);

    const RunResult run = run_quillmark(dir.path(), {"check", "clean.gam", "edited.gam", "short.gam"});
    EXPECT_EQ(
        run.out,
        "edited.gam: items[2] at offset 28700: icon 200 is not 0..115\n"
        "edited.gam: cities[99] at offset 46786: population 30 is not 0..25\n"
        "edited.gam: units[17] at offset 47440: owner 7 is not 0..5\n"
        "edited.gam: units[20] at offset 47536: hero_slot 4 is hero entry 10 (wizard 1, slot 4), which names "
        "no unit\n"
        "short.gam: 46936 bytes, shorter than the 78892 bytes that hold every field; the missing bytes read "
        "as 0\n"
        "short.gam: units[1] at offset 46928: hero_slot 0 is hero entry 6 (wizard 1, slot 0), which names "
        "unit 214\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 1);
}

TEST(Check, SaysNothingAndExits0ForGamesWithNothingLeftOut) {
    TempDir dir;
    for (const auto& [name, save] : {std::pair{"sample.gam", sample_game()},
                                     {"full.gam", full_game()},
                                     {"empty.gam", SaveBuilder()},
                                     {"zeros.gam", SaveBuilder::zeros()}})
        save.write(dir / name);
    const RunResult run =
        run_quillmark(dir.path(), {"check", "sample.gam", "full.gam", "empty.gam", "-", "zeros.gam"},
                      {.input = bytes_of(sample_game())});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

TEST(Check, ExitsWith1ForAFileItCannotReadAndChecksTheOthers) {
    TempDir dir;
    SaveBuilder().unit(0, {.x = 99}).write(dir / "bad.gam");
    const RunResult run = run_quillmark(dir.path(), {"check", "-o", "found.txt", "missing.gam", "bad.gam"});
    EXPECT_EQ(run.err, "quillmark: missing.gam: No such file or directory\n");
    EXPECT_EQ(read_file(dir / "found.txt"), "bad.gam: units[0] at offset 46896: x 99 is not 0..59\n");
    EXPECT_EQ(run.exit_status, 1);
}
// The commands that show a game say on standard error what check says of a file that is not a
// saved game's length, too short or too long, and still show it and exit 0; a saved game's
// length gets no warning.
TEST(FileLength, IsWarnedOfOnStandardErrorByEachCommandThatShowsAGame) {
    TempDir dir;
    full_game().write(dir / "short.gam", 1000);
    sample_game().write(dir / "whole.gam");
    std::string longer = bytes_of(sample_game()) + "trailing";
    write_file(dir / "long.gam", longer);
    const std::string short_warning =
        "quillmark: short.gam: 1000 bytes, shorter than the 78892 bytes that hold every field; the missing "
        "bytes read as 0\n";
    const std::string long_warning =
        "quillmark: long.gam: longer than the 78896 bytes of a saved game; its tables are read from them and "
        "the rest is not read\n";
    const RunResult check = run_quillmark(dir.path(), {"check", "short.gam", "long.gam"});
    EXPECT_EQ(check.out, short_warning.substr(11) + long_warning.substr(11)) << "check's own words";
    for (const std::string command : {"report", "json", "map", "html"}) {
        SCOPED_TRACE(command);
        for (const auto& [file, warning] :
             {std::pair{"short.gam", short_warning}, {"long.gam", long_warning}}) {
            const RunResult run = run_quillmark(dir.path(), {command, file});
            EXPECT_EQ(run.err, warning);
            EXPECT_NE(run.out, "");
            EXPECT_EQ(run.exit_status, 0);
        }
        const RunResult from_input =
            run_quillmark(dir.path(), {command, "-"}, {.input = bytes_of(SaveBuilder::zeros()).substr(0, 5)});
        EXPECT_EQ(
            from_input.err,
            "quillmark: -: 5 bytes, shorter than the 78892 bytes that hold every field; the missing bytes "
            "read as 0\n");
        EXPECT_EQ(from_input.exit_status, 0);
        EXPECT_EQ(run_quillmark(dir.path(), {command, "whole.gam"}).err, "");
    }
}
}  // namespace
