// A command's saved games read, loaded and written on several threads at once, each into memory
// of its own, and passed on to the command's output in the order of the files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/saved_game_input.hpp"
#include "report/report_writer.hpp"

struct GamesWritten {
    bool all_read = true;      // every file was read
    bool any_flagged = false;  // write_game answered true for some file
};

// Writes each saved game of `paths` to out, in the order of the paths: write_game writes one game
// through the writer it is given (whose line ends are line_ends, out's) and answers whether the
// game is flagged, as the command defines it. before_each, when given, runs on the calling thread
// just before a game's bytes reach out, in the order of the files: what goes between two games
// (the separator between two values of a JSON array), a warning on standard error.
//
// With jobs > 1 and several files, up to `jobs` threads read and write games at once, each game
// into memory of its own, and at most twice as many games' bytes wait at a time, whatever the
// number of files. Otherwise each game is written straight through out. Either way out receives
// the same bytes.
//
// A file that cannot be read is said on standard error in its place: once everything before it
// has been handed to the output. The run stops when out has failed (its output is gone).
GamesWritten write_saved_games(
    const std::vector<std::string>& paths, unsigned jobs, ReportWriter& out, LineEnds line_ends,
    const std::function<bool(const SavedGame& game, ReportWriter& game_out)>& write_game,
    const std::function<void(const SavedGame& game)>& before_each = {});
