// Where a command writes: the file named by -o OUT, or standard output.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/command_output.hpp is private to its module"
#endif

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/output_files.hpp"
#include "report/report_writer.hpp"

class CommandOutput {
public:
    // Opens the output: standard output when path is empty or "-"; otherwise a new file beside
    // OUT that takes its place once the run is done, so that OUT keeps what it had until then
    // and after any failure (see open_output_file). Refuses an output that is the same file as
    // one of the inputs, which it would change. On a refusal or a failure says why on standard
    // error, sets status and answers nothing.
    static std::unique_ptr<CommandOutput> open(const std::string& path,
                                               const std::vector<std::string>& inputs, int& status);

    CommandOutput(const CommandOutput&) = delete;
    CommandOutput& operator=(const CommandOutput&) = delete;
    ~CommandOutput();

    // The sink a ReportWriter writes through (always with LineEnds::lf or ::crlf as the command
    // chooses).
    OutputSink sink() { return {write_bytes, this, nullptr, write_byte_pair}; }

    // Finishes the writer, closes the output and answers the exit status: `status` when every
    // byte got there or the reader of a pipe went away (which ends a run quietly), FAILED after
    // a message when a write or the close failed. OUT takes the new file only when every byte
    // was written and some input was read; otherwise it stays as it was and the new file is gone.
    int finish(ReportWriter& out, bool anything_read, int status);

private:
    CommandOutput(OutputFile file, std::string name) : file_(std::move(file)), name_(std::move(name)) {}
    static bool write_bytes(void* output, std::string_view bytes);
    static bool write_byte_pair(void* output, std::string_view first, std::string_view second);
    bool written(WriteOutcome outcome);

    OutputFile file_;
    std::string name_;  // the path, or "standard output", for messages
    bool reader_gone_ = false;
    int error_ = 0;
};

// What a command's part of a run answers once it has written: whether any input was read (OUT
// takes the new file only then) and the status of the run when every byte reached the output.
struct WrittenOutput {
    bool any_read = false;
    int status = 0;
};

// A command's run around what it writes: opens the output `path` (refusing one of `inputs`), lets
// `write` write through a writer of `line_ends` over it, and finishes the output. Answers the
// status `write` answers, or that of an output that could not be opened or written, said on
// standard error.
int write_to_output(const std::string& path, const std::vector<std::string>& inputs, LineEnds line_ends,
                    const std::function<WrittenOutput(ReportWriter& out)>& write);

// Whether the output `path` (empty or "-": standard output) is the same file as one of `inputs`
// ("-": standard input), which writing it would change; said on standard error when it is. A path
// where no file is yet is none of them.
bool output_is_an_input(const std::string& path, const std::vector<std::string>& inputs);

// A page or a picture is no text for a terminal: whether the output, -o OUT's `path`, is left to
// standard output (empty) when that is a terminal, said on standard error then. -o - writes it
// there all the same. Refusing it is wrong usage.
bool page_refused_by_terminal(const std::string& path);

// Adds the -o OUT option, by default standard output, to a command.
namespace CLI {
class App;
}
void add_output_option(CLI::App& command, std::string& path);
// Adds the FILE... arguments, one or more, "-" for standard input, which may be named once.
void add_files_argument(CLI::App& command, std::vector<std::string>& paths);
