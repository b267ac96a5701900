// The dump run end to end: the read test, the report file's life, the console, write failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/console_texts.hpp"
#include "example_records.hpp"
#include "report/golden_records.hpp"
#include "run_qmark.hpp"
#include "save_builder.hpp"
#include "temp_dir.hpp"

namespace {
namespace fs = std::filesystem;

unsigned permissions_of(const fs::path& path) {
    // Zeroed first, so that a path stat cannot read gives 0, which does not match the expected
    // 0600.
    struct stat status {};
    ::stat(path.c_str(), &status);
    // The mask drops the file type but keeps the set-user-ID, set-group-ID and sticky bits, so a
    // stray one of these fails the comparison too.
    return status.st_mode & 07777;
}

TEST(DumpRun, GameWithNothingInUseGivesTheFourSectionHeaders) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE3.GAM");
    const RunResult run = run_qmark(dir.path(), {"3"});
    EXPECT_EQ(run.out, BANNER + dump_progress(3) + DONE);
    EXPECT_EQ(run.exit_status, 0);
    const std::string report = read_file(dir / "SAVE3.DMP");
    EXPECT_EQ(report, EMPTY_REPORT);
    // 18 bytes for the first header, then 40, 18 and 16, each with its blank line: this holds the
    // EMPTY_REPORT constant itself to its size.
    EXPECT_EQ(report.size(), 92U);
}

TEST(DumpRun, ReportLinesEndInCarriageReturnAndLineFeed) {
    TempDir dir;
    SaveBuilder save;
    save.item(12, STORM_EDGE);
    save.unit(7, SWORDSMEN_ON_THEIR_WAY);
    save.write(dir / "SAVE6.GAM");

    const RunResult run = run_qmark(dir.path(), {"6"});

    // One dot for the item and one for the unit; a section without records gets none.
    EXPECT_EQ(run.out, BANNER + dump_progress(6, 0, 1, 0, 1) + DONE);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(
        read_file(dir / "SAVE6.DMP"),
        with_crlf("Wizards\n-------\n\nItems In The Game\n-----------------\n" + STORM_EDGE_GOLDEN.block +
                  "\nCities\n------\n\nUnits\n-----\n" + SWORDSMEN_GOLDEN.block));
}

TEST(DumpRun, MissingSaveAbortsWithoutTouchingAnyReport) {
    TempDir dir;
    const std::string abort = BANNER + "\n Could not open SAVE4.GAM for reading!!\tDump aborted.\n";

    RunResult run = run_qmark(dir.path(), {"4"});
    EXPECT_EQ(run.out, abort);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_FALSE(fs::exists(dir / "SAVE4.DMP"));

    // The second round needs a report in place, the first needs none: a missing save must neither
    // create a report nor empty an earlier one.
    write_file(dir / "SAVE4.DMP", "an earlier report");
    run = run_qmark(dir.path(), {"4"});
    EXPECT_EQ(run.out, abort);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(dir / "SAVE4.DMP"), "an earlier report");
}

TEST(DumpRun, SaveThatIsNoRegularFileIsNotRead) {
    TempDir dir;
    fs::create_directory(dir / "SAVE4.GAM");
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a run that
    // did so would hang. ASSERT, because without the FIFO game 5 would be a merely missing save
    // and pass for the wrong reason.
    ASSERT_EQ(::mkfifo((dir / "SAVE5.GAM").c_str(), 0600), 0);

    for (const std::string game : {"4", "5"}) {
        const RunResult run = run_qmark(dir.path(), {game});
        EXPECT_EQ(run.out, BANNER + "\n Could not open SAVE" + game + ".GAM for reading!!\tDump aborted.\n");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_FALSE(fs::exists(dir / ("SAVE" + game + ".DMP")));
    }
}

TEST(DumpRun, EarlierReportIsReplacedWhole) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    // Far longer than the 92 bytes of the new report, so a tail left from writing over the old
    // file would show.
    write_file(dir / "SAVE2.DMP", std::string(100000, 'x'));
    const RunResult run = run_qmark(dir.path(), {"2"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(dir / "SAVE2.DMP"), EMPTY_REPORT);
}

TEST(DumpRun, ReportIsReadableAndWritableByItsOwnerOnly) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    SaveBuilder().write(dir / "SAVE3.GAM");
    write_file(dir / "SAVE3.DMP", "old");
    fs::permissions(dir / "SAVE3.DMP", fs::perms(0644));
    const mode_t old_mask = ::umask(0);  // the child inherits it: a new report must not take 0666

    // EXPECT and not ASSERT up to the second umask call: a failed ASSERT would return early and
    // leave the mask at 0 for later tests in this process.
    EXPECT_EQ(run_qmark(dir.path(), {"2"}).exit_status, 0);
    EXPECT_EQ(run_qmark(dir.path(), {"3"}).exit_status, 0);
    ::umask(old_mask);

    EXPECT_EQ(permissions_of(dir / "SAVE2.DMP"), 0600U);
    EXPECT_EQ(permissions_of(dir / "SAVE3.DMP"), 0600U);
}

TEST(DumpRun, ReportThatCannotBeCreatedAborts) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE3.GAM");
    // A directory cannot be opened for writing even by root, so this test needs no skip.
    fs::create_directory(dir / "SAVE3.DMP");
    const RunResult run = run_qmark(dir.path(), {"3"});
    EXPECT_EQ(run.out, BANNER + "\n Could not create SAVE3.DMP!!\tDump aborted.\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(fs::is_directory(dir / "SAVE3.DMP"));
}

TEST(DumpRun, ReadOnlyReportIsLeftAsItWas) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
    TempDir dir;
    SaveBuilder().write(dir / "SAVE3.GAM");
    write_file(dir / "SAVE3.DMP", "kept");
    // Only the file is read-only; its folder would still allow replacing it by a rename, so the
    // unchanged text shows that the file's own permission counts.
    fs::permissions(dir / "SAVE3.DMP", fs::perms(0444));
    const RunResult run = run_qmark(dir.path(), {"3"});
    EXPECT_EQ(run.out, BANNER + "\n Could not create SAVE3.DMP!!\tDump aborted.\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(dir / "SAVE3.DMP"), "kept");
}

TEST(DumpRun, FailedWriteIsReportedInsteadOfDone) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE3.GAM");
    // 40 bytes fall inside the 92-byte report, so the write cannot finish. The progress of all
    // four sections is still expected, with the error in place of Done.
    const RunResult run = run_qmark(dir.path(), {"3"}, {.file_size_limit = 40});
    EXPECT_EQ(run.out, BANNER + dump_progress(3) + "\n Could not write SAVE3.DMP!!\tDump aborted.\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_FALSE(fs::exists(dir / "SAVE3.DMP")) << "no partial report";
}

TEST(DumpRun, ConsoleIsCompleteWhenItIsAPipe) {
    TempDir dir;
    SaveBuilder save;
    // Each unit adds a dot, so the console holds a run of 1000 dots without a line break; output
    // left behind in a buffer at exit would make the comparison fail.
    for (std::size_t unit = 0; unit < 1000; ++unit) save.unit(unit, {.owner = 5});
    save.write(dir / "SAVE9.GAM");
    const RunResult run = run_qmark(dir.path(), {"9"});
    EXPECT_EQ(run.out, BANNER + dump_progress(9, 0, 0, 0, 1000) + DONE);
}
}  // namespace
