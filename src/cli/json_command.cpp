// quillmark json: the validated tables of each saved game as JSON, pretty or as JSON Lines.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/exit_status.hpp"
#include "cli/files_run.hpp"
#include "cli/games_in_order.hpp"
#include "diff/json_differences.hpp"
#include "json/game_json.hpp"
#include "json/json_schema.hpp"

namespace {
struct JsonOptions {
    bool lines = false;
    bool schema = false;
};

// The JSON Schema of the documents json and diff --json write, from the record descriptions.
WrittenOutput write_schema(ReportWriter& out) {
    out.text(json_schema(DIFF_JSON_FORMAT));
    return {true, exit_status::DONE};
}

// One file: one pretty object. Several: a pretty array of them, or with --lines one compact
// object a line.
WrittenOutput write_json(const FilesRun& run, const JsonOptions& options, ReportWriter& out, unsigned jobs) {
    const JsonOutput::Layout layout =
        options.lines ? JsonOutput::Layout::compact : JsonOutput::Layout::pretty;
    JsonOutput json(out, layout);
    const bool in_array = !options.lines && run.files.size() > 1;
    if (in_array) json.start_array();
    json.flush();
    // Each game is a value of its own, written wherever its writer writes; in the array it is
    // written as the array's elements are, and the array puts the separator before it.
    const GamesWritten written = write_saved_games(
        run.files, jobs, out, LineEnds::lf,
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
    return {written.any_read, written.all_read ? exit_status::DONE : exit_status::FAILED};
}
}  // namespace

CommandRun declare_json_command(CLI::App& command, FilesRun& run) {
    auto options = std::make_shared<JsonOptions>();
    CLI::Option* const lines = command.add_flag("--lines", options->lines,
                                                "One compact object a line (JSON Lines), one line a file");
    CLI::Option* const schema =
        command
            .add_flag("--schema", options->schema,
                      "Print the JSON Schema of the documents json and diff --json write")
            ->excludes(lines);
    // Without --schema, files to read; with it, none.
    run.files_required = false;
    command.callback([schema, &command] {
        const CLI::Option* const files = command.get_option("FILE");
        if (schema->count() > 0) {
            if (files->count() > 0) throw CLI::ExcludesError(schema->get_name(), files->get_name());
            return;
        }
        if (files->count() == 0) throw CLI::RequiredError(files->get_name());
    });
    return [&run, options] {
        return write_over_files(run, LineEnds::lf, [&](ReportWriter& out, unsigned jobs) {
            return options->schema ? write_schema(out) : write_json(run, *options, out, jobs);
        });
    };
}
