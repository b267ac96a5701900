// Each game's work on a thread into its slot's memory; the slots passed on in order.
#include "cli/games_in_order.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
// What a game's writer handed over, in the pieces it handed over (each at most its buffer): one
// string would be copied as it grew, and hold up to twice what it holds. The pieces keep their
// memory from game to game.
struct WrittenPieces {
    std::vector<std::string> pieces;
    std::size_t used = 0;

    static bool append(void* context, std::string_view bytes) {
        auto& written = *static_cast<WrittenPieces*>(context);
        if (written.used == written.pieces.size()) written.pieces.emplace_back();
        written.pieces[written.used++].assign(bytes);
        return true;
    }
};

// One game's place: the game, what was written of it, or why it could not be read.
struct GameSlot {
    SavedGame game;
    bool read = false;
    bool flagged = false;
    std::string failure;
    WrittenPieces output;
    std::optional<ReportWriter> writer;  // made anew for each game, in place
};

// Says why a file was not read once what is written before it has reached the output.
void say_not_read(ReportWriter& out, const std::string& path, const std::string& failure) {
    out.finish();
    say_error(path, failure);
}

GamesWritten write_one_at_a_time(const std::vector<std::string>& paths, ReportWriter& out,
                                 const std::function<bool(const SavedGame&, ReportWriter&)>& write_game,
                                 const std::function<void(const SavedGame&)>& before_each) {
    // A game and its tables are too large for the stack. Its memory is not cleared first: each
    // read and load writes all that is read of it afterwards.
    const std::unique_ptr<SavedGame> game(new SavedGame);
    GamesWritten written;
    std::string failure;
    for (std::size_t place = 0; place < paths.size() && !out.failed(); ++place) {
        if (!read_saved_game(paths[place], *game, failure)) {
            say_not_read(out, paths[place], failure);
            written.all_read = false;
            continue;
        }
        written.any_read = true;
        if (before_each) before_each(*game);
        written.any_flagged |= write_game(*game, out);
    }
    return written;
}
}  // namespace

GamesWritten write_saved_games(const std::vector<std::string>& paths, unsigned jobs, ReportWriter& out,
                               LineEnds line_ends,
                               const std::function<bool(const SavedGame&, ReportWriter&)>& write_game,
                               const std::function<void(const SavedGame&)>& before_each) {
    if (paths.size() <= 1) return write_one_at_a_time(paths, out, write_game, before_each);

    const std::size_t threads = std::min<std::size_t>(jobs, paths.size());
    std::vector<std::unique_ptr<GameSlot>> slots(games_at_a_time(threads));
    for (auto& slot : slots) slot.reset(new GameSlot);
    GamesWritten written;
    const auto work = [&](std::size_t place, std::size_t slot_number) {
        GameSlot& slot = *slots[slot_number];
        slot.read = read_saved_game(paths[place], slot.game, slot.failure);
        if (!slot.read) return;
        slot.output.used = 0;
        slot.writer.emplace(OutputSink{WrittenPieces::append, &slot.output}, line_ends);
        slot.flagged = write_game(slot.game, *slot.writer);
        slot.writer->finish();
    };
    const auto deliver = [&](std::size_t place, std::size_t slot_number) {
        GameSlot& slot = *slots[slot_number];
        if (!slot.read) {
            say_not_read(out, paths[place], slot.failure);
            written.all_read = false;
        } else {
            written.any_read = true;
            if (before_each) before_each(slot.game);
            for (std::size_t piece = 0; piece < slot.output.used; ++piece)
                out.pass_on(slot.output.pieces[piece]);
            written.any_flagged |= slot.flagged;
        }
        return !out.failed();
    };
    work_in_order(paths.size(), static_cast<unsigned>(threads), slots.size(), work, deliver);
    return written;
}
