// Runs the real qmark program in a folder, through pipes or a pseudo-terminal.
#include "run_qmark.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {
using namespace std::chrono_literals;

// Long enough for any machine; only a program that hangs ever reaches it.
constexpr auto HANG_LIMIT = 60s;

std::vector<char*> argv_for(const std::vector<std::string>& arguments, std::string& program) {
    std::vector<char*> argv{program.data()};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

[[noreturn]] void exec_program(std::string program, const std::filesystem::path& dir,
                               const std::vector<std::string>& arguments) {
    auto argv = argv_for(arguments, program);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

void fill_result(RunResult& result, int status) {
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

int wait_for_child(pid_t child, std::chrono::steady_clock::time_point deadline) {
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            throw std::runtime_error("qmark did not end: it hangs");
        }
        ::usleep(1000);
    }
}
}  // namespace

RunResult run_qmark(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                    const RunOptions& options) {
    return run_program(QMARK_BINARY, dir, arguments, options);
}

RunResult run_program(const std::string& program, const std::filesystem::path& dir,
                      const std::vector<std::string>& arguments, const RunOptions& options) {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        if (options.input) ::dup2(in[0], STDIN_FILENO);
        else ::close(STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // SIGXFSZ keeps its default action: qmark itself must turn a limit into a write failure.
        ::signal(SIGXFSZ, SIG_DFL);
        if (options.file_size_limit) {
            const rlimit limit{*options.file_size_limit, *options.file_size_limit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.descriptor_limit) {
            // Only the three standard streams are left open, whatever the test runner passed on.
            for (int descriptor = STDERR_FILENO + 1; descriptor < 1024; ++descriptor) ::close(descriptor);
            const rlimit limit{*options.descriptor_limit, *options.descriptor_limit};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        exec_program(program, dir, arguments);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);

    // The input fits a pipe's buffer in every test, so it is written whole before reading.
    if (options.input) {
        const std::string& input = *options.input;
        ::signal(SIGPIPE, SIG_IGN);
        for (std::size_t sent = 0; sent < input.size();) {
            const ssize_t n = ::write(in[1], input.data() + sent, input.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    ::close(in[1]);

    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + HANG_LIMIT;
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_streams = 2;
    while (open_streams > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            break;
        }
        if (::poll(streams, 2, 100) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(streams[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(streams[i].fd);
                streams[i].fd = -1;
                --open_streams;
            }
        }
    }
    for (const pollfd& stream : streams)
        if (stream.fd >= 0) ::close(stream.fd);
    fill_result(result, wait_for_child(child, deadline));
    return result;
}

TerminalSession::TerminalSession(const std::filesystem::path& dir, const std::vector<std::string>& arguments) {
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    ::tcgetattr(slave_, &settings_before_);
    child_ = ::fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) {
        ::close(master_);
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        ::dup2(slave_, STDIN_FILENO);
        ::dup2(slave_, STDOUT_FILENO);
        ::dup2(slave_, STDERR_FILENO);
        if (slave_ > STDERR_FILENO) ::close(slave_);
        exec_program(QMARK_BINARY, dir, arguments);
    }
}

TerminalSession::~TerminalSession() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    ::close(master_);
    ::close(slave_);
}

termios TerminalSession::settings_now() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now;
}

void TerminalSession::type(const std::string& keys) {
    if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        throw std::runtime_error("typing failed");
}

void TerminalSession::send_signal(int signal_number) { ::kill(child_, signal_number); }

bool TerminalSession::read_some(std::chrono::milliseconds wait) {
    pollfd terminal{master_, POLLIN, 0};
    if (::poll(&terminal, 1, static_cast<int>(wait.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    shown_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool TerminalSession::wait_for(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + HANG_LIMIT;
    while (shown().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        read_some(100ms);
    }
    return true;
}

RunResult TerminalSession::finish() {
    const auto deadline = std::chrono::steady_clock::now() + HANG_LIMIT;
    RunResult result;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child_, &status, WNOHANG);
        if (done == child_) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, &status, 0);
            child_ = -1;
            throw std::runtime_error("qmark did not end: it hangs");
        }
        read_some(10ms);
    }
    child_ = -1;
    while (read_some(50ms)) {
    }
    fill_result(result, status);
    result.out = shown();
    return result;
}

std::string TerminalSession::shown() const {
    std::string text;
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (!(shown_[i] == '\r' && i + 1 < shown_.size() && shown_[i + 1] == '\n')) text += shown_[i];
    return text;
}

bool same_terminal_mode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}
