// quillmark json: the validated tables of each saved game as JSON, pretty or as JSON Lines.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/games_in_order.hpp"
#include "cli/jobs_option.hpp"
#include "diff/json_differences.hpp"
#include "json/game_json.hpp"
#include "json/json_schema.hpp"

namespace {
struct JsonOptions {
    bool lines = false;
    bool schema = false;
    JobsOption jobs;
    std::string output;
    std::vector<std::string> files;
};

// The JSON Schema of the documents json and diff --json write, from the record descriptions.
int print_schema(const JsonOptions& options) {
    int status = exit_status::DONE;
    const auto output = CommandOutput::open(options.output, {}, status);
    if (!output) return status;
    ReportWriter out(output->sink(), LineEnds::lf);
    out.text(json_schema(DIFF_JSON_FORMAT));
    return output->finish(out, true, exit_status::DONE);
}

// One file: one pretty object. Several: a pretty array of them, or with --lines one compact
// object a line.
int run_json(const JsonOptions& options) {
    if (options.schema) return print_schema(options);
    int status = exit_status::DONE;
    const auto output = CommandOutput::open(options.output, options.files, status);
    if (!output) return status;
    const auto out = std::make_unique<ReportWriter>(output->sink(), LineEnds::lf);
    const JsonOutput::Layout layout =
        options.lines ? JsonOutput::Layout::compact : JsonOutput::Layout::pretty;
    JsonOutput json(*out, layout);
    const bool in_array = !options.lines && options.files.size() > 1;
    if (in_array) json.start_array();
    json.flush();
    // Each game is a value of its own, written wherever its writer writes; in the array it is
    // written as the array's elements are, and the array puts the separator before it.
    const GamesWritten written = write_saved_games(
        options.files, options.jobs.count(options.files.size()), *out, LineEnds::lf,
        [&](const SavedGame& game, ReportWriter& game_out) {
            JsonOutput game_json(game_out, layout, in_array ? 1 : 0);
            write_game_json(game_json, {game.path, game.length}, game.tables);
            if (!in_array) game_json.end_text();
            game_json.flush();
            return false;
        },
        [&](const SavedGame& game) {
            warn_of_file_length(game);
            if (in_array) json.value_written_next();
        });
    if (in_array) {
        json.end_array();
        json.end_text();
    }
    json.flush();
    return output->finish(*out, written.any_read, written.all_read ? exit_status::DONE : exit_status::FAILED);
}
}  // namespace

CommandRun declare_json_command(CLI::App& command) {
    auto options = std::make_shared<JsonOptions>();
    CLI::Option* const lines = command.add_flag("--lines", options->lines,
                                                "One compact object a line (JSON Lines), one line a file");
    CLI::Option* const schema =
        command
            .add_flag("--schema", options->schema,
                      "Print the JSON Schema of the documents json and diff --json write")
            ->excludes(lines);
    add_jobs_option(command, options->jobs);
    add_output_option(command, options->output);
    add_files_argument(command, options->files);
    // Without --schema, files to read; with it, none.
    CLI::Option* const files = command.get_option("FILE")->required(false);
    command.callback([schema, files] {
        if (schema->count() > 0) {
            if (files->count() > 0) throw CLI::ExcludesError(schema->get_name(), files->get_name());
            return;
        }
        if (files->count() == 0) throw CLI::RequiredError(files->get_name());
    });
    return [options] { return run_json(*options); };
}
