// The nine saved-game slots of a game folder as the server shows them, followed as the game
// writes them: a save is taken only once it has stood still, its state and bytes the same at two
// looks in a row, and, where the system tells (inotify), once the file written was closed or
// renamed into place since it last changed, so that a save caught half-written is never shown. What is made
// of a save (its page, its JSON, its changes) is made on the first request for it and kept until it changes.
// With an archive, every version closed whole is kept by a keeper of its own, which reads each one
// as soon as it is closed, however long the server takes to show it.
#pragma once

// Private to serve, a piece of its server: other modules call http_server.hpp.
#if !defined(QMARK_MODULE_SERVE) && !defined(QMARK_TESTS)
#error "serve/game_folder.hpp is private to its module"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/followed_folder.hpp"
#include "archive/save_archive.hpp"
#include "platform/archive_files.hpp"
#include "platform/folder_watch.hpp"
#include "savegame/game_tables.hpp"
#include "serve/event_feed.hpp"
#include "serve/rendered.hpp"
#include "serve/version_keeper.hpp"

struct SlotState {
    std::string name;  // SAVEn.GAM
    std::string path;  // GAMEDIR/SAVEn.GAM
    bool present = false;
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    std::uint64_t version = 0;  // counts the changes shown since the server started
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<GameTables> tables;
    std::unique_ptr<GameTables> previous;  // the version kept before this one, with an archive

    // What was made of this version.
    std::shared_ptr<const Rendered> page, json, changes, history;
    // The last events between the versions taken since the server started.
    EventFeed feed;

    // Following the file: the state it was taken at, and what the last look saw of it.
    std::optional<FileState> taken;
    std::optional<FileState> seen;
    std::vector<std::uint8_t> seen_bytes;
    std::int64_t seen_since_ms = 0;  // when the state seen came, on a steady clock
    bool settling = false;
    std::string refusal;  // what was said of a save that is not served ("a symbolic link, not kept")
    // The state the last look found (nothing: no file), once a look was made; and whether the
    // file was closed after a write, or renamed into place, since that state came.
    bool looked = false;
    std::optional<FileState> last_state;
    bool closed = true;

    // The archive: its folder for this slot, and how many copies the keeper had kept of it when
    // this slot's previous version was last looked for.
    std::string archive_folder;
    std::uint64_t copies_seen = 0;
};

class GameFolder {
public:
    // archive: the folder the versions are kept in, or empty for none; settle_ms: how long a
    // save shorter than a saved game stays unchanged before it is taken.
    GameFolder(std::string folder, std::string archive, int settle_ms);

    // Looks at every slot once; answers whether any slot's shown state changed.
    bool look();

    const std::string& folder() const { return folder_; }
    bool keeps_archive() const { return !archive_.empty(); }
    const SlotState& slot(std::size_t number) const { return slots_[number - FIRST_SLOT]; }

    // What the server sends for a slot's page, JSON and changes; nothing when the slot holds no
    // save (or, for the changes, no version was kept before it).
    std::shared_ptr<const Rendered> page(std::size_t number);
    std::shared_ptr<const Rendered> json(std::size_t number);
    std::shared_ptr<const Rendered> changes(std::size_t number);
    // The history page of the versions kept of a slot; nothing without an archive or when none
    // is kept.
    std::shared_ptr<const Rendered> history(std::size_t number);

private:
    SlotState& slot_state(std::size_t number) { return slots_[number - FIRST_SLOT]; }
    bool look_at(std::size_t number, bool closed_now);
    bool take(std::size_t number, const FileState& state);
    void find_previous(std::size_t number);

    std::string folder_;
    std::string archive_;
    int settle_ms_;
    FollowedFolder follow_;
    std::unique_ptr<VersionKeeper> keeper_;  // with an archive
    std::array<SlotState, LAST_SLOT - FIRST_SLOT + 1> slots_;
};
