// The one-key prompt, on a real pseudo-terminal with job control and through a pipe.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "app/console_texts.hpp"
#include "run_qmark.hpp"
#include "save_builder.hpp"
#include "temp_dir.hpp"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Longer than the program waits after an escape, with room for a busy machine.
constexpr auto TYPING_PAUSE = 200ms;

// True only when both flags are clear: with ECHO off but ICANON still on, the masked value is
// non-zero and the answer is false. Also serves as the condition that wait_for_settings polls for.
bool in_keyboard_mode(const termios& settings) { return !(settings.c_lflag & (ECHO | ICANON)); }

// The whole console of a run in which a digit chose a game whose save has no record in use. The
// digit appears once, printed by the program itself, which is why the same text holds on a
// terminal with echo off and through a pipe.
std::string dumped(int game) { return BANNER + PROMPT + std::to_string(game) + dump_progress(game) + DONE; }

TEST(Prompt, OtherKeysLeaveNoTraceAndADigitChoosesTheGame) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    SaveBuilder().write(dir / "SAVE3.GAM");
    TerminalSession terminal(dir.path(), {});
    // The settings are read as soon as the prompt is seen, so the program has to switch the
    // terminal before it prints the prompt.
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    EXPECT_FALSE(terminal.settings_now().c_lflag & ECHO) << "keys must not echo while it waits";
    EXPECT_FALSE(terminal.settings_now().c_lflag & ICANON) << "keys must not wait for Enter";

    // x, Enter, a colon, Delete, F5, the arrow keys in both forms, then 2.
    terminal.type("x\r:\x1b[3~\x1b[15~\x1b[A\x1bOB2");
    // The keys just typed carry digits that must not count: the 3 in Delete's sequence and the 1
    // and 5 in F5's. The colon is the character right after 9 in ASCII, so it tests the upper edge
    // of the digit range.
    const RunResult run = terminal.finish();

    EXPECT_EQ(run.out, BANNER + PROMPT + "2" + dump_progress(2) + DONE);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(fs::exists(dir / "SAVE2.DMP"));
    EXPECT_FALSE(fs::exists(dir / "SAVE3.DMP")) << "the 3 of Delete's sequence must not choose game 3";
    // The settings must be back after a normal end too, not just after a signal.
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
}

TEST(Prompt, KeyZeroEndsTheRunTouchingNoFile) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE1.GAM");
    TerminalSession terminal(dir.path(), {});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    terminal.type("0");
    const RunResult run = terminal.finish();
    // Zero is shown like any chosen digit, but nothing follows it, neither progress nor "Done!",
    // and the status is 0, unlike the end of input, which gives 1.
    EXPECT_EQ(run.out, BANNER + PROMPT + "0");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_FALSE(fs::exists(dir / "SAVE1.DMP"));
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
}

// Keys as a terminal sends them: each part at once, with a pause between parts.
struct Typing {
    // Becomes part of the test's name, so it must be unique within its suite and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> parts;
    int game;
};

// Prints the name because the parts contain escape characters that would garble the failure
// output.
void PrintTo(const Typing& typing, std::ostream* out) { *out << typing.name; }

class PromptTyping : public testing::TestWithParam<Typing> {};

TEST_P(PromptTyping, OnlyTheDigitKeyChoosesTheGame) {
    TempDir dir;
    // Only the expected game has a save, so a digit wrongly taken from a sequence ends in the
    // missing-save error instead of a dump.
    SaveBuilder().write(dir / ("SAVE" + std::to_string(GetParam().game) + ".GAM"));
    TerminalSession terminal(dir.path(), {});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    for (std::size_t i = 0; i < GetParam().parts.size(); ++i) {
        // Pauses between parts but not before the first. Each pause outlasts the program's wait
        // after an escape, so a lone escape has been settled as a key of its own before the next
        // part arrives.
        if (i > 0) std::this_thread::sleep_for(TYPING_PAUSE);
        terminal.type(GetParam().parts[i]);
    }
    const RunResult run = terminal.finish();
    EXPECT_EQ(run.out, dumped(GetParam().game));
    EXPECT_EQ(run.exit_status, 0);
}

// A pause after a bare escape ends it, so in ESC, pause, 4 the 4 chooses the game. Once [ or O has
// followed, a pause ends nothing: in ESC [1, pause, 5~, pause, 2 the 5 still belongs to F5 and the
// 2 chooses. ESC and 5 sent together are Alt+5 and choose nothing. That case is written \0335
// because an octal escape stops after three digits, whereas \x1b5 would take the 5 as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(Keys, PromptTyping,
                         testing::Values(Typing{"EscapeThenF5AtOnce", {"\x1b\x1b[15~2"}, 2},
                                         Typing{"EscapeThenDeleteAtOnce", {"\x1b\x1b[3~4"}, 4},
                                         Typing{"EscapeAloneThenADigit", {"\x1b", "4"}, 4},
                                         Typing{"AltFiveThenADigit", {"\0335", "2"}, 2},  // ESC 5
                                         Typing{"F5WithAPauseInside", {"\x1b[1", "5~", "2"}, 2},
                                         Typing{"F5ByteByByte", {"\x1b[", "1", "5", "~", "2"}, 2},
                                         Typing{"ShortFormWithAPauseInside", {"\x1bO", "5", "3"}, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

// A signal that reaches the program at the prompt: typed as the terminal's key for it, or sent
// with kill when there are no keys.
struct Interruption {
    const char* name;
    // The signal the program is expected to receive, whichever way it is raised; the tests compare
    // it with how the program ended or stopped.
    int signal_number;
    std::string keys;
};

void PrintTo(const Interruption& interruption, std::ostream* out) { *out << interruption.name; }

// Typed keys take the real path: the terminal driver turns the control character into the signal,
// which works only while the prompt's mode leaves signal keys enabled.
void interrupt(TerminalSession& terminal, const Interruption& interruption) {
    if (interruption.keys.empty())
        terminal.send_signal(interruption.signal_number);
    else
        terminal.type(interruption.keys);
}

class PromptInterrupted : public testing::TestWithParam<Interruption> {};

TEST_P(PromptInterrupted, SignalLeavesTheTerminalAsItWas) {
    TempDir dir;
    TerminalSession terminal(dir.path(), {});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    // Proves that the prompt has changed the settings; without this, the comparison at the end
    // would also hold for a program that never touched the terminal.
    ASSERT_FALSE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));

    interrupt(terminal, GetParam());
    const RunResult run = terminal.finish();

    // The program must die of the signal itself, not exit with a status of its own, so that its
    // parent sees the true cause.
    EXPECT_EQ(run.signal, GetParam().signal_number) << "the signal still ends the program";
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, PromptInterrupted,
    testing::Values(Interruption{"CtrlC", SIGINT, "\x03"}, Interruption{"CtrlBackslash", SIGQUIT, "\x1c"},
                    Interruption{"SIGTERM", SIGTERM, ""}, Interruption{"SIGHUP", SIGHUP, ""},
                    Interruption{"SIGQUIT", SIGQUIT, ""}, Interruption{"SIGPIPE", SIGPIPE, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Prompt, PromptToAPipeWhoseReaderHasGoneLeavesTheTerminalAsItWas) {
    TempDir dir;
    // There is no prompt to wait for, since the output goes to a pipe nobody reads. The signal
    // comes from the program's own write, not from outside.
    TerminalSession terminal(dir.path(), {}, {.output_to_closed_pipe = true});
    const RunResult run = terminal.finish();
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
}

class PromptSignalIgnoredAtStart : public testing::TestWithParam<Interruption> {};

TEST_P(PromptSignalIgnoredAtStart, StaysIgnored) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    // An ignored signal stays ignored across exec, so the program starts with it that way, as
    // under nohup. It must not replace that with a handler of its own.
    TerminalSession terminal(dir.path(), {}, {.ignored_signals = {GetParam().signal_number}});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    ASSERT_TRUE(in_keyboard_mode(terminal.settings_now()));

    interrupt(terminal, GetParam());
    // Typed after the signal: only a program that neither ended nor stopped can still take the key
    // and complete the dump.
    terminal.type("2");
    const RunResult run = terminal.finish();

    EXPECT_EQ(run.out, dumped(2));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
}

// Covers signals that end a process by default as well as SIGTSTP, SIGTTIN and SIGTTOU, which stop
// it.
INSTANTIATE_TEST_SUITE_P(
    Signals, PromptSignalIgnoredAtStart,
    testing::Values(Interruption{"CtrlC", SIGINT, "\x03"}, Interruption{"CtrlBackslash", SIGQUIT, "\x1c"},
                    Interruption{"CtrlZ", SIGTSTP, "\x1a"}, Interruption{"SIGTERM", SIGTERM, ""},
                    Interruption{"SIGHUP", SIGHUP, ""}, Interruption{"SIGPIPE", SIGPIPE, ""},
                    Interruption{"SIGTTIN", SIGTTIN, ""}, Interruption{"SIGTTOU", SIGTTOU, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// Once back in the foreground, the prompt takes single keys without echo again.
void expect_prompt_resumes(TerminalSession& terminal) {
    // Callers must have a stopped program and a SAVE2.GAM in the directory. They call this last,
    // because a failed ASSERT in here returns from this function only, not from the test.
    terminal.continue_in_foreground();
    // Continuing takes effect at some later moment. If the 2 were typed before the mode is set,
    // the terminal would echo it and hold it back until Enter.
    ASSERT_TRUE(terminal.wait_for_settings(in_keyboard_mode)) << "the keyboard mode must be set again";
    terminal.type("2");
    const RunResult run = terminal.finish();
    EXPECT_EQ(run.out, dumped(2)) << "nothing is echoed by the terminal, and 2 chooses the game";
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
}

class PromptStopped : public testing::TestWithParam<Interruption> {};

TEST_P(PromptStopped, TerminalIsAsItWasWhileStoppedAndInKeyboardModeOnceContinued) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    TerminalSession terminal(dir.path(), {});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    ASSERT_TRUE(in_keyboard_mode(terminal.settings_now()));

    interrupt(terminal, GetParam());
    // The stop must be reported with the original signal, so a program that restores the terminal
    // and then stops itself by another signal fails here.
    ASSERT_EQ(terminal.wait_until_stopped(), GetParam().signal_number);
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()))
        << "the shell gets the terminal as it was";
    expect_prompt_resumes(terminal);
}

// Ctrl-Z and a sent SIGTSTP are separate cases because the first also depends on the terminal
// driver recognising the key.
INSTANTIATE_TEST_SUITE_P(Signals, PromptStopped,
                         testing::Values(Interruption{"CtrlZ", SIGTSTP, "\x1a"},
                                         Interruption{"SIGTSTP", SIGTSTP, ""},
                                         Interruption{"SIGTTIN", SIGTTIN, ""},
                                         Interruption{"SIGTTOU", SIGTTOU, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Prompt, ContinuedInTheBackgroundItLeavesTheTerminalAloneUntilBroughtBack) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    TerminalSession terminal(dir.path(), {});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    terminal.type("\x1a");
    ASSERT_EQ(terminal.wait_until_stopped(), SIGTSTP);

    terminal.continue_in_background();
    // Continued but not in the foreground, the program stops again when it tries to read, this
    // time by SIGTTIN rather than SIGTSTP. The next check shows that it did not change the
    // settings on the way.
    ASSERT_EQ(terminal.wait_until_stopped(), SIGTTIN) << "reading a key from the background stops it";
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
    expect_prompt_resumes(terminal);
}

TEST(Prompt, StartedInTheBackgroundItWaitsForTheForeground) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    TerminalSession terminal(dir.path(), {}, {.in_background = true});
    // Waits for the stop and not for the prompt: a background start must get as far as SIGTTIN
    // without altering the terminal, which at that time belongs to another process group.
    ASSERT_EQ(terminal.wait_until_stopped(), SIGTTIN);
    EXPECT_TRUE(same_terminal_mode(terminal.settings_now(), terminal.settings_before()));
    expect_prompt_resumes(terminal);
}

// SIGSTOP cannot be caught, so the terminal stays in the keyboard mode while stopped; a shell may
// then reset it, and the prompt sets its mode again when continued.
TEST(Prompt, ContinuedAfterAStopItCannotCatchItSetsTheKeyboardModeAgain) {
    TempDir dir;
    SaveBuilder().write(dir / "SAVE2.GAM");
    TerminalSession terminal(dir.path(), {});
    ASSERT_TRUE(terminal.wait_for(PROMPT));
    terminal.send_signal(SIGSTOP);
    ASSERT_EQ(terminal.wait_until_stopped(), SIGSTOP);
    // Plays the part of the shell. Without it the keyboard mode would still be in force from
    // before the stop, and the wait for it would succeed even if the program did nothing on being
    // continued.
    terminal.set_settings(terminal.settings_before());
    expect_prompt_resumes(terminal);
}

struct PipedKeys {
    const char* name;
    std::string input;
    int game;
};

void PrintTo(const PipedKeys& keys, std::ostream* out) { *out << keys.name; }

class PromptThroughAPipe : public testing::TestWithParam<PipedKeys> {};

TEST_P(PromptThroughAPipe, KeysFollowTheSameRules) {
    TempDir dir;
    SaveBuilder().write(dir / ("SAVE" + std::to_string(GetParam().game) + ".GAM"));
    // All the input is handed over at once, with no pauses, so an escape can be told from a
    // sequence only by the bytes that follow it.
    const RunResult run = run_qmark(dir.path(), {}, {.input = GetParam().input});
    EXPECT_EQ(run.out, dumped(GetParam().game));
    EXPECT_EQ(run.exit_status, 0);
}

// An escape inside an unfinished sequence drops it and starts a new one. In ESC [ ESC [3~4 the
// second escape cancels the first, the 3 belongs to Delete, the ~ closes it and the 4 chooses the
// game. The last case uses octal again: \033 ends after three digits and leaves 5 and 2 as
// separate characters.
INSTANTIATE_TEST_SUITE_P(Keys, PromptThroughAPipe,
                         testing::Values(PipedKeys{"OtherKeysThenADigit", "x\n:\x1b[3~\x1bOA2", 2},
                                         PipedKeys{"EscapeThenDelete", "\x1b\x1b[3~4", 4},
                                         PipedKeys{"EscapeThenF5", "\x1b\x1b[15~2", 2},
                                         PipedKeys{"SequenceCutShortBySequence", "\x1b[\x1b[3~4", 4},
                                         PipedKeys{"ShortFormCutShortBySequence", "\x1bO\x1b[3~4", 4},
                                         PipedKeys{"AltFiveThenADigit", "\03352", 2}),  // ESC 5 2
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Prompt, EndOfInputEndsTheRunWithStatusOne) {
    TempDir dir;
    // Input may end at once, in the middle of an escape sequence, or be absent altogether; in each
    // case the program must stop asking rather than wait for the rest.
    for (const auto& input : {std::optional<std::string>(""), std::optional<std::string>("x\x1b["),
                              std::optional<std::string>()}) {
        const RunResult run = run_qmark(dir.path(), {}, {.input = input});
        EXPECT_EQ(run.out, BANNER + PROMPT);
        EXPECT_EQ(run.exit_status, 1);
    }
    // The directory held no save to begin with, so being empty shows that none of the three runs
    // created a file.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}
}  // namespace
