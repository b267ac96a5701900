// quillmark json: the validated tables of each saved game as JSON, pretty or as JSON Lines.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/saved_game_input.hpp"
#include "json/game_json.hpp"

namespace {
struct JsonOptions {
    bool lines = false;
    std::string output;
    std::vector<std::string> files;
};

// One file: one pretty object. Several: a pretty array of them, or with --lines one compact
// object a line.
int run_json(const JsonOptions& options) {
    int status = exit_status::DONE;
    const auto output = CommandOutput::open(options.output, options.files, status);
    if (!output) return status;
    const auto out = std::make_unique<ReportWriter>(output->sink(), LineEnds::lf);
    JsonOutput json(*out, options.lines ? JsonOutput::Layout::compact : JsonOutput::Layout::pretty);
    const bool in_array = !options.lines && options.files.size() > 1;
    if (in_array) json.start_array();
    const bool all_read = for_each_saved_game(options.files, *out, [&](const SavedGame& game, std::size_t) {
        warn_of_short_file(game);
        write_game_json(json, {game.path, game.length}, game.tables);
        if (!in_array) json.end_text();
    });
    if (in_array) {
        json.end_array();
        json.end_text();
    }
    json.flush();
    return output->finish(*out, all_read ? exit_status::DONE : exit_status::FAILED);
}
}  // namespace

CommandRun declare_json_command(CLI::App& command) {
    auto options = std::make_shared<JsonOptions>();
    command.add_flag("--lines", options->lines, "One compact object a line (JSON Lines), one line a file");
    add_output_option(command, options->output);
    add_files_argument(command, options->files);
    return [options] { return run_json(*options); };
}
