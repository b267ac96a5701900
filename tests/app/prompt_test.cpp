// The one-key prompt, on a real pseudo-terminal and through a pipe.
#include <gtest/gtest.h>

#include <csignal>

#include "app/console_texts.hpp"
#include "run_qmark.hpp"
#include "save_builder.hpp"
#include "temp_dir.hpp"

namespace {
namespace fs = std::filesystem;

TEST(Prompt, OtherKeysLeaveNoTraceAndADigitChoosesTheGame) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    SaveBuilder().write(dir / "SAVE3.GAM");
    TerminalSession terminal(dir.path(), {});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    EXPECT_FALSE(terminal.settings_now().c_lflag & ECHO) << "keys must not echo while it waits";
    EXPECT_FALSE(terminal.settings_now().c_lflag & ICANON) << "keys must not wait for Enter";

    // x, Enter, a colon, Delete, F5, the arrow keys in both forms, then 2.
    terminal.type("x\r:\x1b[3~\x1b[15~\x1b[A\x1bOB2");
    const RunResult run = terminal.finish();

    EXPECT_EQ(run.out, BANNER + PROMPT + "2" + dump_progress(2) + DONE);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(fs::exists(dir / "SAVE2.DMP"));
    EXPECT_FALSE(fs::exists(dir / "SAVE3.DMP")) << "the 3 of Delete's sequence must not choose game 3";
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
}

TEST(Prompt, KeyZeroEndsTheRunTouchingNoFile) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE1.GAM");
    TerminalSession terminal(dir.path(), {});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    terminal.type("0");
    const RunResult run = terminal.finish();
    EXPECT_EQ(run.out, BANNER + PROMPT + "0");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_FALSE(fs::exists(dir / "SAVE1.DMP"));
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
}

struct Interruption {
    const char* name;
    int signal_number;
    bool typed;  // sent as the terminal's interrupt key rather than by kill
};

void PrintTo(const Interruption& interruption, std::ostream* out) { *out << interruption.name; }

class PromptInterrupted : public testing::TestWithParam<Interruption> {};

TEST_P(PromptInterrupted, SignalLeavesTheTerminalAsItWas) {
    TempDir dir;
    TerminalSession terminal(dir.path(), {});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    ASSERT_FALSE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));

    if (GetParam().typed) terminal.type("\x03");
    else terminal.send_signal(GetParam().signal_number);
    const RunResult run = terminal.finish();

    EXPECT_EQ(run.signal, GetParam().signal_number) << "the signal still ends the program";
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
}

INSTANTIATE_TEST_SUITE_P(Signals, PromptInterrupted,
                         testing::Values(Interruption{"CtrlC", SIGINT, true}, Interruption{"SIGTERM", SIGTERM, false},
                                         Interruption{"SIGHUP", SIGHUP, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Prompt, KeysThroughAPipeFollowTheSameRules) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    const RunResult run = run_qmark(dir.path(), {}, {.input = "x\n:\x1b[3~\x1bOA2"});
    EXPECT_EQ(run.out, BANNER + PROMPT + "2" + dump_progress(2) + DONE);
    EXPECT_EQ(run.exit_status, 0);
}

TEST(Prompt, EndOfInputEndsTheRunWithStatusOne) {
    TempDir dir;
    for (const auto& input : {std::optional<std::string>(""), std::optional<std::string>("x\x1b["),
                              std::optional<std::string>()}) {
        const RunResult run = run_qmark(dir.path(), {}, {.input = input});
        EXPECT_EQ(run.out, BANNER + PROMPT);
        EXPECT_EQ(run.exit_status, 1);
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}
}  // namespace
