// Following a game folder and reading each save when it is closed.
#include "archive/version_loop.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {
// Turns what a folder reports, or what a look at it shows, into calls of the caller's hook that
// reads a save. The run loop waits for a notice, the next look or the next due retry, whichever is
// first, then handles the folder's return, its events, the looks and the retries in that order.
// Reads go through keep(), which sets or clears the slot's retry time, so a success by one path
// cancels a retry that another had set.
constexpr int FIRST_RETRY_MS = 1000;
constexpr int LONGEST_RETRY_MS = 60'000;
}  // namespace

// Doubles from FIRST_RETRY_MS: 0 failures give 1000, 3 give 8000, 5 give 32000, and 6 would give
// 64000, cut to 60000. The shift stops at 6 so that a long row of failures cannot overflow the
// int; failures must not be negative.
int retry_ms_after(int failures) {
    return std::min(LONGEST_RETRY_MS, FIRST_RETRY_MS << std::min(failures, 6));
}

std::int64_t steady_clock_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

VersionLoop::VersionLoop(const SaveArchive& archive, FollowedFolder& folder, int look_ms, Hooks hooks)
    : archive_(archive), folder_(folder), look_ms_(look_ms), hooks_(std::move(hooks)) {}

void VersionLoop::look_at_every_slot() {
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
        // The state is noted before the read, so that a save changed during or after it differs at
        // the next look and is read again.
        seen_[slot] = regular_file_state(archive_.save_path(slot).c_str());
        keep(slot);
    }
}

void VersionLoop::run() {
    while (!hooks_.stopping()) {
        const FollowedFolder::Changes changes = folder_.wait(wait_ms());
        if (hooks_.stopping()) break;
        if (changes.gone && hooks_.folder_changed) hooks_.folder_changed(true);
        if (changes.back) {
            if (hooks_.folder_changed) hooks_.folder_changed(false);
            look_at_every_slot();
        }
        for (const FolderEvent& event : changes.events) take(event);
        if (!folder_.gone() && !folder_.has_notices()) look_for_changes();
        retry_when_due();
    }
}

void VersionLoop::keep(std::size_t slot) {
    // Cleared first: when the hook answers nothing, the slot stays without a retry, as 0 means
    // none.
    retry_at_[slot] = 0;
    if (const auto retry_ms = hooks_.keep(slot)) retry_at_[slot] = steady_clock_ms() + *retry_ms;
}

void VersionLoop::take(const FolderEvent& event) {
    // Lost notices may have concerned any slot, so this is settled before the event's name is
    // looked at.
    if (event.kind == FolderEvent::Kind::overflow) {
        look_at_every_slot();
        return;
    }
    const auto slot = slot_of_file_name(event.name);
    if (!slot) return;
    switch (event.kind) {
        case FolderEvent::Kind::moved_in:
        case FolderEvent::Kind::moved_out:
        case FolderEvent::Kind::deleted:
            if (hooks_.slot_changed) hooks_.slot_changed(event.kind, *slot);
            break;
        default:
            break;
    }
    if (event.kind == FolderEvent::Kind::written || event.kind == FolderEvent::Kind::moved_in) keep(*slot);
}

// A save's close cannot be seen without notices, only that it no longer changes: it is read when
// its state stayed as it is for a whole look.
void VersionLoop::look_for_changes() {
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
        const auto state = regular_file_state(archive_.save_path(slot).c_str());
        if (state != seen_[slot]) {
            seen_[slot] = state;
            // A save that vanished has no state, so nothing is left to wait for; one that appeared
            // or changed is read at a later look that finds it the same.
            changing_[slot] = state.has_value();
        } else if (changing_[slot]) {
            changing_[slot] = false;
            keep(slot);
        }
    }
}

void VersionLoop::retry_when_due() {
    const std::int64_t now = steady_clock_ms();
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        if (retry_at_[slot] != 0 && retry_at_[slot] <= now) keep(slot);
}

// Until the next slot is due to be tried again, at most a look.
int VersionLoop::wait_ms() const {
    std::int64_t wait = look_ms_;
    const std::int64_t now = steady_clock_ms();
    // A retry already overdue counts as 0, not a negative wait: with looks of 2000 ms, a slot due
    // in 300 gives 300, one due 50 ago gives 0.
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        if (retry_at_[slot] != 0) wait = std::min(wait, std::max<std::int64_t>(retry_at_[slot] - now, 0));
    return static_cast<int>(wait);
}
