// Each game's work on a thread into its slot's memory, passed on in order by the same thread.
#include "cli/games_in_order.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Bytes left as they are (new char[] does not clear them): each is written before it is read.
// What std::make_unique_for_overwrite does, which libc++ 14 lacks.
std::unique_ptr<char[]> uncleared_bytes(std::size_t count) {
    return std::unique_ptr<char[]>(new char[count]);
}

// What a game's writer handed over, in order: the writer's buffers themselves, each taken as it
// fills and a fresh one given in its place, so that nothing is copied until the bytes reach the
// output. The buffers are kept from game to game.
class WrittenPieces {
public:
    // Begins a game's output: answers the buffer its writer gathers in first.
    std::span<char, ReportWriter::BUFFER_BYTES> start() {
        used_ = 0;
        return std::span<char, ReportWriter::BUFFER_BYTES>(buffer_at(0), ReportWriter::BUFFER_BYTES);
    }
    OutputSink sink() { return {append, this, take_buffer}; }
    std::size_t count() const { return used_; }
    std::string_view operator[](std::size_t k) const { return {pieces_[k].bytes.get(), pieces_[k].size}; }

private:
    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t size = 0;
    };

    // The buffer of piece k, at least a writer's buffer long; made or enlarged as needed.
    char* buffer_at(std::size_t k) {
        if (k == pieces_.size()) pieces_.emplace_back();
        Piece& piece = pieces_[k];
        if (piece.capacity < ReportWriter::BUFFER_BYTES) {
            piece.bytes = uncleared_bytes(ReportWriter::BUFFER_BYTES);
            piece.capacity = ReportWriter::BUFFER_BYTES;
        }
        return piece.bytes.get();
    }
    static char* take_buffer(void* context, std::string_view gathered) {
        auto& written = *static_cast<WrittenPieces*>(context);
        written.pieces_[written.used_++].size = gathered.size();
        return written.buffer_at(written.used_);
    }
    // Bytes from elsewhere come after the buffers taken and before the one being filled: a piece
    // of their own takes the place of that one, which moves on by one.
    static bool append(void* context, std::string_view bytes) {
        auto& written = *static_cast<WrittenPieces*>(context);
        Piece copy{uncleared_bytes(bytes.size()), bytes.size(), bytes.size()};
        std::copy(bytes.begin(), bytes.end(), copy.bytes.get());
        written.pieces_.insert(written.pieces_.begin() + static_cast<std::ptrdiff_t>(written.used_),
                               std::move(copy));
        ++written.used_;
        return true;
    }

    std::vector<Piece> pieces_;  // those before used_ are the game's; the one at used_ is being filled
    std::size_t used_ = 0;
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
    std::vector<std::unique_ptr<GameSlot>> slots(std::min(games_at_a_time(threads), paths.size()));
    for (auto& slot : slots) slot.reset(new GameSlot);
    GamesWritten written;
    const auto work = [&](std::size_t place, std::size_t slot_number) {
        GameSlot& slot = *slots[slot_number];
        slot.read = read_saved_game(paths[place], slot.game, slot.failure);
        if (!slot.read) return;
        slot.writer.emplace(slot.output.start(), slot.output.sink(), line_ends);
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
            for (std::size_t piece = 0; piece < slot.output.count(); ++piece) out.pass_on(slot.output[piece]);
            written.any_flagged |= slot.flagged;
        }
        return !out.failed();
    };
    work_and_deliver_in_order(paths.size(), static_cast<unsigned>(threads), slots.size(), work, deliver);
    return written;
}
