// The report takes the place of SAVEn.DMP only once it is complete, and never writes through
// whatever stands under that name: links are replaced, other kinds of file refuse the dump.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "app/console_texts.hpp"
#include "fault_run.hpp"
#include "sample_saves.hpp"
#include "save_builder.hpp"

namespace {
namespace fs = std::filesystem;

const std::string CREATE_ABORT = "\n Could not create SAVE1.DMP!!\tDump aborted.\n";
const std::string READ_ABORT = "\n Could not open SAVE1.GAM for reading!!\tDump aborted.\n";

std::string sample_save() { return as_text(sample_game().bytes()); }

// The sample's report and console, dumped in a folder with nothing else in it.
const FaultRun& plain_dump() {
    static const FaultRun plain = dump_save(sample_save());
    return plain;
}

unsigned mode_of(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

struct LinkedReport {
    const char* name;
    // Makes SAVE1.DMP in dir a link; answers the file the link leads to, which must not change.
    std::function<fs::path(const TempDir& dir, const TempDir& elsewhere)> make;
};
void PrintTo(const LinkedReport& report, std::ostream* out) { *out << report.name; }

const LinkedReport LINKED_REPORTS[] = {
    {"SymbolicLinkToTheSave",
     [](const TempDir& dir, const TempDir&) {
         fs::create_symlink("SAVE1.GAM", dir / "SAVE1.DMP");
         return dir / "SAVE1.GAM";
     }},
    {"HardLinkToTheSave",
     [](const TempDir& dir, const TempDir&) {
         fs::create_hard_link(dir / "SAVE1.GAM", dir / "SAVE1.DMP");
         return dir / "SAVE1.GAM";
     }},
    {"SymbolicLinkToAFileElsewhere",
     [](const TempDir& dir, const TempDir& elsewhere) {
         write_file(elsewhere / "kept.txt", "kept");
         fs::permissions(elsewhere / "kept.txt", fs::perms(0644));
         fs::create_symlink(elsewhere / "kept.txt", dir / "SAVE1.DMP");
         return elsewhere / "kept.txt";
     }},
    {"DanglingLinkIntoAnotherFolder",
     [](const TempDir& dir, const TempDir& elsewhere) {
         fs::create_symlink(elsewhere / "made.txt", dir / "SAVE1.DMP");
         return elsewhere / "made.txt";
     }},
};

class LinkedReportTest : public testing::TestWithParam<LinkedReport> {};

// The link is replaced by the report; what it led to keeps its bytes and mode, or stays absent.
TEST_P(LinkedReportTest, IsReplacedAndNeverFollowed) {
    TempDir dir;
    TempDir elsewhere;
    write_file(dir / "SAVE1.GAM", sample_save());
    const fs::path target = GetParam().make(dir, elsewhere);
    const bool target_existed = fs::exists(target);
    const std::string target_bytes = target_existed ? read_file(target) : "";
    const unsigned target_mode = target_existed ? mode_of(target) : 0;

    const RunResult run = run_qmark(dir.path(), {"1"});

    EXPECT_EQ(run.out, plain_dump().run.out);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(S_ISREG(mode_of(dir / "SAVE1.DMP"))) << "the report is a file of its own";
    EXPECT_EQ(mode_of(dir / "SAVE1.DMP") & 07777, 0600U);
    EXPECT_EQ(read_file(dir / "SAVE1.DMP"), plain_dump().report);
    EXPECT_EQ(read_file(dir / "SAVE1.GAM"), sample_save()) << "the saved game never changes";
    EXPECT_EQ(fs::exists(target), target_existed);
    if (target_existed) {
        EXPECT_EQ(read_file(target), target_bytes);
        EXPECT_EQ(mode_of(target), target_mode);
    }
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"SAVE1.DMP", "SAVE1.GAM"}));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedReportTest, testing::ValuesIn(LINKED_REPORTS),
                         [](const testing::TestParamInfo<LinkedReport>& test) { return test.param.name; });

struct UnfitReport {
    const char* name;
    std::function<void(const fs::path& report)> make;
};
void PrintTo(const UnfitReport& report, std::ostream* out) { *out << report.name; }

void make_socket(const fs::path& path) {
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(descriptor);
}

const UnfitReport UNFIT_REPORTS[] = {
    {"Folder", [](const fs::path& report) { fs::create_directory(report); }},
    {"Fifo", [](const fs::path& report) { ASSERT_EQ(::mkfifo(report.c_str(), 0600), 0); }},
    {"Socket", make_socket},
};

class UnfitReportTest : public testing::TestWithParam<UnfitReport> {};

// Whatever stands there that is not a file or a link refuses the dump before anything is loaded,
// and stays as it was.
TEST_P(UnfitReportTest, AbortsBeforeLoadingAndStaysAsItWas) {
    TempDir dir;
    write_file(dir / "SAVE1.GAM", sample_save());
    GetParam().make(dir / "SAVE1.DMP");
    const unsigned mode = mode_of(dir / "SAVE1.DMP");

    const RunResult run = run_qmark(dir.path(), {"1"});

    EXPECT_EQ(run.out, BANNER + CREATE_ABORT);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(mode_of(dir / "SAVE1.DMP"), mode);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"SAVE1.DMP", "SAVE1.GAM"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnfitReportTest, testing::ValuesIn(UNFIT_REPORTS),
                         [](const testing::TestParamInfo<UnfitReport>& test) { return test.param.name; });

// A device node named SAVE1.DMP, and a link to one: the node is neither written nor chmod-ed.
// Only root may make device nodes; the nodes are made in the test's own folder.
TEST(DeviceReport, NodeRefusesTheDumpAndALinkToOneIsReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may make a device node";
    TempDir dir;
    TempDir elsewhere;
    write_file(dir / "SAVE1.GAM", sample_save());
    const fs::path node = elsewhere / "null";
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::chmod(node.c_str(), 0666), 0);

    fs::create_symlink(node, dir / "SAVE1.DMP");
    RunResult run = run_qmark(dir.path(), {"1"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(S_ISREG(mode_of(dir / "SAVE1.DMP")));
    EXPECT_EQ(mode_of(node) & 07777, 0666U) << "the node keeps its mode";

    fs::remove(dir / "SAVE1.DMP");
    ASSERT_EQ(::mknod((dir / "SAVE1.DMP").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::chmod((dir / "SAVE1.DMP").c_str(), 0666), 0);
    run = run_qmark(dir.path(), {"1"});
    EXPECT_EQ(run.out, BANNER + CREATE_ABORT);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(S_ISCHR(mode_of(dir / "SAVE1.DMP")));
    EXPECT_EQ(mode_of(dir / "SAVE1.DMP") & 07777, 0666U);
}

// No new file can be made in a folder the user may not write: the dump is refused, and an
// earlier report stays.
TEST(UnwritableFolder, RefusesTheDumpAndKeepsTheEarlierReport) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write in any folder";
    TempDir dir;
    write_file(dir / "SAVE1.GAM", sample_save());
    write_file(dir / "SAVE1.DMP", "earlier");
    fs::permissions(dir.path(), fs::perms(0500));
    const RunResult run = run_qmark(dir.path(), {"1"});
    fs::permissions(dir.path(), fs::perms(0700));
    EXPECT_EQ(run.out, BANNER + CREATE_ABORT);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(dir / "SAVE1.DMP"), "earlier");
}

// A failed write leaves the earlier report as it was, and no new file beside it.
TEST(FailedWrite, KeepsTheEarlierReportWhole) {
    TempDir dir;
    write_file(dir / "SAVE1.GAM", as_text(full_game().bytes()));
    write_file(dir / "SAVE1.DMP", "earlier");
    const RunResult run = run_qmark(dir.path(), {"1"}, {.file_size_limit = 100000});
    EXPECT_TRUE(run.out.ends_with("\n Could not write SAVE1.DMP!!\tDump aborted.\n")) << run.out;
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(dir / "SAVE1.DMP"), "earlier");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"SAVE1.DMP", "SAVE1.GAM"}));
}

// Runs at once in one folder: each writes its own new file, so the report left is always one
// whole report, and every run says it is done.
TEST(RunsAtOnce, LeaveOneWholeReport) {
    TempDir dir;
    write_file(dir / "SAVE1.GAM", as_text(full_game().bytes()));
    const FaultRun complete = dump_save(as_text(full_game().bytes()));
    for (int round = 0; round < 20; ++round) {
        auto first = std::async(std::launch::async, [&] { return run_qmark(dir.path(), {"1"}); });
        auto second = std::async(std::launch::async, [&] { return run_qmark(dir.path(), {"1"}); });
        EXPECT_EQ(first.get().exit_status, 0);
        EXPECT_EQ(second.get().exit_status, 0);
        ASSERT_EQ(read_file(dir / "SAVE1.DMP"), complete.report) << "round " << round;
        ASSERT_EQ(names_in(dir.path()), (std::vector<std::string>{"SAVE1.DMP", "SAVE1.GAM"}));
    }
}

// The saved game is read whole before the report is made, so a run short of descriptors still
// reads it; and a save that fails while being read is not read at all.
TEST(SavedGame, IsReadWholeBeforeTheReportIsMade) {
    const FaultRun few = dump_save(sample_save(), {.descriptor_limit = 4});
    EXPECT_EQ(few.run.out, plain_dump().run.out);
    EXPECT_EQ(few.report, plain_dump().report);
}

TEST(SavedGame, AReadErrorAbortsTheDumpBeforeAnyReport) {
    TempDir dir;
    fs::create_symlink("/proc/self/mem", dir / "SAVE1.GAM");
    const RunResult run = run_qmark(dir.path(), {"1"});
    EXPECT_EQ(run.out, BANNER + READ_ABORT);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"SAVE1.GAM"});
}
}  // namespace
