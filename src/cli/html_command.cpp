// quillmark html: one saved game as one self-contained web page, its map above its tables.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/saved_game_input.hpp"
#include "page/page.hpp"

namespace {
// The page's title is its saved game's path as given, or this for standard input.
constexpr std::string_view STANDARD_INPUT_TITLE = "standard input";

struct HtmlOptions {
    std::string output;
    std::string file;
};

int run_html(const HtmlOptions& options) {
    const auto game = std::make_unique<SavedGame>();
    if (!read_saved_game(options.file, *game)) return exit_status::FAILED;
    int status = exit_status::DONE;
    const auto output = CommandOutput::open(options.output, {options.file}, status);
    if (!output) return status;
    const auto out = std::make_unique<ReportWriter>(output->sink(), LineEnds::lf);
    write_page(*out, game->tables, game->path == STANDARD_INPUT_PATH ? STANDARD_INPUT_TITLE : game->path);
    return output->finish(*out, exit_status::DONE);
}
}  // namespace

CommandRun declare_html_command(CLI::App& command) {
    auto options = std::make_shared<HtmlOptions>();
    add_output_option(command, options->output);
    command.add_option("FILE", options->file, "The saved game to show; - is standard input")
        ->required()
        ->type_name("");
    return [options] { return run_html(*options); };
}
