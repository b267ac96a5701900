// Following the slots of a game folder, keeping their versions, and what is made of them.
#include "serve/game_folder.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "history/history.hpp"
#include "json/game_json.hpp"
#include "json/json_output.hpp"
#include "page/page.hpp"
#include "platform/input_files.hpp"
#include "platform/output_files.hpp"
#include "platform/shown_text.hpp"
#include "savegame/loader.hpp"
#include "savegame/saved_game_layout.hpp"
#include "serve/server_pages.hpp"

namespace {
// Far more than any saved game: a file longer than this is shown by its first bytes, as every
// command reads only the first bytes of a save.
constexpr std::size_t LONGEST_SHOWN_FILE = 1024 * 1024;

// How many of a slot's newest copies are read to find the one before the version shown: far more
// than are written between two looks.
constexpr std::size_t COPIES_LOOKED_BACK = 64;

struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    std::int64_t modified_ns = 0;
};

std::optional<FileBytes> read_file_bytes(const std::string& path) {
    FileBytes file;
    file.bytes.resize(LONGEST_SHOWN_FILE);
    const InputRead read = read_input_file(path.c_str(), file.bytes, file.bytes.size());
    if (!read.ok()) return std::nullopt;
    file.bytes.resize(read.kept);
    file.length = read.length;
    file.modified_ns = read.modified_ns;
    return file;
}

// A slot shows another version (or none): what was made of the last one is dropped, to be made
// again when asked for, and the pages following the slot are told by its version's count.
void begin_new_version(SlotState& slot) {
    slot.previous.reset();
    slot.page.reset();
    slot.json.reset();
    slot.changes.reset();
    slot.history.reset();
    ++slot.version;
}

std::unique_ptr<GameTables> load_tables(std::span<const std::uint8_t> bytes) {
    // Its memory is not cleared first: the load writes all of it that is read.
    std::unique_ptr<GameTables> tables(new GameTables);
    load_game_tables(bytes, *tables);
    return tables;
}

// The names of the copies of save_name in an archive's slot folder, oldest first.
std::vector<std::string> copies_oldest_first(const std::string& folder, std::string_view save_name) {
    int error = 0;
    std::vector<std::string> names = folder_names(folder.c_str(), error).value_or(std::vector<std::string>{});
    std::erase_if(names, [save_name](const std::string& name) { return !copy_name_time(name, save_name); });
    std::sort(names.begin(), names.end());
    return names;
}

void say(std::string_view line) { write_standard_error("quillmark: " + shown_safely(line) + "\n"); }

std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

GameFolder::GameFolder(std::string folder, std::string archive, int settle_ms)
    : folder_(std::move(folder)),
      archive_(std::move(archive)),
      settle_ms_(settle_ms),
      follow_(folder_, true) {
    const SaveArchive layout(folder_, archive_);
    int error = 0;
    if (keeps_archive() && !make_folder(archive_.c_str(), error))
        say(archive_ + ": the archive cannot be made: " + system_error_text(error));
    for (std::size_t number = FIRST_SLOT; number <= LAST_SLOT; ++number) {
        SlotState& slot = slot_state(number);
        slot.name = slot_file_name(number);
        slot.path = layout.save_path(number);
        if (!keeps_archive()) continue;
        slot.archive_folder = layout.slot_folder(number);
    }
    if (!keeps_archive()) return;
    keeper_ = std::make_unique<VersionKeeper>(folder_, archive_, settle_ms_);
    keeper_->start();
}

bool GameFolder::look() {
    // The notices first, the files' states after them: a file closed after its state was looked
    // at is seen closed at the next look.
    const FollowedFolder::Changes changes = follow_.take();
    if (changes.gone) say(folder_ + ": the folder is gone; waiting for it to come back");
    std::array<bool, LAST_SLOT + 1> closed_now{};
    // A folder made again: what is in it now was written before its notices were followed.
    if (changes.back) {
        say(folder_ + ": the folder is back");
        closed_now.fill(true);
    }
    for (const FolderEvent& event : changes.events) {
        if (event.kind == FolderEvent::Kind::overflow) closed_now.fill(true);
        if (event.kind != FolderEvent::Kind::written && event.kind != FolderEvent::Kind::moved_in) continue;
        if (const auto slot = slot_of_file_name(event.name)) closed_now[*slot] = true;
    }
    bool changed = false;
    for (std::size_t number = FIRST_SLOT; number <= LAST_SLOT; ++number) {
        changed = look_at(number, closed_now[number]) || changed;
        // A copy kept since: the history and the changes are made again, from the archive.
        if (keeper_ && slot(number).present && keeper_->kept_count(number) != slot(number).copies_seen) {
            const bool had_previous = slot(number).previous != nullptr;
            find_previous(number);
            changed = changed || had_previous != (slot(number).previous != nullptr);
        }
    }
    return changed;
}

// A save is taken when two looks in a row, a look apart, found the same file state and read the
// same bytes, the state unchanged across each read: a game that is still writing it changes its
// time or size, and a file replaced by rename changes its inode.
bool GameFolder::look_at(std::size_t number, bool closed_now) {
    SlotState& slot = slot_state(number);
    const std::optional<FileState> state = regular_file_state(slot.path.c_str());
    // A file that changed since the last look is being written until a notice says it was closed
    // (the saves there when the server starts are taken as they are).
    if (follow_.has_notices() && slot.looked && state != slot.last_state) slot.closed = false;
    if (closed_now) slot.closed = true;
    slot.looked = true;
    slot.last_state = state;
    std::vector<std::uint8_t> bytes;
    // Read whenever it changed, or is no regular file (a look at its name only), to say what it is.
    const SaveRead read = !state || slot.settling || slot.taken != state
                              ? read_save_whole(slot.path.c_str(), LONGEST_SAVE, bytes)
                              : SaveRead{SaveRead::Kind::read};
    const std::string refusal = read.kind == SaveRead::Kind::link          ? "a symbolic link, not served"
                                : read.kind == SaveRead::Kind::not_regular ? "not a regular file, not served"
                                : read.kind == SaveRead::Kind::too_long
                                    ? "longer than " + std::string(LONGEST_SAVE_TEXT) + ", not served"
                                    : std::string();
    if (!refusal.empty() && refusal != slot.refusal) say(slot.path + ": " + refusal);
    slot.refusal = refusal;
    if (!state || !refusal.empty()) {
        slot.taken.reset();
        slot.seen.reset();
        slot.settling = false;
        if (!slot.present) return false;
        slot.present = false;
        slot.bytes.clear();
        slot.tables.reset();
        begin_new_version(slot);
        return true;
    }
    if (!slot.settling && slot.taken == state) return false;
    if (read.kind != SaveRead::Kind::read || read.state != *state) {
        slot.settling = true;
        slot.seen.reset();
        return false;
    }
    const std::int64_t now = steady_ms();
    if (slot.settling && slot.seen == state && slot.seen_bytes == bytes && slot.closed) {
        // A short save may be a writer's first pieces; where the system cannot tell of writers,
        // only a time without change tells a whole version.
        const bool waits = !read.writers_excluded || state->size < SAVED_GAME_BYTES_READ;
        if (waits && now - slot.seen_since_ms < settle_ms_) return false;
        slot.settling = false;
        slot.seen.reset();
        return take(number, *state);
    }
    if (slot.seen != state) slot.seen_since_ms = now;
    slot.settling = true;
    slot.seen = state;
    slot.seen_bytes = std::move(bytes);
    return false;
}

// The bytes seen twice become the slot's save. A save written again with the same bytes changes
// only its time.
bool GameFolder::take(std::size_t number, const FileState& state) {
    SlotState& slot = slot_state(number);
    slot.taken = state;
    slot.modified_ns = state.modified_ns;
    if (slot.present && slot.seen_bytes == slot.bytes) return false;
    slot.present = true;
    slot.size = state.size;
    slot.bytes = std::move(slot.seen_bytes);
    slot.seen_bytes.clear();
    std::unique_ptr<GameTables> before = std::move(slot.tables);
    slot.tables = load_tables(slot.bytes);
    if (before) add_to_feed(slot.feed, slot.name, state.modified_ns, *before, *slot.tables);
    begin_new_version(slot);
    if (keeper_) find_previous(number);
    return true;
}

// The version kept before this one: the copy before this version's own newest copy, or, while
// this version's copy is not yet written, the newest copy. Only the newest copies are read: this
// version's is one of them.
void GameFolder::find_previous(std::size_t number) {
    SlotState& slot = slot_state(number);
    slot.copies_seen = keeper_->kept_count(number);
    slot.changes.reset();
    slot.history.reset();
    slot.previous.reset();
    const std::vector<std::string> copies = copies_oldest_first(slot.archive_folder, slot.name);
    std::optional<FileBytes> newest;
    bool found_this = false;
    std::size_t read_copies = 0;
    for (auto copy = copies.rbegin(); copy != copies.rend() && read_copies < COPIES_LOOKED_BACK; ++copy) {
        std::optional<FileBytes> read = read_file_bytes(slot.archive_folder + "/" + *copy);
        if (!read) continue;
        ++read_copies;
        if (found_this) {
            slot.previous = load_tables(read->bytes);
            return;
        }
        if (read->bytes == slot.bytes)
            found_this = true;
        else if (!newest)
            newest = std::move(read);
    }
    if (!found_this && newest) slot.previous = load_tables(newest->bytes);
}

std::shared_ptr<const Rendered> GameFolder::page(std::size_t number) {
    SlotState& slot = slot_state(number);
    if (!slot.present) return nullptr;
    if (!slot.page)
        slot.page = render(HTML_TYPE, SAVED_GAME_PAGE_ALLOWED,
                           [&](OutputWriter& out) { write_page(out, *slot.tables, slot.path, slot.size); });
    return slot.page;
}

std::shared_ptr<const Rendered> GameFolder::json(std::size_t number) {
    SlotState& slot = slot_state(number);
    if (!slot.present) return nullptr;
    if (!slot.json)
        slot.json = render(JSON_TYPE, {}, [&](OutputWriter& out) {
            JsonOutput json(out, JsonOutput::Layout::pretty);
            write_game_json(json, {slot.path, slot.size}, *slot.tables);
            json.end_text();
            json.flush();
        });
    return slot.json;
}

std::shared_ptr<const Rendered> GameFolder::changes(std::size_t number) {
    SlotState& slot = slot_state(number);
    if (!slot.present || !slot.previous) return nullptr;
    if (!slot.changes)
        slot.changes = render(HTML_TYPE, CHANGES_ALLOWED,
                              [&](OutputWriter& out) { write_changes_page(out, slot, *slot.previous); });
    return slot.changes;
}

// Every copy kept, oldest first, each with what changed since the one before.
std::shared_ptr<const Rendered> GameFolder::history(std::size_t number) {
    SlotState& slot = slot_state(number);
    if (!keeps_archive()) return nullptr;
    if (slot.history) return slot.history;
    std::vector<HistorySave> saves;
    std::unique_ptr<GameTables> before;
    for (const std::string& name : copies_oldest_first(slot.archive_folder, slot.name)) {
        const std::string path = slot.archive_folder + "/" + name;
        const std::optional<FileBytes> copy = read_file_bytes(path);
        if (!copy) continue;
        std::unique_ptr<GameTables> tables = load_tables(copy->bytes);
        HistorySave save = summarize_save(path, copy->modified_ns, *tables);
        if (before) {
            save.changes = campaign_changes(*before, *tables);
            save.events = campaign_events(*before, *tables);
        }
        before = std::move(tables);
        saves.push_back(std::move(save));
    }
    if (saves.empty()) return nullptr;
    slot.history = render(HTML_TYPE, HISTORY_ALLOWED, [&](OutputWriter& out) {
        write_history_page(out, saves, history_follow_script(number, slot.version));
    });
    return slot.history;
}
