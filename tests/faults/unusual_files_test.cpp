// Saved games and reports that are not plain files: qmark turns them down at once and never waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/console_texts.hpp"
#include "fault_run.hpp"
#include "save_builder.hpp"

namespace {
namespace fs = std::filesystem;

const std::string READ_ABORT = "\n Could not open SAVE1.GAM for reading!!\tDump aborted.\n";

// A descriptor the test holds open while qmark runs, closed at the end of the test.
struct HeldOpen {
    int descriptor = -1;
    ~HeldOpen() {
        if (descriptor >= 0) ::close(descriptor);
    }
};

struct UnreadableSave {
    const char* name;
    std::function<void(const TempDir&, HeldOpen&)> make;
};
void PrintTo(const UnreadableSave& save, std::ostream* out) { *out << save.name; }

void link_save_to(const TempDir& dir, const fs::path& target) {
    fs::create_symlink(target, dir / "SAVE1.GAM");
}

// A FIFO with a writer that never closes it and bytes waiting: a reader that went on to the end
// of the file would wait for ever.
void make_fifo_with_writer(const TempDir& dir, HeldOpen& writer) {
    const fs::path fifo = dir / "SAVE1.GAM";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    writer.descriptor = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer.descriptor, 0);
    const std::string some_bytes(100, '\x01');
    ASSERT_EQ(::write(writer.descriptor, some_bytes.data(), some_bytes.size()), 100);
}

const UnreadableSave UNREADABLE_SAVES[] = {
    {"FifoWithAWriterAndBytesWaiting", make_fifo_with_writer},
    {"LinkToAnEndlessDevice", [](const TempDir& dir, HeldOpen&) { link_save_to(dir, "/dev/zero"); }},
    {"LinkToItself", [](const TempDir& dir, HeldOpen&) { link_save_to(dir, "SAVE1.GAM"); }},
    {"LinkToNothing", [](const TempDir& dir, HeldOpen&) { link_save_to(dir, "gone"); }},
    {"LinkToAFolder",
     [](const TempDir& dir, HeldOpen&) {
         fs::create_directory(dir / "folder");
         link_save_to(dir, "folder");
     }},
};

class UnreadableSaveTest : public testing::TestWithParam<UnreadableSave> {};

TEST_P(UnreadableSaveTest, AbortsTheDumpBeforeAnyReport) {
    TempDir dir;
    HeldOpen held;
    GetParam().make(dir, held);
    const RunResult run = run_qmark(dir.path(), {"1"});
    EXPECT_EQ(run.out, BANNER + READ_ABORT);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_FALSE(fs::exists(dir / "SAVE1.DMP"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSaveTest, testing::ValuesIn(UNREADABLE_SAVES),
                         [](const testing::TestParamInfo<UnreadableSave>& test) { return test.param.name; });

// A FIFO named SAVE1.DMP that nobody reads: the report may not take its place, so the dump is
// aborted before loading, and the FIFO stays what it was.
TEST(UnwritableReport, FifoWithNoReaderAbortsTheDump) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE1.GAM");
    ASSERT_EQ(::mkfifo((dir / "SAVE1.DMP").c_str(), 0600), 0);
    const RunResult run = run_qmark(dir.path(), {"1"});
    EXPECT_EQ(run.out, BANNER + "\n Could not create SAVE1.DMP!!\tDump aborted.\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(fs::is_fifo(dir / "SAVE1.DMP"));
}
}  // namespace
