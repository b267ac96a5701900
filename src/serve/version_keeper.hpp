// Every version of a served folder's saves kept in the archive, as watch keeps them: a thread of
// its own waits for the folder's notices and reads each save as soon as its writer closed it (or
// renamed it into place), so that versions written ten a second are each kept, however seldom
// the server looks at the folder to show it. Where there are no notices, a save is kept once its
// state stayed as it is for a look.
#pragma once

// Private to serve, a piece of its server: other modules call http_server.hpp.
#if !defined(QMARK_MODULE_SERVE) && !defined(QMARK_TESTS)
#error "serve/version_keeper.hpp is private to its module"
#endif

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <thread>

#include "archive/followed_folder.hpp"
#include "archive/save_archive.hpp"
#include "archive/version_loop.hpp"
#include "platform/archive_files.hpp"

class VersionKeeper {
public:
    VersionKeeper(std::string game_folder, std::string archive, int settle_ms);
    VersionKeeper(const VersionKeeper&) = delete;
    VersionKeeper& operator=(const VersionKeeper&) = delete;
    ~VersionKeeper() { stop(); }

    // Keeps each slot's save as it is now, then follows the folder on the thread.
    void start();
    // Ends the thread; a version that could not be written by then is said.
    void stop();

    // How many copies of a slot were kept since the start: for a reader on another thread.
    std::uint64_t kept_count(std::size_t slot) const { return kept_[slot].load(std::memory_order_acquire); }

private:
    std::optional<std::int64_t> keep(std::size_t slot);
    std::optional<std::int64_t> put_waiting(std::size_t slot);
    std::int64_t not_kept(std::size_t slot, const KeepOutcome& outcome);

    std::string game_folder_;
    std::string archive_folder_;
    SaveArchive archive_;
    std::optional<FollowedFolder> folder_;
    std::optional<VersionLoop> loop_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::array<std::atomic<std::uint64_t>, LAST_SLOT + 1> kept_{};

    // Used by the thread only (and by start before it).
    std::array<std::optional<std::int64_t>, LAST_SLOT + 1> named_{};
    std::array<std::deque<SaveVersion>, LAST_SLOT + 1> waiting_;  // taken, their copies not yet written
    std::array<int, LAST_SLOT + 1> failures_{};                   // in a row
    bool failing_ = false;
};
