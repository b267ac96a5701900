// Runs the real qmark program in a folder, through pipes or a pseudo-terminal.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RunOptions {
    // Bytes for standard input, which then ends; nothing means standard input is closed.
    std::optional<std::string> input = std::string();
    // A limit on the size of any file the program writes (RLIMIT_FSIZE); SIGXFSZ at its default.
    std::optional<std::size_t> file_size_limit = std::nullopt;
    // A limit on the number of open descriptors (RLIMIT_NOFILE).
    std::optional<std::size_t> descriptor_limit = std::nullopt;
    // A file standard output goes to, such as /dev/full, in place of a pipe that is read.
    std::optional<std::string> output_file = std::nullopt;
    // A file standard input comes from, such as /dev/zero, in place of `input`.
    std::optional<std::string> input_file = std::nullopt;
    // Standard input is a pipe that this text fills over and over, never ending, as `yes |` does.
    std::optional<std::string> endless_input = std::nullopt;
    // Standard output is a pipe whose reader has gone, as in `qmark 1 | true`.
    bool output_to_closed_pipe = false;
    // Descriptors closed when the program starts, as a shell's >&- and 2>&- leave them.
    std::vector<int> closed_descriptors = {};
};

struct RunResult {
    std::optional<int> exit_status;  // nothing when a signal ended the program
    int signal = 0;
    std::string out;  // standard output
    std::string err;  // standard error
};

// The command line that starts a program built here with the arguments: its path, behind the
// emulator that runs it when it was built for another machine.
std::vector<std::string> command_line(const std::string& program, const std::vector<std::string>& arguments);
// In a child after fork: runs the command line in dir, or exits with 126 or 127 when it cannot.
[[noreturn]] void exec_in(const std::filesystem::path& dir, std::vector<std::string> command);

// Runs qmark with the arguments in dir and waits for it to end. A program still running after
// a generous limit is killed and the test fails: that is a hang, not slowness.
RunResult run_qmark(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                    const RunOptions& options = {});
// The same for any program, given by its path.
RunResult run_program(const std::string& program, const std::filesystem::path& dir,
                      const std::vector<std::string>& arguments, const RunOptions& options = {});

struct TerminalOptions {
    // Signals qmark starts with ignored, as under nohup.
    std::vector<int> ignored_signals = {};
    // Standard output is a pipe whose reader has gone, as in `qmark | true`; nothing is shown.
    bool output_to_closed_pipe = false;
    // Started as a background job, as with `qmark &`.
    bool in_background = false;
};

// qmark started on a fresh pseudo-terminal, as a person at a keyboard would run it: as the job
// of a small shell with job control, which leads the terminal's session, gives the job the
// terminal, takes it back while the job is stopped, and continues it when told.
class TerminalSession {
public:
    TerminalSession(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                    const TerminalOptions& options = {});
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // The terminal's settings as the program found them, and as they are now.
    const termios& settings_before() const { return settings_before_; }
    termios settings_now() const;
    // Changes the settings as a shell may while the job is stopped.
    void set_settings(const termios& settings);
    // Waits until the settings pass the test; false when they never do.
    bool wait_for_settings(bool (*hold)(const termios&));

    void type(const std::string& keys);
    // Sends a signal to qmark's process group, as kill does to a job.
    void send_signal(int signal_number);
    // Waits until the job stops and answers the signal that stopped it; 0 when it ended instead.
    int wait_until_stopped();
    // Continues the stopped job: as fg, with the terminal given back to it, or as bg, without.
    void continue_in_foreground();
    void continue_in_background();
    // Reads what the program shows until `text` has appeared; false when it does not come.
    bool wait_for(const std::string& text);
    // Waits for the program to end and reads all it showed; line ends as LF.
    RunResult finish();
    // Everything shown so far, with the terminal's CR LF turned back into LF.
    std::string shown() const;

private:
    struct JobReport {
        int event;
        int value;
    };
    bool read_some(std::chrono::milliseconds wait);
    JobReport next_report();
    void tell_shell(char command);

    pid_t shell_ = -1;
    pid_t job_ = -1;
    int master_ = -1;
    int slave_ = -1;                 // held open, so the terminal and its settings outlive the program
    int commands_ = -1;              // to the shell
    int reports_ = -1;               // from the shell
    std::optional<int> end_status_;  // the job's wait status once it has ended
    termios settings_before_{};
    std::string shown_;
};

// Two settings are the same terminal mode when their flags and control characters agree.
bool same_terminal_mode(const termios& a, const termios& b);
