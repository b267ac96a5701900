// quillmark history: a campaign over time, one row per saved game and wizard in use, in the order
// the saves were written; as a page with charts, as CSV or as JSON Lines.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/files_run.hpp"
#include "cli/games_in_order.hpp"
#include "cli/saved_game_input.hpp"
#include "cli/written_order.hpp"
#include "history/history.hpp"
#include "json/json_output.hpp"

namespace {
struct HistoryOptions {
    bool csv = false;
    bool raw = false;  // CSV's text cells as stored, formulas and all
    bool json = false;
    bool as_given = false;
};

int run_history(const FilesRun& run, const HistoryOptions& options) {
    // CSV and JSON Lines are text, for a terminal as for a pipe; the page is not.
    if (!options.csv && !options.json && page_refused_by_terminal(run.output))
        return exit_status::WRONG_USAGE;
    const std::vector<std::string> files = options.as_given ? run.files : in_order_written(run.files);
    // Each save's summary is made on the thread that read it; its rows are written in order.
    const auto summarize = [](const SavedGame& game) {
        return summarize_save(game.path, game.modified_ns, game.tables);
    };
    return write_over_files(
        run, options.csv ? LineEnds::crlf : LineEnds::lf, [&](ReportWriter& out, unsigned jobs) {
            bool all_read = true;
            std::size_t games_read = 0;
            if (options.csv) {
                write_history_csv_header(out);
                all_read = for_each_saved_game<HistorySave>(
                    files, jobs, out, summarize, [&](const SavedGame&, HistorySave& save) {
                        ++games_read;
                        write_history_csv_rows(out, save,
                                               options.raw ? CsvText::as_stored : CsvText::guarded);
                    });
            } else if (options.json) {
                JsonOutput json(out, JsonOutput::Layout::compact);
                all_read = for_each_saved_game<HistorySave>(files, jobs, out, summarize,
                                                            [&](const SavedGame&, HistorySave& save) {
                                                                ++games_read;
                                                                write_history_json_lines(json, save);
                                                            });
                json.flush();
            } else {
                // The page needs every save's rows before its charts, and each save's changes from the
                // one before: the tables of the save before are kept, and the changes of the newest
                // pairs only, those the page shows in full; of the others, how many records changed.
                std::vector<HistorySave> saves;
                const auto before = std::make_unique<GameTables>();
                all_read = for_each_saved_game<HistorySave>(
                    files, jobs, out, summarize, [&](const SavedGame& game, HistorySave& save) {
                        ++games_read;
                        if (!saves.empty()) {
                            save.changes = campaign_changes(*before, game.tables);
                            save.events = campaign_events(*before, game.tables);
                        }
                        *before = game.tables;
                        saves.push_back(std::move(save));
                        let_go_of_changes_not_shown(saves);
                    });
                write_history_page(out, saves);
            }
            return WrittenOutput{games_read > 0, all_read ? exit_status::DONE : exit_status::FAILED};
        });
}
}  // namespace

CommandRun declare_history_command(CLI::App& command, FilesRun& run) {
    auto options = std::make_shared<HistoryOptions>();
    const auto csv =
        command.add_flag("--csv", options->csv, "CSV (RFC 4180) with a header row, for spreadsheets");
    command.add_flag("--json", options->json, "JSON Lines: one object a save and wizard")->excludes(csv);
    command
        .add_flag(
            "--raw", options->raw,
            "With --csv, text as stored: no apostrophe before a name a spreadsheet would run as a formula")
        ->needs(csv);
    command.add_flag("--as-given", options->as_given,
                     "Keep the command line's order instead of the order the saves were written");
    return [&run, options] { return run_history(run, *options); };
}
