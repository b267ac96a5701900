// quillmark diff: what changed between two saved games, record by record; exit statuses as diff's.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/saved_game_input.hpp"
#include "cli/sections_option.hpp"
#include "diff/diff.hpp"
#include "diff/json_differences.hpp"
#include "json/game_json.hpp"

namespace {
// As diff(1) answers: no differences, differences, trouble (a file not read, an output not
// written).
constexpr int SAME = 0;
constexpr int DIFFERENT = 1;
constexpr int TROUBLE = 2;

struct DiffOptions {
    std::vector<std::string> sections;
    bool json = false;
    std::string output;
    std::string old_file;
    std::string new_file;
};

int run_diff(const DiffOptions& options) {
    // Both games are read, so that each one that cannot be has its message. Their memory is not
    // cleared first (new without braces): each read and load writes all that is read of it.
    const std::unique_ptr<SavedGame> old_game(new SavedGame);
    const std::unique_ptr<SavedGame> new_game(new SavedGame);
    const bool old_read = read_saved_game(options.old_file, *old_game);
    // Standard input read once is both games when it is named twice.
    const bool same_input =
        options.old_file == STANDARD_INPUT_PATH && options.new_file == STANDARD_INPUT_PATH;
    const bool new_read = same_input ? old_read : read_saved_game(options.new_file, *new_game);
    if (!old_read || !new_read) return TROUBLE;
    const SavedGame& newer = same_input ? *old_game : *new_game;

    const std::vector<GameTable> sections = wanted_sections(options.sections);
    bool differ = false;
    // An output refused or not written is trouble; a reader that went away ends the run quietly
    // as if all was read.
    const int written = write_to_output(
        options.output, {options.old_file, options.new_file}, LineEnds::lf, [&](ReportWriter& out) {
            differ = options.json ? write_differences_json(out, old_game->tables, newer.tables, sections,
                                                           {old_game->path, old_game->length},
                                                           {newer.path, newer.length})
                                  : write_differences(out, old_game->tables, newer.tables, sections);
            return WrittenOutput{true, exit_status::DONE};
        });
    if (written != exit_status::DONE) return TROUBLE;
    return differ ? DIFFERENT : SAME;
}
}  // namespace

CommandRun declare_diff_command(CLI::App& command, FilesRun&) {
    auto options = std::make_shared<DiffOptions>();
    add_sections_option(command, options->sections);
    command.add_flag("--json", options->json,
                     "The same changes as JSON, each record as quillmark json writes it");
    add_output_option(command, options->output);
    command.add_option("OLD", options->old_file, "The earlier saved game; - is standard input")->required();
    command.add_option("NEW", options->new_file, "The later saved game; - is standard input")->required();
    return [options] { return run_diff(*options); };
}
