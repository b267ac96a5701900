// Keeping each version of a saved game once, whole, under a name that sorts by time.
#include "archive/save_archive.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "platform/archive_files.hpp"
#include "platform/folder_watch.hpp"
#include "platform/input_files.hpp"

namespace {
// Keeps a new copy of a save slot whenever its content differs from the last copy kept.
// SaveArchive holds one LastCopy per slot, filled from the archive folders by recall_last_copies
// and brought up to date by each keep that succeeds. The free functions do the work:
// keep_if_changed reads, compares and stores, while copy_name and copy_name_time turn a time into
// a sortable name and back. The order of the names matters, because the newest copy is found by
// comparing names alone.
constexpr std::string_view SLOT_PREFIX = "SAVE";
constexpr std::string_view SLOT_SUFFIX = ".GAM";
// How long a save must read the same: a game writes its save in well under this.
constexpr int SETTLE_MS = 100;
// "2026-12-24T21-03-12.345Z-": colons are no part of a file name on every system.
constexpr std::size_t TIME_PART_LENGTH = 25;

bool same_version(const InputRead& first, const InputRead& second) {
    return first.ok() && second.ok() && first.length == second.length &&
           first.modified_ns == second.modified_ns;
}

// Division in C++ rounds toward zero, which would move times before 1970 forward. With `by` at
// 1000000, -1500000 gives -1 with a negative remainder, hence -2. `by` must be positive.
std::int64_t floor_div(std::int64_t value, std::int64_t by) { return value / by - (value % by < 0 ? 1 : 0); }
}  // namespace

std::string slot_file_name(std::size_t slot) {
    return std::string(SLOT_PREFIX) + std::to_string(slot) + std::string(SLOT_SUFFIX);
}

// Only an exact match counts, so save3.gam, SAVE0.GAM and SAVE10.GAM all give nothing.
std::optional<std::size_t> slot_of_file_name(std::string_view name) {
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        if (name == slot_file_name(slot)) return slot;
    return std::nullopt;
}

std::string copy_name(std::int64_t since_1970_ms, std::string_view save_name) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(since_1970_ms)};
    // Rounding down keeps the time of day from going negative: -1 ms falls on 1969-12-31 at
    // 23-59-59.999.
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    std::array<char, 64> text;
    // Zero-padded fields of fixed width make the order of the names the order of the times.
    const int length = std::snprintf(
        text.data(), text.size(), "%04d-%02u-%02uT%02d-%02d-%02d.%03dZ-", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return std::string(text.data(), static_cast<std::size_t>(length)) + std::string(save_name);
}

std::optional<std::int64_t> copy_name_time(std::string_view name, std::string_view save_name) {
    // The length is settled first, so the fixed positions read below all lie within the name.
    if (name.size() != TIME_PART_LENGTH + save_name.size() || !name.ends_with(save_name)) return std::nullopt;
    std::array<int, 7> parts{};
    constexpr std::array<std::size_t, 7> AT = {0, 5, 8, 11, 14, 17, 20};
    constexpr std::array<std::size_t, 7> DIGITS = {4, 2, 2, 2, 2, 2, 3};
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const char* const start = name.data() + AT[part];
        const auto [end, error] = std::from_chars(start, start + DIGITS[part], parts[part]);
        // A number must fill its whole field: "7Z" stops after one character and the name is
        // refused.
        if (error != std::errc() || end != start + DIGITS[part]) return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{year(parts[0]), month(static_cast<unsigned>(parts[1])),
                              day(static_cast<unsigned>(parts[2]))};
    if (!date.ok() || copy_name(0, save_name).substr(TIME_PART_LENGTH) != name.substr(TIME_PART_LENGTH))
        return std::nullopt;
    // Undoes copy_name: one day, one second and 500 ms after the start of 1970 give 86400000 +
    // 1500 = 86401500.
    const auto time =
        sys_days(date) + hours(parts[3]) + minutes(parts[4]) + seconds(parts[5]) + milliseconds(parts[6]);
    return time.time_since_epoch().count();
}

// `known` is set only once the newest copy has been read. With no folder, no copy or a failed read
// it stays false, and the next keep stores the save whatever it holds.
LastCopy recall_last_copy(const std::string& slot_folder, std::string_view save_name) {
    LastCopy last;
    int error = 0;
    const auto names = folder_names(slot_folder.c_str(), error);
    if (!names) return last;
    std::optional<std::string> newest;
    for (const std::string& name : *names)
        if (copy_name_time(name, save_name) && (!newest || name > *newest)) newest = name;
    if (!newest) return last;
    const InputRead read = read_whole_input_file((slot_folder + "/" + *newest).c_str(), last.bytes);
    if (!read.ok()) return last;
    last.known = true;
    last.named_ms = *copy_name_time(*newest, save_name);
    return last;
}

KeepOutcome keep_if_changed(const std::string& save_path, const std::string& slot_folder,
                            std::string_view save_name, LastCopy& last) {
    if (!regular_file_state(save_path.c_str())) return {KeepOutcome::Kind::missing, {}};
    std::vector<std::uint8_t> first_bytes;
    std::vector<std::uint8_t> bytes;
    const InputRead first = read_whole_input_file(save_path.c_str(), first_bytes);
    if (!first.ok()) {
        // The save may have gone between the check and the read; that is reported as missing, not
        // as a failure.
        if (!regular_file_state(save_path.c_str())) return {KeepOutcome::Kind::missing, {}};
        return {KeepOutcome::Kind::failed, save_path, first.error};
    }
    // Whole when it reads the same again a moment later: a writer that is not done changes it.
    std::vector<FolderEvent> ignored;
    // Serves only as the pause between the two reads; the events it collects are not looked at.
    wait_for_changes(nullptr, SETTLE_MS, ignored);
    const InputRead second = read_whole_input_file(save_path.c_str(), bytes);
    // The bytes are compared as well, since a rewrite can leave both length and time stamp the
    // same.
    if (!same_version(first, second) || bytes != first_bytes) return {KeepOutcome::Kind::unsettled, {}};
    // Only the last copy is compared, so a save that goes from A to B and back to A is kept three
    // times.
    if (last.known && bytes == last.bytes) return {KeepOutcome::Kind::unchanged, {}};

    int error = 0;
    if (!make_folder(slot_folder.c_str(), error)) return {KeepOutcome::Kind::failed, slot_folder, error};
    // Named by when the save was written, always later than the copy before it.
    const std::int64_t written_ms = floor_div(second.modified_ns, 1'000'000);
    // An older save put back in the slot still sorts last: written at 4000 after a copy named
    // 5000, it is named 5001. This also keeps two versions from the same millisecond apart.
    const std::int64_t named_ms = last.known ? std::max(written_ms, last.named_ms + 1) : written_ms;
    const std::string name = copy_name(named_ms, save_name);
    if (!put_file_whole(slot_folder, name, bytes, second.modified_ns, error))
        return {KeepOutcome::Kind::failed, slot_folder + "/" + name, error};
    // Updated only after the copy is in place, so a failed attempt leaves `last` alone and the
    // next call tries again.
    last.known = true;
    last.bytes = std::move(bytes);
    last.named_ms = named_ms;
    return {KeepOutcome::Kind::kept, slot_folder + "/" + name};
}

// One entry more than LAST_SLOT lets slots 1 to 9 index last_ directly; entry 0 stays unused.
SaveArchive::SaveArchive(std::string game_folder, std::string archive_folder)
    : game_folder_(std::move(game_folder)),
      archive_folder_(std::move(archive_folder)),
      last_(LAST_SLOT + 1) {}

std::string SaveArchive::save_path(std::size_t slot) const {
    return game_folder_ + "/" + slot_file_name(slot);
}

std::string SaveArchive::slot_folder(std::size_t slot) const {
    return archive_folder_ + "/" + std::string(SLOT_PREFIX) + std::to_string(slot);
}

// Belongs before the first keep: until then no last copy is known, and an unchanged save would be
// stored again.
void SaveArchive::recall_last_copies() {
    for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
        last_[slot] = recall_last_copy(slot_folder(slot), slot_file_name(slot));
}

// `slot` indexes last_ without a check, so it must be in 1..9. An unsettled outcome leaves the
// entry unchanged, and the caller can simply call again.
KeepOutcome SaveArchive::keep(std::size_t slot) {
    return keep_if_changed(save_path(slot), slot_folder(slot), slot_file_name(slot), last_[slot]);
}
