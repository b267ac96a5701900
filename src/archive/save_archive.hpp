// Every version of a game folder's saved games kept: ARCHIVE/SAVEn/ holds a copy of SAVEn.GAM
// for each content it has had, named by when it was written (2026-12-24T21-03-12.345Z-SAVE3.GAM)
// so that the names sort in the order the versions came. Only whole files are kept: a save is
// read twice, a moment apart, and kept only when it read the same; a copy is written under
// another name and renamed into place. The game folder is only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's save slots, SAVE1.GAM to SAVE9.GAM.
inline constexpr std::size_t FIRST_SLOT = 1;
inline constexpr std::size_t LAST_SLOT = 9;
std::string slot_file_name(std::size_t slot);
// The slot of a file name, nothing for any other name.
std::optional<std::size_t> slot_of_file_name(std::string_view name);

// What a slot's folder holds last: its newest copy's content and the time in its name.
struct LastCopy {
    bool known = false;
    std::vector<std::uint8_t> bytes;
    std::int64_t named_ms = 0;  // milliseconds since 1970-01-01 00:00 UTC, as in its name
};

struct KeepOutcome {
    enum class Kind {
        kept,       // a new copy is in place: copy names it
        unchanged,  // the save is as the last copy kept
        unsettled,  // the save changed while it was read: try again later
        missing,    // there is no such save
        failed,     // the save could not be read or the copy not written: error
    };
    Kind kind;
    std::string copy;  // the new copy's path (kept), or the path that failed (failed)
    int error = 0;     // the system's error number (failed)
};

// The step every keeper of an archive takes: keeps a copy of the save at save_path in
// slot_folder (made when missing) when it is whole and its content differs from `last`, which
// it then describes.
KeepOutcome keep_if_changed(const std::string& save_path, const std::string& slot_folder,
                            std::string_view save_name, LastCopy& last);
// What slot_folder holds last of save_name, read back; unknown for an empty or missing folder.
LastCopy recall_last_copy(const std::string& slot_folder, std::string_view save_name);

// A copy's name: the time, UTC, to the millisecond, then the save's name.
std::string copy_name(std::int64_t since_1970_ms, std::string_view save_name);
// The time in a copy's name; nothing for a name that is not a copy's.
std::optional<std::int64_t> copy_name_time(std::string_view name, std::string_view save_name);

// A game folder's slots and their folders in an archive.
class SaveArchive {
public:
    SaveArchive(std::string game_folder, std::string archive_folder);
    std::string save_path(std::size_t slot) const;
    std::string slot_folder(std::size_t slot) const;
    // Reads each slot's last copy, so that a save as it was last kept is not kept again.
    void recall_last_copies();
    KeepOutcome keep(std::size_t slot);

private:
    std::string game_folder_;
    std::string archive_folder_;
    std::vector<LastCopy> last_;  // by slot
};
