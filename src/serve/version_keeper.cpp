// Keeping each closed version of a served folder's saves, on a thread of its own.
#include "serve/version_keeper.hpp"

#include <algorithm>
#include <chrono>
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
// A save that could not be read, or whose copy could not be written, is tried again after a
// second, then twice as long each time, up to a minute.
constexpr int FIRST_RETRY_MS = 1000;
constexpr int LONGEST_RETRY_MS = 60'000;
// The versions of a slot held in memory while their copies cannot be written; a newer one waits
// in its file meanwhile.
constexpr std::size_t MOST_WAITING = 64;

void say(std::string_view line) { write_standard_error("quillmark: " + shown_safely(line) + "\n"); }

std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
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
    keep_every_slot();
    thread_ = std::thread([this] { follow(); });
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

void VersionKeeper::follow() {
    while (!stopping_) {
        const FollowedFolder::Changes changes = folder_->wait(wait_ms());
        if (stopping_) break;
        // The folder's going and coming back are said by the server's own look at it.
        if (changes.back) keep_every_slot();
        for (const FolderEvent& event : changes.events) {
            if (event.kind == FolderEvent::Kind::overflow) {
                keep_every_slot();
                continue;
            }
            if (event.kind != FolderEvent::Kind::written && event.kind != FolderEvent::Kind::moved_in)
                continue;
            if (const auto slot = slot_of_file_name(event.name)) keep(*slot);
        }
        if (!folder_->gone() && !folder_->has_notices()) look_for_changes();
        retry_when_due();
    }
}

void VersionKeeper::keep_every_slot() {
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
        seen_[slot] = regular_file_state(archive_.save_path(slot).c_str());
        keep(slot);
    }
}

// Without notices, a save's close cannot be seen, only that it no longer changes: it is kept
// when its state stayed as it is for a whole look.
void VersionKeeper::look_for_changes() {
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
        const auto state = regular_file_state(archive_.save_path(slot).c_str());
        if (state != seen_[slot]) {
            seen_[slot] = state;
            changing_[slot] = state.has_value();
        } else if (changing_[slot]) {
            changing_[slot] = false;
            keep(slot);
        }
    }
}

// Reads the slot's save, and writes the copy of each version taken that is not yet written.
void VersionKeeper::keep(std::size_t slot) {
    retry_at_[slot] = 0;
    if (waiting_[slot].size() < MOST_WAITING) {
        SaveVersion version;
        const KeepOutcome outcome = archive_.take(slot, version);
        switch (outcome.kind) {
            case KeepOutcome::Kind::taken:
                waiting_[slot].push_back(std::move(version));
                break;
            case KeepOutcome::Kind::unsettled:
                retry_at_[slot] = steady_ms() + outcome.wait_ms;
                break;
            case KeepOutcome::Kind::failed: {
                const int retry_ms =
                    std::min(LONGEST_RETRY_MS, FIRST_RETRY_MS << std::min(failures_[slot], 6));
                ++failures_[slot];
                failing_ = true;
                say(outcome.copy + ": not kept: " + system_error_text(outcome.error) + "; trying again in " +
                    std::to_string(retry_ms / 1000) + " s");
                retry_at_[slot] = steady_ms() + retry_ms;
                return;
            }
            default:
                break;
        }
    } else {
        retry_at_[slot] = steady_ms() + FIRST_RETRY_MS;
    }
    put_waiting(slot);
}

void VersionKeeper::put_waiting(std::size_t slot) {
    while (!waiting_[slot].empty()) {
        const KeepOutcome outcome = archive_.put(slot, waiting_[slot].front(), named_[slot]);
        if (outcome.kind != KeepOutcome::Kind::kept) {
            const int retry_ms = std::min(LONGEST_RETRY_MS, FIRST_RETRY_MS << std::min(failures_[slot], 6));
            ++failures_[slot];
            failing_ = true;
            say(outcome.copy + ": not kept: " + system_error_text(outcome.error) + "; trying again in " +
                std::to_string(retry_ms / 1000) + " s");
            retry_at_[slot] = steady_ms() + retry_ms;
            return;
        }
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
}

void VersionKeeper::retry_when_due() {
    const std::int64_t now = steady_ms();
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        if (retry_at_[slot] != 0 && retry_at_[slot] <= now) keep(slot);
}

// Until the next slot is due to be tried again, at most a look.
int VersionKeeper::wait_ms() const {
    std::int64_t wait = LOOK_MS;
    const std::int64_t now = steady_ms();
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        if (retry_at_[slot] != 0) wait = std::min(wait, std::max<std::int64_t>(retry_at_[slot] - now, 0));
    return static_cast<int>(wait);
}
