// Opening a command's output, writing to it, and what a failed write means for the run.
#include "cli/command_output.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>

#include "cli/exit_status.hpp"
#include "cli/saved_game_input.hpp"
#include "platform/input_files.hpp"
#include "platform/standard_streams.hpp"

namespace {
// Takes a command's output from path to exit status. write_to_output opens a CommandOutput, hands
// the command a ReportWriter over its sink, then calls finish. Each write goes through the static
// sink functions to written, which records a reader that went away, while write_output is given
// error_ for the error number; finish reads both to choose between the command's own status and
// FAILED. Output and inputs are compared by file identity before the output is opened. The
// remaining functions bind the options on the command line that supply these paths.
constexpr std::string_view STANDARD_OUTPUT_NAME = "standard output";
// -o - is standard output, as - is standard input among the files.
constexpr std::string_view STANDARD_OUTPUT_PATH = "-";
constexpr std::string_view IS_AN_INPUT = "is also one of the files read; it would be changed";
// With no file read there is nothing to put in OUT's place.
constexpr std::string_view LEFT_AS_IT_WAS = "not written, since no file could be read";
constexpr std::string_view NOT_FOR_A_TERMINAL =
    "is a terminal, where a page is no use; name a file with -o OUT, or write -o - to see it there anyway";
constexpr std::string_view STANDARD_INPUT_TWICE =
    "- (standard input) is named more than once; it can be read only once";

// Whether a file of that identity is one of the input files (standard input counting as the file
// it reads), said on standard error under `name` when it is.
bool lands_on_an_input(std::string_view name, const std::optional<FileIdentity>& output,
                       const std::vector<std::string>& inputs) {
    // An output without an identity can match no input.
    if (!output) return false;
    for (const std::string& input : inputs) {
        // Identities are compared, not spellings, so a.gam and ./a.gam count as one file when both
        // name it. An input that has no identity is passed over here.
        const auto identity =
            input == STANDARD_INPUT_PATH ? standard_input_identity() : file_identity(input.c_str());
        if (identity && *identity == *output) {
            say_error(name, IS_AN_INPUT);
            return true;
        }
    }
    return false;
}
}  // namespace

bool output_is_an_input(const std::string& path, const std::vector<std::string>& inputs) {
    // A shell's >> onto a saved game it reads would grow that file.
    if (path.empty() || path == STANDARD_OUTPUT_PATH)
        return lands_on_an_input(STANDARD_OUTPUT_NAME, standard_output_identity(), inputs);
    return lands_on_an_input(path, file_identity(path.c_str()), inputs);
}

// Sets status only when it answers null: WRONG_USAGE (2) for an output that is an input, FAILED
// (1) for one that cannot be opened. On success the caller's value stays.
std::unique_ptr<CommandOutput> CommandOutput::open(const std::string& path,
                                                   const std::vector<std::string>& inputs, int& status) {
    // Replacing the output must never replace an input: the check comes before the open.
    if (output_is_an_input(path, inputs)) {
        status = exit_status::WRONG_USAGE;
        return nullptr;
    }
    if (path.empty() || path == STANDARD_OUTPUT_PATH)
        return std::unique_ptr<CommandOutput>(
            new CommandOutput(standard_output_file(), std::string(STANDARD_OUTPUT_NAME)));
    int error = 0;
    auto file = open_output_file(path.c_str(), error);
    if (!file) {
        say_error(path, system_error_text(error));
        status = exit_status::FAILED;
        return nullptr;
    }
    return std::unique_ptr<CommandOutput>(new CommandOutput(std::move(*file), path));
}

// Covers a run that ends before finish, such as by an exception. It also runs after finish, so
// discard_output_file must accept a file already closed or discarded.
CommandOutput::~CommandOutput() { discard_output_file(file_); }

// The context is the this pointer that sink() stored, so the object must stay alive while a writer
// uses its sink.
bool CommandOutput::write_bytes(void* context, std::string_view bytes) {
    auto& output = *static_cast<CommandOutput*>(context);
    return output.written(write_output(output.file_, bytes, output.error_));
}

bool CommandOutput::write_byte_pair(void* context, std::string_view first, std::string_view second) {
    auto& output = *static_cast<CommandOutput*>(context);
    return output.written(write_output(output.file_, first, second, output.error_));
}

// Both bad outcomes answer false to the writer; only reader_gone_ lets finish tell them apart
// later.
bool CommandOutput::written(WriteOutcome outcome) {
    switch (outcome) {
        case WriteOutcome::written:
            return true;
        case WriteOutcome::reader_gone:
            reader_gone_ = true;
            return false;
        case WriteOutcome::failed:
            return false;
    }
    return false;
}

int CommandOutput::finish(ReportWriter& out, bool anything_read, int status) {
    // Comes first, since the writer's last bytes go out here and may themselves set reader_gone_
    // or error_.
    const bool written = out.finish();
    // Tested before written, which is false for a departed reader too: the other way round, a
    // closed pipe would end in FAILED with a message.
    if (reader_gone_) {
        discard_output_file(file_);
        return status;
    }
    if (!written) {
        discard_output_file(file_);
        say_error(name_, system_error_text(error_));
        return exit_status::FAILED;
    }
    // With no input read and a file to replace, even a status of DONE becomes FAILED. Where
    // replaced is empty, the output is closed and the command's status stands.
    if (!anything_read && !file_.replaced.empty()) {
        discard_output_file(file_);
        say_error(name_, LEFT_AS_IT_WAS);
        return exit_status::FAILED;
    }
    // Closing can still fail after every write succeeded, so success is answered only past this
    // point.
    if (!close_output_file(file_, error_)) {
        say_error(name_, system_error_text(error_));
        return exit_status::FAILED;
    }
    return status;
}

int write_to_output(const std::string& path, const std::vector<std::string>& inputs, LineEnds line_ends,
                    const std::function<WrittenOutput(ReportWriter& out)>& write) {
    int status = exit_status::DONE;
    // Declared before the writer and so destroyed after it, because the writer's sink points into
    // this object.
    const auto output = CommandOutput::open(path, inputs, status);
    if (!output) return status;
    // The writer's buffer is large: on the heap.
    const auto out = std::make_unique<ReportWriter>(output->sink(), line_ends);
    const WrittenOutput written = write(*out);
    return output->finish(*out, written.any_read, written.status);
}

bool page_refused_by_terminal(const std::string& path) {
    // A path of "-" is not empty, so it answers false here without the terminal being asked about.
    if (!path.empty() || !standard_output_is_terminal()) return false;
    say_error(STANDARD_OUTPUT_NAME, NOT_FOR_A_TERMINAL);
    return true;
}

// The option keeps a reference to path and fills it during parsing, so path must outlive command.
// Without -o it stays empty.
void add_output_option(CLI::App& command, std::string& path) {
    command.add_option("-o,--output", path, "Write to OUT instead of standard output (- is standard output)")
        ->type_name("OUT");
}

void add_files_argument(CLI::App& command, std::vector<std::string>& paths) {
    command.add_option("FILE", paths, "Saved games to read; - is standard input")->required()->type_name("");
    // Runs once the command's arguments are parsed, when paths is full: "- a -" counts 2 and
    // throws, "- a" counts 1 and passes. CLI11 keeps one such callback per command, so setting
    // another would replace this one.
    command.parse_complete_callback([&paths] {
        if (std::count(paths.begin(), paths.end(), STANDARD_INPUT_PATH) > 1)
            throw CLI::ValidationError("FILE", std::string(STANDARD_INPUT_TWICE));
    });
}
