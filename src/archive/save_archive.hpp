// Every version of a game folder's saved games kept: ARCHIVE/SAVEn/ holds a copy of SAVEn.GAM
// for each content it has had, named by when it was written (2026-12-24T21-03-12.345Z-SAVE3.GAM)
// so that the names sort in the order the versions came. Only whole versions of the folder's own
// files are kept: a save that is a symbolic link, not a regular file, or longer than
// LONGEST_SAVE is refused; a save is read while the system holds writers off (or, where it cannot,
// once it stayed unchanged for a settle time), and twice the same; a copy is written under
// another name, as readable as its save and no more, and renamed into place. The game folder is
// only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive_files.hpp"

// The game's save slots, SAVE1.GAM to SAVE9.GAM.
inline constexpr std::size_t FIRST_SLOT = 1;
inline constexpr std::size_t LAST_SLOT = 9;
std::string slot_file_name(std::size_t slot);
// The slot of a file name, nothing for any other name.
std::optional<std::size_t> slot_of_file_name(std::string_view name);

// Far longer than a saved game and anything the game adds to one later: a longer file is no
// save, and is neither read nor kept.
inline constexpr std::uint64_t LONGEST_SAVE = 16 * 1024 * 1024;
inline constexpr std::string_view LONGEST_SAVE_TEXT = "16 MiB";

// When a save is taken as whole.
struct KeepRules {
    // A save shorter than this (a saved game's length) may be a writer's first pieces: it is
    // taken only once it stayed unchanged for the settle time, as is every save where the system
    // cannot tell whether a writer has it open.
    std::uint64_t short_below = 0;
    int settle_ms = 2000;
    // A save that is a symbolic link kept as the file it leads to (its copy as readable as that
    // file and no more), rather than refused.
    bool follow_links = false;
};
inline constexpr int DEFAULT_SETTLE_MS = 2000;

// What a slot's folder holds last: its newest copy's content and the time in its name; and the
// save's state while it is waited for to settle.
struct LastCopy {
    bool known = false;
    std::vector<std::uint8_t> bytes;
    std::int64_t named_ms = 0;  // milliseconds since 1970-01-01 00:00 UTC, as in its name
    std::optional<FileState> settling;
    std::int64_t settling_since_ms = 0;  // on a steady clock
    int busy_tries = 0;                  // tries in a row that found a writer
};

struct KeepOutcome {
    enum class Kind {
        kept,       // a new copy is in place: copy names it
        taken,      // a new version was read whole, and is to be put in place (take_version)
        unchanged,  // the save is as the last copy kept
        unsettled,  // the save is being written, or has not settled yet: try again in wait_ms
        missing,    // there is no such save
        refused,    // the save is no file to keep: why says what it is
        failed,     // the save could not be read or the copy not written: error
    };
    Kind kind = Kind::missing;
    std::string copy;  // the new copy's path (kept), or the path that failed (failed)
    int error = 0;     // the system's error number (failed)
    std::string why;   // "a symbolic link, not kept" (refused)
    int wait_ms = 0;   // (unsettled)
};

// The step every keeper of an archive takes: keeps a copy of the save at save_path in
// slot_folder (made when missing) when it is whole and its content differs from `last`, which
// it then describes.
KeepOutcome keep_if_changed(const std::string& save_path, const std::string& slot_folder,
                            std::string_view save_name, LastCopy& last,
                            const KeepRules& rules = {0, 0, false});
// The two halves of that step, for a keeper that reads each version as soon as it is closed and
// writes its copies meanwhile: the reading, which answers `taken` with the version in `version`
// when it is whole and differs from `last` (which then describes it); and the writing of a
// version taken, named after `named_ms` (the time in the name of the copy before it, when known,
// which then becomes this copy's).
struct SaveVersion {
    std::vector<std::uint8_t> bytes;
    std::int64_t modified_ns = 0;
    unsigned mode = 0666;
};
KeepOutcome take_version(const std::string& save_path, LastCopy& last, const KeepRules& rules,
                         SaveVersion& version);
KeepOutcome put_version(const std::string& slot_folder, std::string_view save_name,
                        const SaveVersion& version, std::optional<std::int64_t>& named_ms);

// What slot_folder holds last of save_name, read back; unknown for an empty or missing folder.
// The hidden new copies a run that was ended before their rename left there are removed.
LastCopy recall_last_copy(const std::string& slot_folder, std::string_view save_name);

// Whether an archive is the game folder or lies anywhere in its tree (or would, once made): by
// the folders' device and number, whatever the paths' spelling or links.
bool archive_in_game_folder(const std::string& game_folder, const std::string& archive);
// What watch and serve say of such an archive.
inline constexpr std::string_view IN_THE_GAME_FOLDER = "is in the game folder, which is never written";

// A copy's name: the time, UTC, to the millisecond, then the save's name.
std::string copy_name(std::int64_t since_1970_ms, std::string_view save_name);
// The time in a copy's name; nothing for a name that is not a copy's.
std::optional<std::int64_t> copy_name_time(std::string_view name, std::string_view save_name);

// A game folder's slots and their folders in an archive.
class SaveArchive {
public:
    SaveArchive(std::string game_folder, std::string archive_folder, KeepRules rules = {0, 0, false});
    std::string save_path(std::size_t slot) const;
    std::string slot_folder(std::size_t slot) const;
    // Reads each slot's last copy, so that a save as it was last kept is not kept again.
    void recall_last_copies();
    KeepOutcome keep(std::size_t slot);
    KeepOutcome take(std::size_t slot, SaveVersion& version);
    KeepOutcome put(std::size_t slot, const SaveVersion& version,
                    std::optional<std::int64_t>& named_ms) const;
    // The time in the name of a slot's last copy, as recalled.
    std::optional<std::int64_t> last_named_ms(std::size_t slot) const;

private:
    std::string game_folder_;
    std::string archive_folder_;
    KeepRules rules_;
    std::vector<LastCopy> last_;  // by slot
};
