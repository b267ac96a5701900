// New files removed by the signals that end the program, on POSIX systems.
#include "platform/posix/removal_on_signal.hpp"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {
// Keeps one new file at a time registered for removal by the ending signals.
// make_removed_on_signal installs the handlers, then makes the file and records its name with
// those signals blocked; stop_removing_on_signal clears the record and puts the earlier actions
// back. The handler and the normal path share the name and its flag.
constexpr std::array<int, 5> ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// The new file's name, for the handlers; read only while removal_pending is set.
char pending_removal[PATH_MAX];
volatile std::sig_atomic_t removal_pending = 0;
struct sigaction previous_actions[ENDING_SIGNALS.size()];
bool handlers_installed = false;

extern "C" void remove_and_reraise(int signal_number) {
    if (removal_pending) ::unlink(pending_removal);
    removal_pending = 0;
    // The raised signal stays blocked until this handler returns; the default action then ends the
    // process, so its parent sees death by that signal.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void watch_signals() {
    // A second pass would save our own handler as the previous action.
    if (handlers_installed) return;
    struct sigaction remove {};
    remove.sa_handler = remove_and_reraise;
    sigemptyset(&remove.sa_mask);
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
        ::sigaction(ENDING_SIGNALS[i], nullptr, &previous_actions[i]);
        // A signal ignored when the program started stays ignored.
        if (previous_actions[i].sa_handler != SIG_IGN) ::sigaction(ENDING_SIGNALS[i], &remove, nullptr);
    }
    handlers_installed = true;
}
}  // namespace

int make_removed_on_signal(char* name_template) {
    const std::size_t length = std::strlen(name_template);
    // The longest name that fits is PATH_MAX - 1 characters, which leaves room for the null.
    if (length >= sizeof pending_removal) {
        errno = ENAMETOOLONG;
        return -1;
    }
    watch_signals();
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (const int signal_number : ENDING_SIGNALS) sigaddset(&ending, signal_number);
    ::sigprocmask(SIG_BLOCK, &ending, &previous);
    const int descriptor = ::mkstemp(name_template);
    // Saved because the calls that restore the mask and the actions may change errno.
    const int made_errno = errno;
    if (descriptor >= 0) {
        std::memcpy(pending_removal, name_template, length + 1);
        removal_pending = 1;
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (descriptor < 0) {
        stop_removing_on_signal();
        errno = made_errno;
        return -1;
    }
    ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    return descriptor;
}

void stop_removing_on_signal() {
    removal_pending = 0;
    if (!handlers_installed) return;
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i)
        ::sigaction(ENDING_SIGNALS[i], &previous_actions[i], nullptr);
    handlers_installed = false;
}
