// A command's saved games read, loaded and written on several threads at once, each into memory
// of its own, and passed on to the command's output in the order of the files.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/games_in_order.hpp is private to its module"
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/exit_status.hpp"
#include "cli/ordered_work.hpp"
#include "cli/saved_game_input.hpp"
#include "report/report_writer.hpp"

struct GamesWritten {
    bool all_read = true;      // every file was read
    bool any_read = false;     // some file was read
    bool any_flagged = false;  // write_game answered true for some file
};

// Writes each saved game of `paths` to out, in the order of the paths: write_game writes one game
// through the writer it is given (whose line ends are line_ends, out's) and answers whether the
// game is flagged, as the command defines it. before_each, when given, runs just before a game's
// bytes reach out, in the order of the files, one game at a time: what goes between two games
// (the separator between two values of a JSON array), a warning on standard error.
//
// With several files, up to `jobs` games are read and written at once, each into memory of its
// own, and the thread that made a game hands it to out once every game before it is there; so
// even one job's writing into a file goes on beside the next game's making. At most
// games_at_a_time(jobs) games are held at a time, whatever the number of files. One file is
// written straight through out. Either way out receives the same bytes.
//
// A file that cannot be read is said on standard error in its place: once everything before it
// has been handed to the output. The run stops when out has failed (its output is gone).
GamesWritten write_saved_games(
    const std::vector<std::string>& paths, unsigned jobs, ReportWriter& out, LineEnds line_ends,
    const std::function<bool(const SavedGame& game, ReportWriter& game_out)>& write_game,
    const std::function<void(const SavedGame& game)>& before_each = {});

// How many games may be worked on or wait at a time with `threads` threads: half as many again
// and two more, so that threads done early go on past a large game still being written (saves
// range from a few records to full tables, their outputs from kilobytes to 2.5 MB), while the
// outputs held keep 15 threads over 10,000 files at 45 MB.
constexpr std::size_t games_at_a_time(std::size_t threads) { return threads + threads / 2 + 2; }

// What a walk over saved games reads of each file: what the loader looks at (SavedGame::head), or
// every byte of it as well (read_whole_saved_game), for a command that knows a file by its digest.
enum class GameRead { saved_game, whole_file };

// For a command that takes its games in order as something other than text (a table of every
// turn): reads and loads each game of `paths` on up to `jobs` threads, runs prepare(game, content)
// there for what needs that game alone (content: the file's every byte with GameRead::whole_file,
// otherwise empty), and hands each game with what prepare made of it to each(game, prepared) on
// the calling thread, in the order of the paths; once each answers false, no further game is
// handed over. A file that cannot be read is said on standard error in its place among the
// messages. Answers whether every file handed over was read.
template <typename Prepared>
bool for_each_saved_game(
    const std::vector<std::string>& paths, unsigned jobs, GameRead what,
    const std::function<Prepared(const SavedGame& game, const std::vector<std::uint8_t>& content)>& prepare,
    const std::function<bool(const SavedGame& game, Prepared& prepared)>& each) {
    struct Slot {
        SavedGame game;
        std::vector<std::uint8_t> content;
        bool read = false;
        std::string failure;
        std::optional<Prepared> prepared;
    };
    const std::size_t threads =
        std::min<std::size_t>(std::max(jobs, 1U), std::max<std::size_t>(paths.size(), 1));
    // A game and its tables are too large for the stack. Its memory is not cleared first: each
    // read and load writes all that is read of it afterwards.
    std::vector<std::unique_ptr<Slot>> slots(games_at_a_time(threads));
    for (auto& slot : slots) slot.reset(new Slot);
    bool all_read = true;
    work_in_order(
        paths.size(), static_cast<unsigned>(threads), slots.size(),
        [&](std::size_t place, std::size_t slot_number) {
            Slot& slot = *slots[slot_number];
            slot.read = what == GameRead::whole_file
                            ? read_whole_saved_game(paths[place], slot.game, slot.content, slot.failure)
                            : read_saved_game(paths[place], slot.game, slot.failure);
            if (slot.read) slot.prepared.emplace(prepare(slot.game, slot.content));
        },
        [&](std::size_t place, std::size_t slot_number) {
            Slot& slot = *slots[slot_number];
            bool go_on = true;
            if (slot.read) {
                go_on = each(slot.game, *slot.prepared);
            } else {
                say_error(paths[place], slot.failure);
                all_read = false;
            }
            slot.prepared.reset();
            return go_on;
        });
    return all_read;
}

// The same for a command that writes to out as it takes the games: the walk stops early when out
// has failed (its output is gone).
template <typename Prepared>
bool for_each_saved_game(const std::vector<std::string>& paths, unsigned jobs, const ReportWriter& out,
                         const std::function<Prepared(const SavedGame& game)>& prepare,
                         const std::function<void(const SavedGame& game, Prepared& prepared)>& each) {
    return for_each_saved_game<Prepared>(
        paths, jobs, GameRead::saved_game,
        [&](const SavedGame& game, const std::vector<std::uint8_t>&) { return prepare(game); },
        [&](const SavedGame& game, Prepared& prepared) {
            each(game, prepared);
            return !out.failed();
        });
}
