// The loop that follows a game folder and has each save read as soon as it is closed, shared by
// watch and serve: a save is read on its close after writing or when a file is renamed over it;
// all of them when the folder comes back or the system lost notices; and, where there are no
// notices, once its state stayed as it is for a whole look. A save that could not be read is
// tried again when it is due. What is done with a save, and what is said, is the caller's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "archive/followed_folder.hpp"
#include "archive/save_archive.hpp"
#include "platform/archive_files.hpp"

// A save that could not be read or kept is tried again after a second, then after twice as long
// each time it fails again, up to a minute: how long to wait after so many failures in a row.
int retry_ms_after(int failures);

// Milliseconds on the steady clock.
std::int64_t steady_clock_ms();

class VersionLoop {
public:
    struct Hooks {
        // Reads the slot's save now; answers in how many milliseconds it is to be tried again,
        // if it is.
        std::function<std::optional<std::int64_t>(std::size_t slot)> keep;
        // A change of the folder's that is not a save's new version: the folder went or came
        // back, a save was renamed away or deleted, or a file was renamed over it (said before
        // the save is read). Need not be given.
        std::function<void(FolderEvent::Kind kind, std::size_t slot)> slot_changed;
        std::function<void(bool gone)> folder_changed;
        // Whether to stop; looked at after each wait.
        std::function<bool()> stopping;
    };

    // look_ms: the longest wait for a notice, and the time between two looks without them.
    VersionLoop(const SaveArchive& archive, FollowedFolder& folder, int look_ms, Hooks hooks);

    // Reads every slot's save as it is now.
    void look_at_every_slot();
    // Follows the folder until stopping answers true.
    void run();

private:
    void keep(std::size_t slot);
    void take(const FolderEvent& event);
    void look_for_changes();
    void retry_when_due();
    int wait_ms() const;

    const SaveArchive& archive_;
    FollowedFolder& folder_;
    int look_ms_;
    Hooks hooks_;
    std::array<std::optional<FileState>, LAST_SLOT + 1> seen_{};
    std::array<bool, LAST_SLOT + 1> changing_{};
    std::array<std::int64_t, LAST_SLOT + 1> retry_at_{};  // on the steady clock; 0: not due
};
