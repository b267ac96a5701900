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

// In a child before exec: the file opened on the descriptor in place of what it was.
void redirect(const std::string& path, int flags, int descriptor) {
    // The path is opened before exec_in changes folder, so a relative one counts from the test
    // program's folder and not from dir.
    const int file = ::open(path.c_str(), flags);
    // _exit and not exit or a throw: the child is a copy of the test program and must not run its
    // exit handlers or flush its buffers.
    if (file < 0 || ::dup2(file, descriptor) < 0) ::_exit(126);
    ::close(file);
}

// Just one of the two holds for a process that has ended. An exit with 3 gives exit_status 3 and
// signal 0; an end by SIGKILL leaves exit_status empty and sets signal 9.
void fill_result(RunResult& result, int status) {
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

// Polls every millisecond, since waitpid has no timeout of its own. The deadline is a point in
// time, so what the caller has already spent reading counts against it.
int wait_for_child(pid_t child, std::chrono::steady_clock::time_point deadline) {
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            // The child has been killed and reaped before the throw, so no process of it stays
            // behind.
            throw std::runtime_error("qmark did not end: it hangs");
        }
        ::usleep(1000);
    }
}

// The shell's reports on its job, and the commands it takes.
constexpr int JOB_STARTED = 0;  // with the job's process id, which is also its group's
constexpr int JOB_STOPPED = 1;  // with the signal that stopped it
constexpr int JOB_ENDED = 2;    // with its wait status
constexpr char CONTINUE_IN_FOREGROUND = 'f';
constexpr char CONTINUE_IN_BACKGROUND = 'b';

// The job's side of its start: a process group of its own, then qmark with the signals as a
// program gets them from a shell, whatever this test program does with its own.
[[noreturn]] void start_job(int terminal, int go, const std::filesystem::path& dir,
                            const std::vector<std::string>& arguments, const TerminalOptions& options) {
    ::setpgid(0, 0);
    char ready;
    // Blocks until run_job_shell has set the group and, for a foreground job, handed over the
    // terminal. Without the wait qmark could read while still in the background and be stopped by
    // SIGTTIN.
    if (::read(go, &ready, 1) != 1) ::_exit(126);
    // An ignored signal stays ignored through exec, and the shell ignores SIGTTOU, SIGTTIN and
    // SIGTSTP, so without this a typed Ctrl-Z could not stop qmark. The calls for SIGKILL and
    // SIGSTOP simply fail.
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) ::signal(signal_number, SIG_DFL);
    // Comes after the reset, which would otherwise undo it.
    for (const int signal_number : options.ignored_signals) ::signal(signal_number, SIG_IGN);
    // The mask of blocked signals also survives exec, so it is emptied as well.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // SIGQUIT's default writes a core: none is wanted in the game's folder.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);

    ::dup2(terminal, STDIN_FILENO);
    ::dup2(terminal, STDOUT_FILENO);
    ::dup2(terminal, STDERR_FILENO);
    // A terminal descriptor of 0, 1 or 2 is itself a standard stream by now and must stay open.
    if (terminal > STDERR_FILENO) ::close(terminal);
    if (options.output_to_closed_pipe) {
        // With the reading end closed on both sides, a write to standard output raises SIGPIPE, or
        // fails with EPIPE where that signal is ignored.
        int output[2];
        if (::pipe(output) != 0) ::_exit(126);
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
    }
    exec_in(dir, command_line(QMARK_BINARY, arguments));
}

// The process between the test and qmark. It leads a new session because only a process of the
// terminal's own session can hand the terminal over, and it is qmark's parent because only a
// parent learns of stops through waitpid. After the start it loops between two sources: changes in
// the job, which it reports, and command bytes, which it carries out.
[[noreturn]] void run_job_shell(int terminal, int commands, int reports, const std::filesystem::path& dir,
                                const std::vector<std::string>& arguments, const TerminalOptions& options) {
    // Each report is two ints in one write, which a pipe keeps whole.
    const auto report = [reports](int event, int value) {
        // A stop by Ctrl-Z, for example, is sent as {JOB_STOPPED, SIGTSTP}; next_report reads the
        // same two ints.
        const int message[2] = {event, value};
        if (::write(reports, message, sizeof message) != static_cast<ssize_t>(sizeof message)) ::_exit(1);
    };
    ::setsid();
    ::ioctl(terminal, TIOCSCTTY, 0);
    // As a shell does: handing the terminal over from the background must not stop it.
    ::signal(SIGTTOU, SIG_IGN);
    ::signal(SIGTTIN, SIG_IGN);
    ::signal(SIGTSTP, SIG_IGN);

    // Holds the job back until its group and terminal are ready. O_CLOEXEC keeps both ends out of
    // qmark.
    int go[2];
    if (::pipe2(go, O_CLOEXEC) != 0) ::_exit(1);
    const pid_t job = ::fork();
    if (job < 0) ::_exit(1);
    // The job and the shell both call setpgid, as either may run first after the fork; the group
    // must exist before tcsetpgrp names it.
    if (job == 0) start_job(terminal, go[0], dir, arguments, options);
    ::setpgid(job, job);
    if (!options.in_background) ::tcsetpgrp(terminal, job);
    if (::write(go[1], "g", 1) != 1) ::_exit(1);
    // Sent before the loop, so the start is the first report, as the TerminalSession constructor
    // requires.
    report(JOB_STARTED, job);

    for (;;) {
        int status = 0;
        // WUNTRACED makes waitpid answer for stops as well as for the end; WNOHANG leaves the loop
        // free to look for commands.
        if (::waitpid(job, &status, WUNTRACED | WNOHANG) == job) {
            if (!WIFSTOPPED(status)) {
                report(JOB_ENDED, status);
                ::_exit(0);
            }
            ::tcsetpgrp(terminal, ::getpgrp());
            // Reported only after the terminal is taken back, so a test that learns of the stop
            // finds the shell in the foreground.
            report(JOB_STOPPED, WSTOPSIG(status));
        }
        // The wait of at most 1 ms also sets the pace at which waitpid is asked again.
        pollfd command_ready{commands, POLLIN, 0};
        if (::poll(&command_ready, 1, 1) <= 0) continue;
        char command;
        // End of file means the session has closed its end: the job's whole group is killed and
        // the shell ends without a report.
        if (::read(commands, &command, 1) != 1) {
            ::kill(-job, SIGKILL);
            ::waitpid(job, nullptr, 0);
            ::_exit(0);
        }
        // The terminal goes over before SIGCONT; the other way round, qmark could touch it too
        // early and be stopped again.
        if (command == CONTINUE_IN_FOREGROUND) ::tcsetpgrp(terminal, job);
        ::kill(-job, SIGCONT);
    }
}
}  // namespace

// With an emulator E, the program P and the argument 1, the words are E P 1; without one, P 1. The
// first word is what exec_in executes.
std::vector<std::string> command_line(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> command;
    if (const std::string emulator = QMARK_EMULATOR; !emulator.empty()) command.push_back(emulator);
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// argv points into the strings of command, which is taken by value so that they are writable and
// live until execv.
void exec_in(const std::filesystem::path& dir, std::vector<std::string> command) {
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    // Comes before execv, so a relative program path would be looked up from dir. A folder that
    // cannot be entered gives 126, a program that cannot be started 127.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

RunResult run_qmark(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                    const RunOptions& options) {
    return run_program(QMARK_BINARY, dir, arguments, options);
}

// Forks the program onto three pipes, feeds its input, then reads both outputs until they end, and
// only then waits for the process. Waiting first could last forever: a program with more output
// than a pipe holds stops in its write.
RunResult run_program(const std::string& program, const std::filesystem::path& dir,
                      const std::vector<std::string>& arguments, const RunOptions& options) {
    int in[2], out[2], err[2];
    // The copies made by dup2 lose O_CLOEXEC, so the program keeps just those. If it also
    // inherited in[1], it would never see its own input end.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // An empty input still gives a pipe, which ends at once; only an input of nothing closes
        // the descriptor.
        if (options.input || options.endless_input)
            ::dup2(in[0], STDIN_FILENO);
        else
            ::close(STDIN_FILENO);
        // Each later redirection replaces the one before it: input_file wins over input, and a
        // closed pipe over output_file.
        if (options.input_file) redirect(*options.input_file, O_RDONLY, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        if (options.output_file) redirect(*options.output_file, O_WRONLY, STDOUT_FILENO);
        if (options.output_to_closed_pipe) {
            int gone[2];
            if (::pipe(gone) != 0 || ::dup2(gone[1], STDOUT_FILENO) < 0) ::_exit(126);
            ::close(gone[0]);
            ::close(gone[1]);
        }
        ::dup2(err[1], STDERR_FILENO);
        // A broken pipe at its default, as a shell leaves it: the program must see to it itself.
        ::signal(SIGPIPE, SIG_DFL);
        // Follows the redirections, which would otherwise open these descriptors again.
        for (const int descriptor : options.closed_descriptors) ::close(descriptor);
        // SIGXFSZ keeps its default action: qmark itself must turn a limit into a write failure.
        ::signal(SIGXFSZ, SIG_DFL);
        // Soft and hard limit are equal, so an ordinary user's program cannot raise it again.
        if (options.file_size_limit) {
            const rlimit limit{*options.file_size_limit, *options.file_size_limit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.descriptor_limit) {
            // Only the three standard streams are left open, whatever the test runner passed on.
            for (int descriptor = STDERR_FILENO + 1; descriptor < 1024; ++descriptor) ::close(descriptor);
            // Set after the redirections, which need descriptors themselves. A limit of 4 allows
            // numbers 0 to 3, so one file beside the three standard streams.
            const rlimit limit{*options.descriptor_limit, *options.descriptor_limit};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        exec_in(dir, command_line(program, arguments));
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);

    // An endless input comes from a process of its own, which a broken pipe ends.
    pid_t writer = -1;
    if (options.endless_input) {
        writer = ::fork();
        if (writer == 0) {
            ::close(out[0]);
            ::close(err[0]);
            ::signal(SIGPIPE, SIG_DFL);
            for (;;)
                if (::write(in[1], options.endless_input->data(), options.endless_input->size()) < 0)
                    ::_exit(0);
        }
    }
    // The input fits a pipe's buffer in every test, so it is written whole before reading.
    if (options.input) {
        // SIGPIPE is ignored so that a program that ends without reading its input makes write
        // fail instead of killing the tests. The setting stays in the test program, which is why
        // children put the default back.
        const std::string& input = *options.input;
        ::signal(SIGPIPE, SIG_IGN);
        for (std::size_t sent = 0; sent < input.size();) {
            const ssize_t n = ::write(in[1], input.data() + sent, input.size() - sent);
            // The reader has gone, which a test may well intend, so the rest of the input is
            // dropped.
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    ::close(in[1]);

    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + HANG_LIMIT;
    // streams and sinks share their index: 0 is standard output, 1 standard error.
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
            // Any event leads to a read, since a closed pipe may report POLLHUP without POLLIN.
            // poll itself passes over a negative descriptor.
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(streams[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(streams[i].fd);
                streams[i].fd = -1;
                // A stream ends once every writing end is closed, hence the parent's early close
                // of out[1] and err[1].
                --open_streams;
            }
        }
    }
    for (const pollfd& stream : streams)
        if (stream.fd >= 0) ::close(stream.fd);
    fill_result(result, wait_for_child(child, deadline));
    if (writer > 0) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
    return result;
}

// The settings are taken before the fork, so they are those qmark finds.
TerminalSession::TerminalSession(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                                 const TerminalOptions& options) {
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    ::tcgetattr(slave_, &settings_before_);
    int commands[2], reports[2];
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(reports, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    shell_ = ::fork();
    if (shell_ < 0) throw std::runtime_error("fork failed");
    if (shell_ == 0) {
        ::close(master_);
        ::close(commands[1]);
        ::close(reports[0]);
        run_job_shell(slave_, commands[0], reports[1], dir, arguments, options);
    }
    ::close(commands[0]);
    ::close(reports[1]);
    commands_ = commands[1];
    reports_ = reports[0];
    // qmark is the shell's child and not the test's, so its process id is known only from this
    // report.
    const JobReport started = next_report();
    if (started.event != JOB_STARTED) throw std::runtime_error("the shell did not start qmark");
    job_ = started.value;
}

// Closing commands_ must come before the waitpid, as it is what makes a shell with a living job
// leave its loop.
TerminalSession::~TerminalSession() {
    // Skipped once the end is known, because the system may have given the number to another
    // process.
    if (job_ > 0 && !end_status_) ::kill(-job_, SIGKILL);
    ::close(commands_);  // the shell ends when its commands do
    if (shell_ > 0) ::waitpid(shell_, nullptr, 0);
    ::close(reports_);
    ::close(master_);
    ::close(slave_);
}

termios TerminalSession::settings_now() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now;
}

void TerminalSession::set_settings(const termios& settings) { ::tcsetattr(slave_, TCSANOW, &settings); }

// The output is read between checks, since a program blocked on a full terminal would never reach
// the change.
bool TerminalSession::wait_for_settings(bool (*hold)(const termios&)) {
    const auto deadline = std::chrono::steady_clock::now() + HANG_LIMIT;
    while (!hold(settings_now())) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        read_some(10ms);
    }
    return true;
}

// Bytes written to the master arrive as keystrokes: while ISIG is set, "\x03" becomes SIGINT for
// the foreground group.
void TerminalSession::type(const std::string& keys) {
    if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        throw std::runtime_error("typing failed");
}

void TerminalSession::send_signal(int signal_number) { ::kill(-job_, signal_number); }

void TerminalSession::tell_shell(char command) {
    if (::write(commands_, &command, 1) != 1) throw std::runtime_error("the shell is gone");
}

void TerminalSession::continue_in_foreground() { tell_shell(CONTINUE_IN_FOREGROUND); }

void TerminalSession::continue_in_background() { tell_shell(CONTINUE_IN_BACKGROUND); }

// False means that nothing came within the wait, not that the program has ended.
bool TerminalSession::read_some(std::chrono::milliseconds wait) {
    pollfd terminal{master_, POLLIN, 0};
    if (::poll(&terminal, 1, static_cast<int>(wait.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    shown_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

// What the program shows is read meanwhile, so that it never waits on a full terminal.
TerminalSession::JobReport TerminalSession::next_report() {
    const auto deadline = std::chrono::steady_clock::now() + HANG_LIMIT;
    for (;;) {
        pollfd report{reports_, POLLIN, 0};
        // Does not wait here; the pause of the loop is in read_some, so a report is seen about 10
        // ms late at worst.
        if (::poll(&report, 1, 0) > 0) {
            int message[2];
            if (::read(reports_, message, sizeof message) != static_cast<ssize_t>(sizeof message))
                throw std::runtime_error("the shell is gone");
            const JobReport next{message[0], message[1]};
            // Kept here, so the end is remembered whichever method was waiting. No report follows
            // it.
            if (next.event == JOB_ENDED) end_status_ = next.value;
            return next;
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("qmark did not end: it hangs");
        read_some(10ms);
    }
}

int TerminalSession::wait_until_stopped() {
    if (end_status_) return 0;
    const JobReport report = next_report();
    return report.event == JOB_STOPPED ? report.value : 0;
}

// Searches everything shown since the start, so a text that appeared earlier matches at once.
bool TerminalSession::wait_for(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + HANG_LIMIT;
    while (shown().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        read_some(100ms);
    }
    return true;
}

RunResult TerminalSession::finish() {
    while (!end_status_)
        if (next_report().event == JOB_STOPPED) throw std::runtime_error("qmark stopped instead of ending");
    // The report of the end may overtake output still in the terminal; 50 ms without any counts as
    // the end. err stays empty, as both streams share the terminal.
    while (read_some(50ms)) {
    }
    RunResult result;
    fill_result(result, *end_status_);
    result.out = shown();
    return result;
}

// "a\r\nb\r" gives "a\nb\r": a CR goes only before an LF. This works on the whole text because the
// pair may arrive in two separate reads.
std::string TerminalSession::shown() const {
    std::string text;
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (!(shown_[i] == '\r' && i + 1 < shown_.size() && shown_[i + 1] == '\n')) text += shown_[i];
    return text;
}

// Compares field by field, leaving out the line speeds and any padding.
bool same_terminal_mode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}
