/*
 * Declares the output option and the one required file for a command, and returns a run that loads
 * the game and passes it to the command's own writer.
 */
#include "cli/one_game_command.hpp"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"

namespace {
struct OneGameOptions {
    std::string output;
    std::string file;
};

int run_one_game(const OneGameOptions& options, GameWriter write) {
    // Checked before the file is read, so a refused terminal costs no loading.
    if (page_refused_by_terminal(options.output)) return exit_status::WRONG_USAGE;
    const auto game = std::make_unique<SavedGame>();
    // Returning here leaves the output unopened when the game cannot be read.
    if (!read_saved_game(options.file, *game)) return exit_status::FAILED;
    warn_of_file_length(*game);
    return write_to_output(options.output, {options.file}, LineEnds::lf, [&](ReportWriter& out) {
        write(out, *game);
        return WrittenOutput{true, exit_status::DONE};
    });
}
}  // namespace

CommandRun declare_one_game_command(CLI::App& command, std::string_view file_help, GameWriter write) {
    auto options = std::make_shared<OneGameOptions>();
    add_output_option(command, options->output);
    command.add_option("FILE", options->file, std::string(file_help))->required()->type_name("");
    // The run holds a share of the options, which the parser fills through references.
    return [options, write] { return run_one_game(*options, write); };
}
