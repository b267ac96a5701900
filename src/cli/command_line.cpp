// quillmark's command line, parsed with CLI11: one subcommand for each entry of the commands table.
#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "platform/files.hpp"
#include "platform/input_files.hpp"
#include "platform/output_files.hpp"
#include "platform/standard_streams.hpp"
#include "quillmark_version.hpp"

namespace {
constexpr const char* DESCRIPTION =
    "Reads saved games by any path or from standard input and writes what they hold: the text report, "
    "JSON, the records their checks left out, what changed between two, a map or a web page.";
constexpr const char* FOOTER =
    "'quillmark help COMMAND' or 'quillmark COMMAND --help' shows a command's options.";
// `quillmark help [COMMAND]` is `quillmark [COMMAND] --help`.
constexpr std::string_view HELP_WORD = "help";
constexpr const char* HELP_FLAG = "--help";
constexpr std::string_view STANDARD_OUTPUT_NAME = "standard output";

const Command* command_named(std::span<const Command> commands, std::string_view word) {
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [word](const Command& command) { return command.name == word; });
    return found == commands.end() ? nullptr : &*found;
}

// The hint after a usage error: the help of the command that was named, or quillmark's.
int wrong_usage(const std::string& message, std::string_view command) {
    say_error(message);
    std::string hint = "Try 'quillmark ";
    if (!command.empty()) hint.append(command).append(" ");
    hint.append("--help' for more information.\n");
    write_standard_error(hint);
    return exit_status::WRONG_USAGE;
}

// Help and version go to standard output, and a write that fails is a failure there as anywhere.
int write_to_standard_output(const std::string& text) {
    int error = 0;
    const WriteOutcome outcome = write_output(standard_output_file(), text, error);
    if (outcome == WriteOutcome::written) return exit_status::DONE;
    if (outcome == WriteOutcome::failed) say_error(STANDARD_OUTPUT_NAME, system_error_text(error));
    return exit_status::FAILED;
}

// Parses a command line (without the program's name) with `app` and answers the exit status:
// `run` once parsed, or that of the help, the version or a usage error.
int parse_and_run(CLI::App& app, std::vector<std::string> words, std::string_view command,
                  const std::string& version_text, const CommandRun& run) {
    try {
        // CLI11 takes the words last first.
        std::reverse(words.begin(), words.end());
        app.parse(words);
    } catch (const CLI::CallForHelp&) {
        return write_to_standard_output(app.help());
    } catch (const CLI::CallForVersion&) {
        return write_to_standard_output(version_text + '\n');
    } catch (const CLI::ParseError& error) {
        return wrong_usage(error.what(), command);
    }
    // quillmark's own options parsed, and then a command: the command comes first.
    if (!run) return wrong_usage("the command comes first, before any option", {});
    return run();
}
}  // namespace

int run_quillmark(int argc, char** argv) {
    // Before anything is opened: no file may take the number of a standard stream.
    if (!open_missing_standard_streams()) return exit_status::FAILED;
    report_broken_pipes_as_write_failures();
    // A limit on file sizes is then a write that fails, with its message, not a silent end.
    ignore_file_size_signal();
    const std::string version_text = "quillmark " + std::string(QUILLMARK_VERSION);
    const auto commands = quillmark_commands();

    std::vector<std::string> words(argv + 1, argv + argc);
    if (!words.empty() && words.front() == HELP_WORD) {
        if (words.size() > 2) return wrong_usage("help takes one COMMAND at most", {});
        words.erase(words.begin());
        words.emplace_back(HELP_FLAG);
    }

    // A command is parsed as a program of its own, "quillmark NAME": then its -- ends its options
    // whatever came before, which CLI11 does not do for a subcommand whose files have begun.
    if (!words.empty() && words.front().front() != '-') {
        const Command* command = command_named(commands, words.front());
        // A first word that names no command is said so, rather than "A subcommand is required".
        if (!command) return wrong_usage("'" + words.front() + "' is not a quillmark command", {});
        CLI::App app(std::string(command->summary), "quillmark " + std::string(command->name));
        app.set_help_flag("-h,--help", "Show this command's help and exit");
        // A path may begin with '/' on every system; only '-' begins an option.
        app.allow_windows_style_options(false);
        const CommandRun run = command->declare(app);
        words.erase(words.begin());
        return parse_and_run(app, std::move(words), command->name, version_text, run);
    }

    // Options of quillmark itself: its help lists the commands, which are parsed above.
    CLI::App app(DESCRIPTION, "quillmark");
    app.footer(FOOTER);
    app.set_version_flag("--version", version_text, "Show the version and exit");
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.require_subcommand(1);
    app.allow_windows_style_options(false);
    for (const Command& command : commands)
        app.add_subcommand(std::string(command.name), std::string(command.summary));
    return parse_and_run(app, std::move(words), {}, version_text, {});
}
