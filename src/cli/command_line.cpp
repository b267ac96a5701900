// quillmark's command line, parsed with CLI11: one subcommand for each entry of the commands table.
#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/files_run.hpp"
#include "platform/files.hpp"
#include "platform/input_files.hpp"
#include "platform/output_files.hpp"
#include "platform/standard_streams.hpp"
#include "quillmark_version.hpp"

namespace {
constexpr const char* DESCRIPTION =
    "Reads saved games by any path or from standard input and writes what they hold: the text report, "
    "JSON, the records their checks left out, what changed between two, a map or a web page, a "
    "campaign's history or events, a database, the file's layout and bytes; keeps every version of each "
    "save of a game folder, and serves them to a browser.";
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

// The edits that turn one word into the other: a character put in, taken out, changed, or two
// neighbours swapped ("reprot" is one from "report").
std::size_t edits_between(std::string_view from, std::string_view to) {
    // Three rows of the table: the row before the last, the last, and the one being filled.
    std::vector<std::size_t> before(to.size() + 1), last(to.size() + 1), row(to.size() + 1);
    std::iota(last.begin(), last.end(), std::size_t{0});
    for (std::size_t i = 1; i <= from.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const std::size_t changed = from[i - 1] == to[j - 1] ? 0 : 1;
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + changed});
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[to.size()];
}

// The one of `known` a mistyped word most likely meant: the only one it begins, or the nearest
// within a third of its length in edits; nothing when none is that near, or two are. ("-x" is one
// edit from every other short option: too short to be near any.)
std::optional<std::string> nearest_word(std::string_view word, const std::vector<std::string>& known) {
    std::vector<std::string> begun;
    for (const std::string& candidate : known)
        if (!word.empty() && candidate.size() > word.size() && candidate.starts_with(word))
            begun.push_back(candidate);
    if (begun.size() == 1) return begun.front();
    const std::size_t allowed = word.size() / 3;
    std::optional<std::string> nearest;
    std::size_t fewest = allowed + 1;
    bool tied = false;
    for (const std::string& candidate : known) {
        const std::size_t edits = edits_between(word, candidate);
        if (edits < fewest) {
            fewest = edits;
            nearest = candidate;
            tied = false;
        } else if (edits == fewest) {
            tied = true;
        }
    }
    if (tied) return std::nullopt;
    return nearest;
}

// "'WORD' is not WHAT", and the nearest of `known` when there is one.
std::string not_known(std::string_view word, std::string_view what, const std::vector<std::string>& known) {
    std::string message = "'";
    message.append(word).append("' is not ").append(what);
    if (const auto meant = nearest_word(word, known))
        message.append("; did you mean '").append(*meant).append("'?");
    return message;
}

// Every name an option of `app` goes by: "--sections", "-o".
std::vector<std::string> option_names(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
        for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    }
    return names;
}

// The first word left over that looked like an option but named none of `app`'s, as typed before
// any '='; after "--" every word is a file.
std::optional<std::string> unknown_option(const CLI::App& app) {
    for (const std::string& word : app.remaining()) {
        if (word == "--") break;
        if (word.size() < 2 || word.front() != '-') continue;
        return word.substr(0, word.find('='));
    }
    return std::nullopt;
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
        // A word left over, or a command or an argument then missing: an option mistyped, which
        // is named rather than what went wrong for want of it.
        const bool left_over = dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr ||
                               dynamic_cast<const CLI::RequiredError*>(&error) != nullptr;
        if (const auto option = left_over ? unknown_option(app) : std::nullopt) {
            std::string what = "an option";
            if (!command.empty()) what.append(" of ").append(command);
            return wrong_usage(not_known(*option, what, option_names(app)), command);
        }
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
        // A first word that names no command is said so, rather than "A subcommand is required",
        // with the command it was most likely meant to be.
        if (!command) {
            std::vector<std::string> names;
            for (const Command& known : commands) names.emplace_back(known.name);
            return wrong_usage(not_known(words.front(), "a command", names), {});
        }
        CLI::App app(std::string(command->summary), "quillmark " + std::string(command->name));
        app.set_help_flag("-h,--help", "Show this command's help and exit");
        // A path may begin with '/' on every system; only '-' begins an option.
        app.allow_windows_style_options(false);
        FilesRun files_run;
        const CommandRun run = command->declare(app, files_run);
        add_files_run_arguments(app, command->kind, files_run);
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
