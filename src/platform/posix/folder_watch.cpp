// A folder's changes through inotify on Linux; on other POSIX systems none (the caller polls).
// The stop signals through a pipe, so that a wait on the folder also ends on a signal.
#include "platform/folder_watch.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#if defined(__linux__)
#include <sys/inotify.h>
#endif

// Reports what happens to the files of one folder and lets a wait for that end early on SIGINT or
// SIGTERM. The signal handler sets a flag and writes a byte to a pipe; wait_for_changes polls that
// pipe together with the inotify descriptor held here, then take_events turns the queued records
// into FolderEvents. Flag and pipe are shared by the whole process, and catch_stop_signals has to
// run before a signal can end a wait this way.
struct FolderWatch::State {
    int descriptor;
};

FolderWatch::FolderWatch(std::unique_ptr<State> state) : state_(std::move(state)) {}

namespace {
volatile std::sig_atomic_t stop_flag = 0;
std::array<int, 2> stop_pipe = {-1, -1};

// Makes only async-signal-safe calls, and puts errno back because the handler may run between a
// failed call and the code that reads its errno.
extern "C" void on_stop_signal(int) {
    stop_flag = 1;
    const int saved = errno;
    if (stop_pipe[1] >= 0) [[maybe_unused]]
        const auto written = ::write(stop_pipe[1], "", 1);
    errno = saved;
}
}  // namespace

#if defined(__linux__)
std::unique_ptr<FolderWatch> FolderWatch::open(const std::string& path, int& error) {
    const int descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return nullptr;
    }
    // IN_ONLYDIR is no event: it makes adding the watch fail when path is not a folder.
    constexpr std::uint32_t EVENTS =
        IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (::inotify_add_watch(descriptor, path.c_str(), EVENTS) < 0) {
        error = errno;
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FolderWatch>(new FolderWatch(std::make_unique<State>(State{descriptor})));
}

void FolderWatch::take_events(std::vector<FolderEvent>& events) {
    alignas(struct inotify_event) std::array<char, 16 * 1024> buffer;
    for (;;) {
        const ssize_t got = ::read(state_->descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        // The descriptor does not block, so an empty queue ends the loop here with EAGAIN.
        if (got <= 0) return;
        for (ssize_t at = 0; at < got;) {
            struct inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* const name = buffer.data() + at + sizeof event;
            // len counts the name with its padding of zero bytes: a 16-byte header and a len of 16
            // for "a.txt" move at by 32, while the name itself ends at its first zero.
            at += static_cast<ssize_t>(sizeof event + event.len);
            const std::string file = event.len > 0 ? std::string(name) : std::string();
            // An overflow means events were lost and carries no name. A deleted folder can give
            // folder_gone more than once, as IN_IGNORED follows IN_DELETE_SELF.
            if ((event.mask & IN_Q_OVERFLOW) != 0)
                events.push_back({FolderEvent::Kind::overflow, {}});
            else if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0)
                events.push_back({FolderEvent::Kind::folder_gone, {}});
            else if ((event.mask & IN_CLOSE_WRITE) != 0)
                events.push_back({FolderEvent::Kind::written, file});
            else if ((event.mask & IN_MOVED_TO) != 0)
                events.push_back({FolderEvent::Kind::moved_in, file});
            else if ((event.mask & IN_MOVED_FROM) != 0)
                events.push_back({FolderEvent::Kind::moved_out, file});
            else if ((event.mask & IN_DELETE) != 0)
                events.push_back({FolderEvent::Kind::deleted, file});
        }
    }
}
#else
// Without inotify there is no watch, and wait_for_changes accepts a null one.
std::unique_ptr<FolderWatch> FolderWatch::open(const std::string&, int& error) {
    error = ENOSYS;
    return nullptr;
}
void FolderWatch::take_events(std::vector<FolderEvent>&) {}
#endif

FolderWatch::~FolderWatch() { ::close(state_->descriptor); }

void catch_stop_signals() {
    // A second call keeps the pipe it has. Both ends are non-blocking, so a full pipe cannot hang
    // the handler.
    if (stop_pipe[0] < 0 && ::pipe(stop_pipe.data()) == 0) {
        for (const int end : stop_pipe) {
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
            ::fcntl(end, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool stop_requested() { return stop_flag != 0; }

void wait_for_changes(FolderWatch* watch, int timeout_ms, std::vector<FolderEvent>& events) {
    // A signal just after this check is not missed: its byte is in the pipe, so poll returns at
    // once. The byte is not read out, just as the flag is not cleared.
    if (stop_requested()) return;
    std::array<struct pollfd, 2> waited{};
    nfds_t count = 0;
    if (stop_pipe[0] >= 0) waited[count++] = {stop_pipe[0], POLLIN, 0};
    if (watch != nullptr) waited[count++] = {watch->state().descriptor, POLLIN, 0};
    ::poll(waited.data(), count, timeout_ms);
    // Called whatever poll answered, since with nothing queued it returns at once and adds no
    // events.
    if (watch != nullptr) watch->take_events(events);
}
