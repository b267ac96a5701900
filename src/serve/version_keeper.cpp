// Keeping each closed version of a served folder's saves, on a thread of its own.
#include "serve/version_keeper.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/folder_watch.hpp"
#include "platform/input_files.hpp"
#include "platform/output_files.hpp"
#include "platform/shown_text.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
// The longest wait for a notice, so that a stop is seen soon; without notices, the time between
// two looks at the files.
constexpr int LOOK_MS = 100;
// The versions of a slot held in memory while their copies cannot be written; a newer one waits
// in its file meanwhile.
constexpr std::size_t MOST_WAITING = 64;

void say(std::string_view line) { write_standard_error("quillmark: " + shown_safely(line) + "\n"); }
}  // namespace

VersionKeeper::VersionKeeper(std::string game_folder, std::string archive, int settle_ms)
    : game_folder_(std::move(game_folder)),
      archive_folder_(std::move(archive)),
      archive_(game_folder_, archive_folder_, {SAVED_GAME_BYTES_READ, settle_ms, false}) {}

void VersionKeeper::start() {
    archive_.recall_last_copies();
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        named_[slot] = archive_.last_named_ms(slot);
    folder_.emplace(game_folder_, true);
    // The folder's going and coming back are said by the server's own look at it, and a save's
    // renaming or deletion not at all.
    loop_.emplace(archive_, *folder_, LOOK_MS,
                  VersionLoop::Hooks{[this](std::size_t slot) { return keep(slot); }, nullptr, nullptr,
                                     [this] { return stopping_.load(); }});
    loop_->look_at_every_slot();
    thread_ = std::thread([this] { loop_->run(); });
}

void VersionKeeper::stop() {
    stopping_ = true;
    if (!thread_.joinable()) return;
    thread_.join();
    // What could not be written is tried once more.
    std::size_t left = 0;
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
        if (waiting_[slot].empty()) continue;
        put_waiting(slot);
        left += waiting_[slot].size();
    }
    if (left > 0)
        say(archive_folder_ + ": " + std::to_string(left) + (left == 1 ? " version" : " versions") +
            " not kept");
}

// Reads the slot's save, and writes the copy of each version taken that is not yet written.
std::optional<std::int64_t> VersionKeeper::keep(std::size_t slot) {
    std::optional<std::int64_t> retry_ms;
    if (waiting_[slot].size() < MOST_WAITING) {
        SaveVersion version;
        const KeepOutcome outcome = archive_.take(slot, version);
        switch (outcome.kind) {
            case KeepOutcome::Kind::taken:
                waiting_[slot].push_back(std::move(version));
                break;
            case KeepOutcome::Kind::unsettled:
                retry_ms = outcome.wait_ms;
                break;
            case KeepOutcome::Kind::failed:
                return not_kept(slot, outcome);
            default:
                break;
        }
    } else {
        retry_ms = retry_ms_after(0);
    }
    if (const auto put_retry_ms = put_waiting(slot)) return put_retry_ms;
    return retry_ms;
}

// Counts a failure to read or write the slot's copy, says it, and answers when to try again: later
// after each failure in a row.
std::int64_t VersionKeeper::not_kept(std::size_t slot, const KeepOutcome& outcome) {
    const int retry_ms = retry_ms_after(failures_[slot]);
    ++failures_[slot];
    failing_ = true;
    say(outcome.copy + ": not kept: " + system_error_text(outcome.error) + "; trying again in " +
        std::to_string(retry_ms / 1000) + " s");
    return retry_ms;
}

// Writes the slot's waiting copies in turn; answers when to try again if one could not be.
std::optional<std::int64_t> VersionKeeper::put_waiting(std::size_t slot) {
    while (!waiting_[slot].empty()) {
        const KeepOutcome outcome = archive_.put(slot, waiting_[slot].front(), named_[slot]);
        if (outcome.kind != KeepOutcome::Kind::kept) return not_kept(slot, outcome);
        waiting_[slot].pop_front();
        say("kept " + archive_.save_path(slot) + " as " + outcome.copy);
        kept_[slot].fetch_add(1, std::memory_order_release);
    }
    failures_[slot] = 0;
    if (failing_ &&
        std::all_of(failures_.begin(), failures_.end(), [](int failures) { return failures == 0; })) {
        failing_ = false;
        say(archive_folder_ + ": caught up: every save that changed is kept");
    }
    return std::nullopt;
}
