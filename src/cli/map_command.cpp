// quillmark map: both planes of one saved game as one SVG picture.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/saved_game_input.hpp"
#include "map/map.hpp"

namespace {
struct MapOptions {
    std::string output;
    std::string file;
};

int run_map(const MapOptions& options) {
    const auto game = std::make_unique<SavedGame>();
    if (!read_saved_game(options.file, *game)) return exit_status::FAILED;
    int status = exit_status::DONE;
    const auto output = CommandOutput::open(options.output, {options.file}, status);
    if (!output) return status;
    const auto out = std::make_unique<ReportWriter>(output->sink(), LineEnds::lf);
    write_map(*out, game->tables);
    return output->finish(*out, exit_status::DONE);
}
}  // namespace

CommandRun declare_map_command(CLI::App& command) {
    auto options = std::make_shared<MapOptions>();
    add_output_option(command, options->output);
    command.add_option("FILE", options->file, "The saved game to draw; - is standard input")
        ->required()
        ->type_name("");
    return [options] { return run_map(*options); };
}
