// Keeping each version of a saved game once, whole, under a name that sorts by time.
#include "archive/save_archive.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "platform/archive_files.hpp"
#include "platform/input_files.hpp"

namespace {
constexpr std::string_view SLOT_PREFIX = "SAVE";
constexpr std::string_view SLOT_SUFFIX = ".GAM";
// How soon a save that a writer has open is looked at again: a few times at once, then less often.
constexpr int QUICK_TRIES = 10;
constexpr int QUICK_WAIT_MS = 1;
constexpr int WRITER_WAIT_MS = 100;
// "2026-12-24T21-03-12.345Z-": colons are no part of a file name on every system.
constexpr std::size_t TIME_PART_LENGTH = 25;

// Only differences between two of these are used, and a steady clock keeps them right when the
// system time is set.
std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

KeepOutcome outcome_of(KeepOutcome::Kind kind, std::string copy = {}, int error = 0) {
    KeepOutcome outcome;
    outcome.kind = kind;
    outcome.copy = std::move(copy);
    outcome.error = error;
    return outcome;
}

// A new copy being written: "." and the copy's name, then "." and a part of its own.
bool is_leftover_copy(std::string_view name, std::string_view save_name) {
    // The length is tested first, so both dots can be indexed: for SAVE1.GAM a name needs at least
    // 2 + 25 + 9 = 36 characters, and the second dot is at index 35.
    if (name.size() < 2 + TIME_PART_LENGTH + save_name.size() || name[0] != '.') return false;
    const std::string_view copy = name.substr(1, TIME_PART_LENGTH + save_name.size());
    return name[1 + copy.size()] == '.' && copy_name_time(copy, save_name).has_value();
}

// Rounds down where plain division rounds toward zero, for a positive divisor: -1 by 1000000 gives
// -1, not 0, so times before 1970 fall in the right millisecond.
std::int64_t floor_div(std::int64_t value, std::int64_t by) { return value / by - (value % by < 0 ? 1 : 0); }
}  // namespace

std::string slot_file_name(std::size_t slot) {
    return std::string(SLOT_PREFIX) + std::to_string(slot) + std::string(SLOT_SUFFIX);
}

std::optional<std::size_t> slot_of_file_name(std::string_view name) {
    // Compared with the exact name built for each slot, so other cases or added zeros, as in
    // SAVE01.GAM, name no slot.
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        if (name == slot_file_name(slot)) return slot;
    return std::nullopt;
}

std::string copy_name(std::int64_t since_1970_ms, std::string_view save_name) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(since_1970_ms)};
    // Rounded down to the day, so the time of day is not negative even before 1970: -1 ms becomes
    // 23-59-59.999 on 1969-12-31.
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    std::array<char, 64> text;
    // Zeros pad each part to a fixed width, so for four-digit years the order of the names as text
    // is the order of their times.
    const int length = std::snprintf(
        text.data(), text.size(), "%04d-%02u-%02uT%02d-%02d-%02d.%03dZ-", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return std::string(text.data(), static_cast<std::size_t>(length)) + std::string(save_name);
}

std::optional<std::int64_t> copy_name_time(std::string_view name, std::string_view save_name) {
    if (name.size() != TIME_PART_LENGTH + save_name.size() || !name.ends_with(save_name)) return std::nullopt;
    std::array<int, 7> parts{};
    // Where each number starts and how many digits it has: year at 0, month at 5, day at 8, hour
    // at 11, minute at 14, second at 17, milliseconds at 20. The length test above keeps these
    // reads inside the name.
    constexpr std::array<std::size_t, 7> AT = {0, 5, 8, 11, 14, 17, 20};
    constexpr std::array<std::size_t, 7> DIGITS = {4, 2, 2, 2, 2, 2, 3};
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const char* const start = name.data() + AT[part];
        const auto [end, error] = std::from_chars(start, start + DIGITS[part], parts[part]);
        if (error != std::errc() || end != start + DIGITS[part]) return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{year(parts[0]), month(static_cast<unsigned>(parts[1])),
                              day(static_cast<unsigned>(parts[2]))};
    if (!date.ok() || copy_name(0, save_name).substr(TIME_PART_LENGTH) != name.substr(TIME_PART_LENGTH))
        return std::nullopt;
    const auto time =
        sys_days(date) + hours(parts[3]) + minutes(parts[4]) + seconds(parts[5]) + milliseconds(parts[6]);
    return time.time_since_epoch().count();
}

// Answers with known false when the folder cannot be listed, holds no copy, or its newest copy
// cannot be read whole; the next version is then compared with nothing.
LastCopy recall_last_copy(const std::string& slot_folder, std::string_view save_name) {
    LastCopy last;
    int error = 0;
    const auto names = folder_names(slot_folder.c_str(), error);
    if (!names) return last;
    std::optional<std::string> newest;
    for (const std::string& name : *names) {
        // Text order serves as time order here, because the names have fixed-width times.
        if (copy_name_time(name, save_name) && (!newest || name > *newest)) newest = name;
        // A failed removal is passed over: it must not stop the search for the newest copy.
        if (is_leftover_copy(name, save_name)) remove_file((slot_folder + "/" + name).c_str(), error);
    }
    if (!newest) return last;
    // One byte more than the longest save is allowed for, so a file that is too long shows by its
    // length.
    const InputRead read =
        read_whole_input_file((slot_folder + "/" + *newest).c_str(), last.bytes, LONGEST_SAVE + 1);
    if (!read.ok() || read.length > LONGEST_SAVE) {
        last.bytes.clear();
        return last;
    }
    last.known = true;
    last.named_ms = *copy_name_time(*newest, save_name);
    return last;
}

// Reads the save and settles whether it is a new, whole version. On taken, last already holds the
// new bytes though nothing is stored yet, so a caller whose storing may fail must keep the version
// or work on a copy of last. named_ms is left as it was.
KeepOutcome take_version(const std::string& save_path, LastCopy& last, const KeepRules& rules,
                         SaveVersion& version) {
    std::vector<std::uint8_t>& bytes = version.bytes;
    const SaveRead read = read_save_whole(save_path.c_str(), LONGEST_SAVE, bytes, rules.follow_links);
    KeepOutcome outcome = outcome_of(KeepOutcome::Kind::refused, save_path);
    // Counts only unbroken runs of finding a writer; any other result brings the quick tries back.
    if (read.kind != SaveRead::Kind::being_written) last.busy_tries = 0;
    switch (read.kind) {
        case SaveRead::Kind::read:
            break;
        case SaveRead::Kind::missing:
            last.settling.reset();
            return outcome_of(KeepOutcome::Kind::missing, {});
        case SaveRead::Kind::link:
            outcome.why = "a symbolic link, not kept";
            return outcome;
        case SaveRead::Kind::not_regular:
            outcome.why = "not a regular file, not kept";
            return outcome;
        case SaveRead::Kind::too_long:
            outcome.why = "longer than " + std::string(LONGEST_SAVE_TEXT) + ", not kept";
            return outcome;
        case SaveRead::Kind::being_written:
            // The system tells of a file closed a moment before it counts its writer gone: the
            // first tries come soon after one another.
            last.settling.reset();
            outcome.kind = KeepOutcome::Kind::unsettled;
            // The first ten tries in a run ask for 1 ms each, and from the eleventh on for 100 ms.
            outcome.wait_ms = last.busy_tries < QUICK_TRIES ? QUICK_WAIT_MS : WRITER_WAIT_MS;
            ++last.busy_tries;
            return outcome;
        case SaveRead::Kind::failed:
            return outcome_of(KeepOutcome::Kind::failed, save_path, read.error);
    }
    // Tested before settling, so a save rewritten with the same bytes is neither waited for nor
    // kept again, even if its time changed.
    if (last.known && bytes == last.bytes) {
        last.settling.reset();
        return outcome_of(KeepOutcome::Kind::unchanged, {});
    }
    // A short file may be the first pieces of a writer that opens the file again for each; and
    // where the system cannot tell of writers, only a time without change tells a whole version.
    if (!read.writers_excluded || read.state.size < rules.short_below) {
        const std::int64_t now = steady_ms();
        // Any change in the file's state starts the wait afresh. With settle_ms at 2000, a state
        // first seen at 5000 and seen again at 5700 has waited 700, so the caller is asked to wait
        // 1300 more.
        if (last.settling != read.state) {
            last.settling = read.state;
            last.settling_since_ms = now;
        }
        const std::int64_t waited = now - last.settling_since_ms;
        if (waited < rules.settle_ms) {
            outcome.kind = KeepOutcome::Kind::unsettled;
            outcome.wait_ms = static_cast<int>(rules.settle_ms - waited);
            return outcome;
        }
    }
    last.settling.reset();

    version.modified_ns = read.state.modified_ns;
    version.mode = read.mode != 0 ? read.mode : 0666;
    last.known = true;
    // Copied, not moved, because the caller still needs the bytes in version to store them.
    last.bytes = bytes;
    return outcome_of(KeepOutcome::Kind::taken, save_path);
}

KeepOutcome put_version(const std::string& slot_folder, std::string_view save_name,
                        const SaveVersion& version, std::optional<std::int64_t>& named_ms) {
    int error = 0;
    if (!make_folder(slot_folder.c_str(), error))
        return outcome_of(KeepOutcome::Kind::failed, slot_folder, error);
    // Named by when the save was written, always later than the copy before it.
    const std::int64_t written_ms = floor_div(version.modified_ns, 1'000'000);
    // A save may carry an older time than the last copy, as when an old one is put back. If the
    // last name stands for 5000 and the save was written at 4200, the new name takes 5001, so the
    // newest copy still sorts last for recall_last_copy.
    const std::int64_t named = named_ms ? std::max(written_ms, *named_ms + 1) : written_ms;
    const std::string name = copy_name(named, save_name);
    if (!put_file_whole(slot_folder, name, version.bytes, version.modified_ns, version.mode, error))
        return outcome_of(KeepOutcome::Kind::failed, slot_folder + "/" + name, error);
    // Moved on only once the file is in place, so a failed put can be tried again from the same
    // time.
    named_ms = named;
    return outcome_of(KeepOutcome::Kind::kept, slot_folder + "/" + name);
}

KeepOutcome keep_if_changed(const std::string& save_path, const std::string& slot_folder,
                            std::string_view save_name, LastCopy& last, const KeepRules& rules) {
    SaveVersion version;
    // take_version works on a copy, so if storing fails, last still holds the old bytes and the
    // next call does not mistake the unsaved version for an unchanged one.
    LastCopy taken = last;
    KeepOutcome outcome = take_version(save_path, taken, rules, version);
    // The waiting state is carried back whatever the outcome; otherwise each call would start the
    // settling and the count of tries again.
    last.settling = taken.settling;
    last.settling_since_ms = taken.settling_since_ms;
    last.busy_tries = taken.busy_tries;
    if (outcome.kind != KeepOutcome::Kind::taken) return outcome;
    std::optional<std::int64_t> named_ms;
    if (last.known) named_ms = last.named_ms;
    outcome = put_version(slot_folder, save_name, version, named_ms);
    if (outcome.kind != KeepOutcome::Kind::kept) return outcome;
    last.known = true;
    last.bytes = std::move(version.bytes);
    last.named_ms = *named_ms;
    return outcome;
}

// Folders are compared by device and inode, not by path text, so links and other spellings of the
// same folder are recognised. Answers false when the game folder has no state to compare.
bool archive_in_game_folder(const std::string& game_folder, const std::string& archive_path) {
    std::string archive = archive_path;
    const auto game = folder_state(game_folder.c_str());
    if (!game) return false;
    const auto is_game = [&game](const std::optional<FileState>& folder) {
        return folder && folder->device == game->device && folder->inode == game->inode;
    };
    while (archive.size() > 1 && archive.find_last_of(path_separators()) == archive.size() - 1)
        archive.pop_back();
    // The first of the folders it lies in that is there already, then each folder above that
    // one, by the system's own "..", which leads to a folder's true parent through any link.
    std::optional<FileState> folder;
    for (;;) {
        folder = folder_state(archive.c_str());
        if (folder) break;
        // Drops the last name until a folder is found: with only /games there, /games/old/copies
        // is cut to /games/old, then /games. A relative path with no separator left starts from
        // the current folder, and a cut at index 0 keeps the root's own separator.
        const std::size_t cut = archive.find_last_of(path_separators());
        if (cut == std::string::npos) {
            archive.assign(1, '.');
            folder = folder_state(archive.c_str());
            break;
        }
        archive.resize(cut == 0 ? 1 : cut);
    }
    // A folder tree is never deeper than this; the loop ends at the root, its own parent.
    constexpr int DEEPEST = 4096;
    for (int depth = 0; folder && depth < DEEPEST; ++depth) {
        // The starting folder is tested before any parent, so an archive that is the game folder
        // itself counts as inside it.
        if (is_game(folder)) return true;
        archive += "/..";
        const auto parent = folder_state(archive.c_str());
        if (!parent || (parent->device == folder->device && parent->inode == folder->inode)) return false;
        folder = parent;
    }
    return false;
}

// last_ is indexed by the slot number itself, hence one element more than LAST_SLOT; the methods
// taking a slot do not check its range.
SaveArchive::SaveArchive(std::string game_folder, std::string archive_folder, KeepRules rules)
    : game_folder_(std::move(game_folder)),
      archive_folder_(std::move(archive_folder)),
      rules_(rules),
      last_(LAST_SLOT + 1) {}

std::string SaveArchive::save_path(std::size_t slot) const {
    return game_folder_ + "/" + slot_file_name(slot);
}

std::string SaveArchive::slot_folder(std::size_t slot) const {
    return archive_folder_ + "/" + std::string(SLOT_PREFIX) + std::to_string(slot);
}

// Run this before the first keep or take, or a save already archived by an earlier run has nothing
// to be compared with and is kept again.
void SaveArchive::recall_last_copies() {
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        last_[slot] = recall_last_copy(slot_folder(slot), slot_file_name(slot));
}

KeepOutcome SaveArchive::take(std::size_t slot, SaveVersion& version) {
    return take_version(save_path(slot), last_[slot], rules_, version);
}

// Leaves last_ alone: the caller carries named_ms from one put to the next, starting from
// last_named_ms, since take does not move the stored time on.
KeepOutcome SaveArchive::put(std::size_t slot, const SaveVersion& version,
                             std::optional<std::int64_t>& named_ms) const {
    return put_version(slot_folder(slot), slot_file_name(slot), version, named_ms);
}

std::optional<std::int64_t> SaveArchive::last_named_ms(std::size_t slot) const {
    if (!last_[slot].known) return std::nullopt;
    return last_[slot].named_ms;
}

// Takes and stores in one step, and records the version in last_ only when it was stored, so a
// failed one is tried again at the next call.
KeepOutcome SaveArchive::keep(std::size_t slot) {
    return keep_if_changed(save_path(slot), slot_folder(slot), slot_file_name(slot), last_[slot], rules_);
}
