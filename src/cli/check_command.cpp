// quillmark check: every record a load left out although it holds something, and why; a file
// too short to hold every field.
#include <string>

#include "cli/command.hpp"
#include "cli/exit_status.hpp"
#include "cli/files_run.hpp"
#include "cli/games_in_order.hpp"
#include "savegame/file_length.hpp"
#include "savegame/left_out.hpp"

namespace {
// "PATH: " before every line, so that the lines of several files can be told apart.
void write_path(ReportWriter& out, const SavedGame& game) {
    out.name(game.path);
    out.text(": ");
}

// A line for a file that ends before the last byte read: what is missing reads as 0.
void write_short_file(ReportWriter& out, const SavedGame& game) {
    write_path(out, game);
    out.text(short_file_text(game.length));
    out.lines("\n");
}

// "PATH: units[17] at offset 47440: owner 7 is not 0..5".
void write_left_out(ReportWriter& out, const SavedGame& game, const LeftOutRecord& record) {
    write_path(out, game);
    out.text(game_table_name(record.table));
    out.text("[" + std::to_string(record.index) + "] at offset " + std::to_string(record.offset) + ": ");
    out.text(record.why.text);
    out.lines("\n");
}

// A line for a file longer than a saved game, whose rest is never read: the length of a pipe is
// not known past there.
void write_long_file(ReportWriter& out, const SavedGame& game) {
    write_path(out, game);
    out.text(long_file_text());
    out.lines("\n");
}

int run_check(const FilesRun& run) {
    return write_over_files(run, LineEnds::lf, [&](ReportWriter& out, unsigned jobs) {
        const GamesWritten written = write_saved_games(
            run.files, jobs, out, LineEnds::lf, [](const SavedGame& game, ReportWriter& game_out) {
                bool found = false;
                if (is_short_file(game.length)) {
                    write_short_file(game_out, game);
                    found = true;
                }
                if (game.longer_than_a_saved_game()) {
                    write_long_file(game_out, game);
                    found = true;
                }
                for (const LeftOutRecord& record : left_out_records(game.tables)) {
                    write_left_out(game_out, game, record);
                    found = true;
                }
                return found;
            });
        return WrittenOutput{written.any_read, written.all_read && !written.any_flagged
                                                   ? exit_status::DONE
                                                   : exit_status::FAILED};
    });
}
}  // namespace

CommandRun declare_check_command(CLI::App&, FilesRun& run) {
    return [&run] { return run_check(run); };
}
