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
};

struct RunResult {
    std::optional<int> exit_status;  // nothing when a signal ended the program
    int signal = 0;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs qmark with the arguments in dir and waits for it to end. A program still running after
// a generous limit is killed and the test fails: that is a hang, not slowness.
RunResult run_qmark(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                    const RunOptions& options = {});
// The same for any program, given by its path.
RunResult run_program(const std::string& program, const std::filesystem::path& dir,
                      const std::vector<std::string>& arguments, const RunOptions& options = {});

// qmark started on a fresh pseudo-terminal, as a person at a keyboard would run it.
class TerminalSession {
public:
    TerminalSession(const std::filesystem::path& dir, const std::vector<std::string>& arguments);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // The terminal's settings as the program found them, and as they are now.
    const termios& settings_before() const { return settings_before_; }
    termios settings_now() const;

    void type(const std::string& keys);
    void send_signal(int signal_number);
    // Reads what the program shows until `text` has appeared; false when it does not come.
    bool wait_for(const std::string& text);
    // Waits for the program to end and reads all it showed; line ends as LF.
    RunResult finish();
    // Everything shown so far, with the terminal's CR LF turned back into LF.
    std::string shown() const;

private:
    bool read_some(std::chrono::milliseconds wait);

    pid_t child_ = -1;
    int master_ = -1;
    int slave_ = -1;  // held open, so the terminal and its settings outlive the program
    termios settings_before_{};
    std::string shown_;
};

// Two settings are the same terminal mode when their flags and control characters agree.
bool same_terminal_mode(const termios& a, const termios& b);
