// Single keys from standard input on POSIX systems.
#include "platform/keyboard.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "platform/console.hpp"
#include "platform/key_decoder.hpp"

namespace {
// How long the rest of an escape sequence may take to arrive before ESC counts as a key alone.
constexpr int LONE_ESCAPE_WAIT_MS = 50;
constexpr std::array<int, 3> ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP};

termios saved_settings;
volatile std::sig_atomic_t settings_changed = 0;
std::array<struct sigaction, ENDING_SIGNALS.size()> previous_actions;
bool handlers_installed = false;

void restore_settings() {
    if (settings_changed) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
}

// Puts the terminal back, then lets the signal end the program as it would have.
extern "C" void restore_and_reraise(int signal_number) {
    restore_settings();
    settings_changed = 0;
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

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

    struct sigaction restore {};
    restore.sa_handler = restore_and_reraise;
    sigemptyset(&restore.sa_mask);
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i)
        ::sigaction(ENDING_SIGNALS[i], &restore, &previous_actions[i]);
    handlers_installed = true;

    termios keys = saved_settings;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);  // ISIG stays: Ctrl-C still interrupts
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    settings_changed = 1;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &keys) != 0) settings_changed = 0;
}

KeyboardSession::~KeyboardSession() {
    restore_settings();
    settings_changed = 0;
    if (!handlers_installed) return;
    handlers_installed = false;
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i)
        ::sigaction(ENDING_SIGNALS[i], &previous_actions[i], nullptr);
}

Key KeyboardSession::read_key() {
    console_flush();
    const bool from_terminal = ::isatty(STDIN_FILENO) == 1;
    return decode_key(decoder, [from_terminal](ByteWait wait) { return read_byte(wait, from_terminal); });
}
