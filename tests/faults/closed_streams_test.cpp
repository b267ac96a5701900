// qmark started with its standard streams closed: the report's file may then take descriptor 0,
// 1 or 2, and no console text may end up in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fault_run.hpp"
#include "sample_saves.hpp"

namespace {
using namespace std::chrono_literals;

// Long enough for any machine; only a program that hangs ever reaches it.
constexpr auto HANG_LIMIT = 60s;

struct ClosedStreams {
    const char* name;
    std::vector<int> descriptors;
};
void PrintTo(const ClosedStreams& streams, std::ostream* out) { *out << streams.name; }

// Runs qmark 1 in dir with the descriptors closed, and answers its exit status (-1 for a signal).
int run_with_closed(const std::filesystem::path& dir, const std::vector<int>& closed) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        for (const int descriptor : closed) ::close(descriptor);
        exec_in(dir, command_line(QMARK_BINARY, {"1"}));
    }
    const auto deadline = std::chrono::steady_clock::now() + HANG_LIMIT;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            throw std::runtime_error("qmark did not end: it hangs");
        }
        ::usleep(1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ClosedStreamsTest : public testing::TestWithParam<ClosedStreams> {};

TEST_P(ClosedStreamsTest, ReportIsTheSameAsWithOpenStreams) {
    const std::string save = as_text(full_game().bytes());
    const FaultRun open_streams = dump_save(save);
    ASSERT_EQ(open_streams.run.exit_status, 0);

    TempDir dir;
    write_file(dir / "SAVE1.GAM", save);
    EXPECT_EQ(run_with_closed(dir.path(), GetParam().descriptors), 0);
    EXPECT_TRUE(read_file(dir / "SAVE1.DMP") == open_streams.report) << "a console text reached the report";
}

INSTANTIATE_TEST_SUITE_P(Streams, ClosedStreamsTest,
                         testing::Values(ClosedStreams{"Output", {STDOUT_FILENO}},
                                         ClosedStreams{"OutputAndErrors", {STDOUT_FILENO, STDERR_FILENO}},
                                         ClosedStreams{"AllThree",
                                                       {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}}),
                         [](const testing::TestParamInfo<ClosedStreams>& test) { return test.param.name; });
}  // namespace
