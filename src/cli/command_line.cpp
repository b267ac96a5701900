// quillmark's command line, parsed with CLI11: one subcommand for each entry of the commands table.
#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "platform/output_files.hpp"
#include "quillmark_version.hpp"

namespace {
constexpr const char* DESCRIPTION =
    "Reads saved games by any path or from standard input and writes them as a text report, as JSON, "
    "or as the list of records their checks left out.";
constexpr std::string_view TRY_HELP = "Try 'quillmark --help' for more information.";

int wrong_usage(const std::string& message) {
    say_error(message);
    write_standard_error(TRY_HELP);
    write_standard_error("\n");
    return exit_status::WRONG_USAGE;
}
}  // namespace

int run_quillmark(int argc, char** argv) {
    const std::string version_text = "quillmark " + std::string(QUILLMARK_VERSION);
    report_broken_pipes_as_write_failures();

    CLI::App app(DESCRIPTION, "quillmark");
    app.set_version_flag("--version", version_text, "Show the version and exit");
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.require_subcommand(1);
    app.fallthrough(false);
    // A path may begin with '/' on every system; only '-' begins an option.
    app.allow_windows_style_options(false);

    const auto commands = quillmark_commands();
    std::vector<std::pair<CLI::App*, CommandRun>> declared;
    for (const Command& command : commands) {
        CLI::App* subcommand = app.add_subcommand(std::string(command.name), std::string(command.summary));
        subcommand->set_help_flag("-h,--help", "Show this command's help and exit");
        declared.emplace_back(subcommand, command.declare(*subcommand));
    }

    // A first word that names no command is said so, rather than "A subcommand is required".
    if (argc > 1 && argv[1][0] != '-') {
        const std::string_view word = argv[1];
        const bool known = std::any_of(commands.begin(), commands.end(),
                                       [word](const Command& command) { return command.name == word; });
        if (!known) return wrong_usage("'" + std::string(word) + "' is not a quillmark command");
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The help of the command that was named, or of quillmark itself.
        for (const auto& [subcommand, run] : declared)
            if (subcommand->parsed()) {
                std::cout << subcommand->help("quillmark");
                return exit_status::DONE;
            }
        std::cout << app.help();
        return exit_status::DONE;
    } catch (const CLI::CallForVersion&) {
        std::cout << version_text << '\n';
        return exit_status::DONE;
    } catch (const CLI::ParseError& error) {
        return wrong_usage(error.what());
    }
    for (const auto& [subcommand, run] : declared)
        if (subcommand->parsed()) return run();
    return exit_status::WRONG_USAGE;
}
