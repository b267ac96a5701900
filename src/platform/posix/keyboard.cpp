// Single keys from standard input on POSIX systems.
#include "platform/keyboard.hpp"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/console.hpp"
#include "platform/key_decoder.hpp"

namespace {
// How long the rest of an escape sequence may take to arrive before ESC counts as a key alone.
constexpr int LONE_ESCAPE_WAIT_MS = 50;

// The handlers for the signals whose default ends or stops the program, and for SIGCONT.
extern "C" void end_after_restoring(int signal_number);
extern "C" void stop_after_restoring(int signal_number);
extern "C" void set_mode_again(int signal_number);

struct CaughtSignal {
    int number;
    void (*handler)(int);
};

constexpr std::array<CaughtSignal, 9> CAUGHT_SIGNALS = {{
    {SIGINT, end_after_restoring},
    {SIGTERM, end_after_restoring},
    {SIGHUP, end_after_restoring},
    {SIGQUIT, end_after_restoring},
    {SIGPIPE, end_after_restoring},  // the prompt written to a pipe whose reader has gone
    {SIGTSTP, stop_after_restoring},
    {SIGTTIN, stop_after_restoring},
    {SIGTTOU, stop_after_restoring},
    // Whoever had the terminal while the program was stopped may have reset it.
    {SIGCONT, set_mode_again},
}};

// Shared with the handlers. The two settings are written before any handler is installed and
// only read afterwards.
termios saved_settings;
termios keyboard_settings;
volatile sig_atomic_t session_open = 0;
volatile sig_atomic_t keyboard_mode_set = 0;
std::array<struct sigaction, CAUGHT_SIGNALS.size()> previous_actions;
std::array<bool, CAUGHT_SIGNALS.size()> installed{};

// From here to the handlers' end everything runs inside handlers too: async-signal-safe calls only.

// While its job is in the background the terminal belongs to the shell, which would be stopped
// from under it by any change. A terminal with no job control has no foreground to ask about.
bool in_background() {
    const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
    return foreground != -1 && foreground != ::getpgrp();
}

void set_keyboard_mode() {
    if (!session_open || in_background()) return;
    // Marked first: a signal that comes in between then restores settings that are already right.
    keyboard_mode_set = 1;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &keyboard_settings) != 0) keyboard_mode_set = 0;
}

void restore_settings() {
    if (!keyboard_mode_set) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
    keyboard_mode_set = 0;
}

sigset_t caught_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const CaughtSignal& caught : CAUGHT_SIGNALS) sigaddset(&set, caught.number);
    return set;
}

// Takes the signal's default action at once: the handler runs with the signal blocked, so it is
// raised pending and then unblocked.
void act_by_default(int signal_number) {
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    sigemptyset(&by_default.sa_mask);
    ::sigaction(signal_number, &by_default, nullptr);
    ::raise(signal_number);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
}

struct sigaction catching(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // One handler at a time, so that none sees another's half-done change of the terminal.
    action.sa_mask = caught_set();
    action.sa_flags = SA_RESTART;
    return action;
}

extern "C" void end_after_restoring(int signal_number) {
    restore_settings();
    act_by_default(signal_number);
    // Still here only where the default action is refused, as it is to a namespace's first process.
    ::_exit(128 + signal_number);
}

extern "C" void stop_after_restoring(int signal_number) {
    const int saved_errno = errno;
    restore_settings();
    act_by_default(signal_number);
    // Continued, or never stopped: a stop signal is discarded in a process group that no shell
    // waits on. Either way the program goes on reading keys.
    const struct sigaction again = catching(stop_after_restoring);
    ::sigaction(signal_number, &again, nullptr);
    set_keyboard_mode();
    errno = saved_errno;
}

extern "C" void set_mode_again(int) {
    const int saved_errno = errno;
    set_keyboard_mode();
    errno = saved_errno;
}

// Blocks the caught signals while it lives, so that the terminal and the handlers change together.
class CaughtSignalsHeld {
public:
    CaughtSignalsHeld() {
        const sigset_t set = caught_set();
        ::sigprocmask(SIG_BLOCK, &set, &before_);
    }
    ~CaughtSignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    CaughtSignalsHeld(const CaughtSignalsHeld&) = delete;
    CaughtSignalsHeld& operator=(const CaughtSignalsHeld&) = delete;

private:
    sigset_t before_;
};

// What one key leaves for the next; a session begins afresh.
KeyDecoder decoder;

int read_byte(ByteWait wait, bool from_terminal) {
    if (wait == ByteWait::briefly && from_terminal) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        int ready;
        do ready = ::poll(&input, 1, LONE_ESCAPE_WAIT_MS);
        while (ready < 0 && errno == EINTR);
        if (ready == 0) return BYTE_NONE;
    }
    unsigned char byte;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && errno == EINTR) continue;
        return BYTE_END;
    }
}
}  // namespace

KeyboardSession::KeyboardSession() {
    decoder = KeyDecoder{};
    if (::isatty(STDIN_FILENO) != 1 || ::tcgetattr(STDIN_FILENO, &saved_settings) != 0) return;
    keyboard_settings = saved_settings;
    // ISIG stays: Ctrl-C, Ctrl-\ and Ctrl-Z still reach the program as signals.
    keyboard_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyboard_settings.c_cc[VMIN] = 1;
    keyboard_settings.c_cc[VTIME] = 0;

    const CaughtSignalsHeld held;
    for (std::size_t i = 0; i < CAUGHT_SIGNALS.size(); ++i) {
        // A signal ignored at start was meant to be, as under nohup: it is left ignored.
        ::sigaction(CAUGHT_SIGNALS[i].number, nullptr, &previous_actions[i]);
        if (previous_actions[i].sa_handler == SIG_IGN) continue;
        const struct sigaction action = catching(CAUGHT_SIGNALS[i].handler);
        installed[i] = ::sigaction(CAUGHT_SIGNALS[i].number, &action, nullptr) == 0;
    }
    session_open = 1;
    set_keyboard_mode();
}

KeyboardSession::~KeyboardSession() {
    const CaughtSignalsHeld held;
    restore_settings();
    session_open = 0;
    for (std::size_t i = 0; i < CAUGHT_SIGNALS.size(); ++i) {
        if (installed[i]) ::sigaction(CAUGHT_SIGNALS[i].number, &previous_actions[i], nullptr);
        installed[i] = false;
    }
}

Key KeyboardSession::read_key() {
    console_flush();
    const bool from_terminal = ::isatty(STDIN_FILENO) == 1;
    return decode_key(decoder, [from_terminal](ByteWait wait) { return read_byte(wait, from_terminal); });
}
