// quillmark watch: every version of every saved game in a game folder kept in an archive, until
// the run is ended by SIGINT or SIGTERM.
#include <CLI/CLI.hpp>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "archive/save_archive.hpp"
#include "cli/command.hpp"
#include "cli/exit_status.hpp"
#include "cli/game_folder_argument.hpp"
#include "platform/archive_files.hpp"
#include "platform/folder_watch.hpp"
#include "platform/input_files.hpp"

namespace {
struct WatchOptions {
    std::string game_folder;
    std::string archive;
    bool once = false;
    bool poll = false;
};

// How often the files are looked at when there are no notices, and how long a wait for a notice
// lasts before a save that read differently twice is tried again.
constexpr int LOOK_MS = 1000;

#ifdef _WIN32
constexpr const char* PATH_SEPARATORS = "/\\";
#else
constexpr const char* PATH_SEPARATORS = "/";
#endif
constexpr std::string_view IN_THE_GAME_FOLDER = "is in the game folder, which is never written";
constexpr std::string_view KEPT_AS = "kept as ";
constexpr std::string_view WATCHING = "watching SAVE1.GAM to SAVE9.GAM; copies go to ";
constexpr std::string_view WATCHING_BY_LOOKING = " (looking every second: no notices of changes here: ";
constexpr std::string_view RENAMED_IN = "replaced by a file renamed over it";
constexpr std::string_view RENAMED_AWAY = "renamed away; its copies are kept";
constexpr std::string_view DELETED = "deleted; its copies are kept";
constexpr std::string_view FOLDER_GONE = "the folder is gone; waiting for it to come back";
constexpr std::string_view FOLDER_BACK = "the folder is back";

// Each slot's save as last looked at, when looking in turn.
using SlotStates = std::array<std::optional<FileState>, LAST_SLOT + 1>;

class Watch {
public:
    explicit Watch(const WatchOptions& options)
        : options_(options), archive_(options.game_folder, options.archive) {}

    int run() {
        if (!game_folder_is_there(options_.game_folder)) return exit_status::FAILED;
        if (lies_in_game_folder(options_.archive)) {
            say_error(options_.archive, IN_THE_GAME_FOLDER);
            return exit_status::WRONG_USAGE;
        }
        int error = 0;
        if (!make_folder(options_.archive.c_str(), error)) {
            say_error(options_.archive, system_error_text(error));
            return exit_status::FAILED;
        }
        catch_stop_signals();
        archive_.recall_last_copies();
        if (options_.once) {
            for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) keep(slot);
            return exit_status::DONE;
        }
        start_watching();
        look_at_every_slot();
        while (!stop_requested()) {
            std::vector<FolderEvent> events;
            wait_for_changes(watch_.get(), LOOK_MS, events);
            if (stop_requested()) break;
            for (const FolderEvent& event : events) take(event);
            if (folder_gone_) {
                come_back();
            } else if (!watch_) {
                look_for_changes();
            }
            retry_unsettled();
        }
        return exit_status::DONE;
    }

private:
    // Whether the archive is the game folder or would be made in it: the folder itself or the
    // first of the folders it lies in that is there already is the game folder (by its device and
    // number, whatever the path's spelling or links).
    bool lies_in_game_folder(std::string archive) const {
        const auto game = folder_state(options_.game_folder.c_str());
        const auto same_folder = [&game](const std::string& path) {
            const auto folder = folder_state(path.c_str());
            return folder && folder->device == game->device && folder->inode == game->inode;
        };
        while (archive.size() > 1 && archive.find_last_of(PATH_SEPARATORS) == archive.size() - 1)
            archive.pop_back();
        for (;;) {
            if (folder_state(archive.c_str())) return same_folder(archive);
            const std::size_t cut = archive.find_last_of(PATH_SEPARATORS);
            if (cut == std::string::npos) return same_folder(".");
            archive.resize(cut == 0 ? 1 : cut);
        }
    }

    void start_watching() {
        int error = 0;
        if (!options_.poll) watch_ = FolderWatch::open(options_.game_folder, error);
        std::string line = std::string(WATCHING) + options_.archive;
        if (!watch_) {
            line += WATCHING_BY_LOOKING;
            line += options_.poll ? std::string("--poll") : system_error_text(error);
            line += ")";
        }
        say_error(options_.game_folder, line);
    }

    void look_at_every_slot() {
        for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
            seen_[slot] = regular_file_state(archive_.save_path(slot).c_str());
            keep(slot);
        }
    }

    // A save is kept when its state has stayed as it is for a whole look: without notices, a
    // save's close cannot be seen, only that it no longer changes.
    void look_for_changes() {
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

    void take(const FolderEvent& event) {
        if (event.kind == FolderEvent::Kind::folder_gone) {
            if (!folder_gone_) say_error(options_.game_folder, FOLDER_GONE);
            folder_gone_ = true;
            watch_.reset();
            return;
        }
        if (event.kind == FolderEvent::Kind::overflow) {
            look_at_every_slot();
            return;
        }
        const auto slot = slot_of_file_name(event.name);
        if (!slot) return;
        switch (event.kind) {
            case FolderEvent::Kind::moved_in:
                say_error(archive_.save_path(*slot), RENAMED_IN);
                keep(*slot);
                break;
            case FolderEvent::Kind::written:
                keep(*slot);
                break;
            case FolderEvent::Kind::moved_out:
                say_error(archive_.save_path(*slot), RENAMED_AWAY);
                break;
            case FolderEvent::Kind::deleted:
                say_error(archive_.save_path(*slot), DELETED);
                break;
            default:
                break;
        }
    }

    void come_back() {
        if (!is_folder(options_.game_folder.c_str())) return;
        folder_gone_ = false;
        say_error(options_.game_folder, FOLDER_BACK);
        int error = 0;
        if (!options_.poll) watch_ = FolderWatch::open(options_.game_folder, error);
        look_at_every_slot();
    }

    void retry_unsettled() {
        for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
            if (unsettled_[slot]) keep(slot);
    }

    void keep(std::size_t slot) {
        const KeepOutcome outcome = archive_.keep(slot);
        unsettled_[slot] = outcome.kind == KeepOutcome::Kind::unsettled;
        if (outcome.kind == KeepOutcome::Kind::kept)
            say_error(archive_.save_path(slot), std::string(KEPT_AS) + outcome.copy);
        else if (outcome.kind == KeepOutcome::Kind::failed)
            say_error(outcome.copy, system_error_text(outcome.error));
    }

    const WatchOptions& options_;
    SaveArchive archive_;
    std::unique_ptr<FolderWatch> watch_;
    bool folder_gone_ = false;
    SlotStates seen_{};
    std::array<bool, LAST_SLOT + 1> changing_{};
    std::array<bool, LAST_SLOT + 1> unsettled_{};
};
}  // namespace

CommandRun declare_watch_command(CLI::App& command) {
    auto options = std::make_shared<WatchOptions>();
    command
        .add_option("GAMEDIR", options->game_folder,
                    "The game's folder, with SAVE1.GAM to SAVE9.GAM; only read")
        ->required()
        ->type_name("");
    command
        .add_option("ARCHIVE", options->archive,
                    "The folder the copies go to, ARCHIVE/SAVEn/, made if need be")
        ->required()
        ->type_name("");
    command.add_flag("--once", options->once, "Keep a copy of each save that changed, then stop");
    command.add_flag("--poll", options->poll,
                     "Look at the saves every second instead of waiting for the system's notices");
    return [options] { return Watch(*options).run(); };
}
