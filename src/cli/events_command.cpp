// quillmark events: what happened between each two saved games in turn, in the game's words:
// grouped under the later save, or as JSON Lines.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/exit_status.hpp"
#include "cli/files_run.hpp"
#include "cli/games_in_order.hpp"
#include "cli/saved_game_input.hpp"
#include "cli/written_order.hpp"
#include "events/events.hpp"
#include "json/json_output.hpp"

namespace {
struct EventsOptions {
    bool json = false;
    bool as_given = false;
};

// What a game's thread makes of it: nothing but the game itself, which each() compares.
struct Read {};

// "TURN002.GAM (after TURN001.GAM)", then each event on a line of its own, indented.
void write_group(ReportWriter& out, const std::string& file, const std::string& previous,
                 const std::vector<GameEvent>& events) {
    if (events.empty()) return;
    out.name(file);
    out.text(" (after ");
    out.name(previous);
    out.text(")");
    out.lines("\n");
    for (const GameEvent& event : events) {
        out.text("  ");
        write_event_line(out, event);
        out.lines("\n");
    }
}

int run_events(const FilesRun& run, const EventsOptions& options) {
    const std::vector<std::string> files = options.as_given ? run.files : in_order_written(run.files);
    return write_over_files(run, LineEnds::lf, [&](ReportWriter& out, unsigned jobs) {
        JsonOutput json(out, JsonOutput::Layout::compact);
        // The save before, its tables kept: each game is compared with the last one read.
        const auto before = std::make_unique<GameTables>();
        std::string previous;
        std::size_t games_read = 0;
        const bool all_read = for_each_saved_game<Read>(
            files, jobs, out, [](const SavedGame&) { return Read{}; },
            [&](const SavedGame& game, Read&) {
                warn_of_file_length(game);
                if (games_read++ > 0) {
                    const std::vector<GameEvent> events = game_events(*before, game.tables);
                    if (options.json) {
                        for (const GameEvent& event : events)
                            write_event_json(json, game.path, previous, event);
                        json.flush();
                    } else {
                        write_group(out, game.path, previous, events);
                    }
                }
                *before = game.tables;
                previous = game.path;
            });
        return WrittenOutput{games_read > 0, all_read ? exit_status::DONE : exit_status::FAILED};
    });
}
}  // namespace

CommandRun declare_events_command(CLI::App& command, FilesRun& run) {
    auto options = std::make_shared<EventsOptions>();
    command.add_flag("--json", options->json,
                     "JSON Lines: one object an event, with the later file and the one before it");
    command.add_flag("--as-given", options->as_given,
                     "Keep the command line's order instead of the order the saves were written");
    return [&run, options] { return run_events(run, *options); };
}
