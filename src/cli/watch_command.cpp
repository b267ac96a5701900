// quillmark watch: every version of every saved game in a game folder kept in an archive, until
// the run is ended by SIGINT or SIGTERM.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "archive/followed_folder.hpp"
#include "archive/save_archive.hpp"
#include "archive/version_loop.hpp"
#include "cli/command.hpp"
#include "cli/exit_status.hpp"
#include "cli/game_folder_argument.hpp"
#include "platform/archive_files.hpp"
#include "platform/folder_watch.hpp"
#include "platform/input_files.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
struct WatchOptions {
    std::string game_folder;
    std::string archive;
    bool once = false;
    bool poll = false;
    bool follow_links = false;
    double settle_seconds = DEFAULT_SETTLE_MS / 1000.0;
};

// How often the files are looked at when there are no notices, and the longest wait for a
// notice.
constexpr int LOOK_MS = 1000;

constexpr std::string_view KEPT_AS = "kept as ";
constexpr std::string_view WATCHING = "watching SAVE1.GAM to SAVE9.GAM; copies go to ";
constexpr std::string_view WATCHING_BY_LOOKING = " (looking every second: no notices of changes here: ";
constexpr std::string_view RENAMED_IN = "replaced by a file renamed over it";
constexpr std::string_view RENAMED_AWAY = "renamed away; its copies are kept";
constexpr std::string_view DELETED = "deleted; its copies are kept";
constexpr std::string_view FOLDER_GONE = "the folder is gone; waiting for it to come back";
constexpr std::string_view FOLDER_BACK = "the folder is back";
constexpr std::string_view STILL_WRITTEN = "still being written, not kept";
constexpr std::string_view CAUGHT_UP = "caught up: every save that changed is kept";

// The copies of the versions taken, written in the order taken by a thread of their own, so that
// a copy's write, flushed to the disk, never keeps the next version from being read as soon as
// its writer closed it. A copy that cannot be written is tried again, with a backoff, until it is.
class CopyWriter {
public:
    CopyWriter(const SaveArchive& archive, const std::string& archive_folder)
        : archive_(archive), archive_folder_(archive_folder) {
        for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot)
            named_[slot] = archive.last_named_ms(slot);
        thread_ = std::thread([this] { write_all(); });
    }
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;
    ~CopyWriter() { finish(); }

    // Whether as many versions wait as are held in memory; a slot is then taken later.
    bool full() {
        const std::lock_guard lock(mutex_);
        return waiting_.size() >= MOST_WAITING;
    }
    void add(std::size_t slot, SaveVersion version) {
        const std::lock_guard lock(mutex_);
        waiting_.emplace_back(slot, std::move(version));
        more_.notify_one();
    }
    // Writes what waits, each tried once more at most when it fails; answers how many were not
    // written.
    std::size_t finish() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            more_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
        return waiting_.size();
    }

private:
    static constexpr std::size_t MOST_WAITING = 64;

    void write_all() {
        std::unique_lock lock(mutex_);
        int failures = 0;
        for (;;) {
            more_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            auto& [slot, version] = waiting_.front();
            lock.unlock();
            const KeepOutcome outcome = archive_.put(slot, version, named_[slot]);
            lock.lock();
            if (outcome.kind == KeepOutcome::Kind::kept) {
                say_error(archive_.save_path(slot), std::string(KEPT_AS) + outcome.copy);
                waiting_.pop_front();
                if (failures > 0 && waiting_.empty()) {
                    failures = 0;
                    say_error(archive_folder_, CAUGHT_UP);
                }
                continue;
            }
            if (stopping_ && failures > 0) {
                say_error(outcome.copy, system_error_text(outcome.error));
                return;
            }
            const int retry_ms = retry_ms_after(failures);
            ++failures;
            say_error(outcome.copy, system_error_text(outcome.error) + "; trying again in " +
                                        std::to_string(retry_ms / 1000) + " s");
            more_.wait_for(lock, std::chrono::milliseconds(retry_ms), [this] { return stopping_; });
        }
    }

    const SaveArchive& archive_;
    const std::string& archive_folder_;
    std::array<std::optional<std::int64_t>, LAST_SLOT + 1> named_{};  // used by the thread only
    std::mutex mutex_;
    std::condition_variable more_;
    std::deque<std::pair<std::size_t, SaveVersion>> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

class Watch {
public:
    explicit Watch(const WatchOptions& options)
        : options_(options),
          archive_(options.game_folder, options.archive,
                   {SAVED_GAME_BYTES_READ, static_cast<int>(options.settle_seconds * 1000),
                    options.follow_links}) {}

    int run() {
        if (!game_folder_is_there(options_.game_folder)) return exit_status::FAILED;
        if (archive_in_game_folder(options_.game_folder, options_.archive)) {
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
        if (options_.once) return keep_every_slot_once();
        start_watching();
        writer_ = std::make_unique<CopyWriter>(archive_, options_.archive);
        VersionLoop loop(
            archive_, *folder_, LOOK_MS,
            {[this](std::size_t slot) { return keep(slot).second; },
             [this](FolderEvent::Kind kind, std::size_t slot) { say_slot_changed(kind, slot); },
             [this](bool gone) { say_error(options_.game_folder, gone ? FOLDER_GONE : FOLDER_BACK); },
             [] { return stop_requested(); }});
        loop.look_at_every_slot();
        loop.run();
        const std::size_t left = writer_->finish();
        if (left == 0) return exit_status::DONE;
        say_error(options_.archive,
                  std::to_string(left) + (left == 1 ? " version" : " versions") + " not kept");
        return exit_status::FAILED;
    }

private:
    // Each slot once, a save being written waited for as long as a short save settles: 1 when a
    // slot that changed could not be kept.
    int keep_every_slot_once() {
        const std::int64_t give_up = steady_clock_ms() + archive_settle_ms() + LOOK_MS;
        bool all_kept = true;
        for (std::size_t slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
            KeepOutcome outcome = keep(slot).first;
            while (outcome.kind == KeepOutcome::Kind::unsettled && !stop_requested() &&
                   steady_clock_ms() < give_up) {
                std::vector<FolderEvent> ignored;
                wait_for_changes(nullptr, std::min<int>(outcome.wait_ms, LOOK_MS), ignored);
                outcome = keep(slot).first;
            }
            if (outcome.kind == KeepOutcome::Kind::unsettled)
                say_error(archive_.save_path(slot), STILL_WRITTEN);
            if (outcome.kind == KeepOutcome::Kind::unsettled || outcome.kind == KeepOutcome::Kind::failed ||
                outcome.kind == KeepOutcome::Kind::refused)
                all_kept = false;
        }
        return all_kept ? exit_status::DONE : exit_status::FAILED;
    }

    int archive_settle_ms() const { return static_cast<int>(options_.settle_seconds * 1000); }

    void start_watching() {
        folder_ = std::make_unique<FollowedFolder>(options_.game_folder, !options_.poll);
        std::string line = std::string(WATCHING) + options_.archive;
        if (!folder_->has_notices()) {
            line += WATCHING_BY_LOOKING;
            line += options_.poll ? std::string("--poll") : system_error_text(folder_->notice_error());
            line += ")";
        }
        say_error(options_.game_folder, line);
    }

    void say_slot_changed(FolderEvent::Kind kind, std::size_t slot) {
        const std::string_view what = kind == FolderEvent::Kind::moved_in    ? RENAMED_IN
                                      : kind == FolderEvent::Kind::moved_out ? RENAMED_AWAY
                                                                             : DELETED;
        say_error(archive_.save_path(slot), what);
    }

    // Reads the slot's save, and has its copy written when it is a new whole version: at once
    // with --once, by the writer otherwise. Answers what came of it, and in how many milliseconds
    // the slot is to be tried again, if it is.
    std::pair<KeepOutcome, std::optional<std::int64_t>> keep(std::size_t slot) {
        if (writer_ && writer_->full()) return {KeepOutcome{}, LOOK_MS};
        std::optional<std::int64_t> retry_ms;
        SaveVersion version;
        KeepOutcome outcome = archive_.take(slot, version);
        if (outcome.kind != KeepOutcome::Kind::refused) refusal_[slot].clear();
        switch (outcome.kind) {
            case KeepOutcome::Kind::taken:
                failures_[slot] = 0;
                if (writer_) {
                    writer_->add(slot, std::move(version));
                    break;
                }
                {
                    std::optional<std::int64_t> named_ms = archive_.last_named_ms(slot);
                    outcome = archive_.put(slot, version, named_ms);
                }
                if (outcome.kind == KeepOutcome::Kind::kept)
                    say_error(archive_.save_path(slot), std::string(KEPT_AS) + outcome.copy);
                else
                    say_error(outcome.copy, system_error_text(outcome.error));
                break;
            case KeepOutcome::Kind::unsettled:
                retry_ms = outcome.wait_ms;
                break;
            case KeepOutcome::Kind::failed: {
                // The save could not be read: said each time, with when it is tried next.
                retry_ms = retry_ms_after(failures_[slot]);
                ++failures_[slot];
                std::string cause = system_error_text(outcome.error);
                if (!options_.once) cause += "; trying again in " + std::to_string(*retry_ms / 1000) + " s";
                say_error(outcome.copy, cause);
                break;
            }
            case KeepOutcome::Kind::refused:
                // Said once, until the save is something else.
                if (refusal_[slot] != outcome.why) say_error(outcome.copy, outcome.why);
                refusal_[slot] = outcome.why;
                failures_[slot] = 0;
                break;
            case KeepOutcome::Kind::kept:
            case KeepOutcome::Kind::unchanged:
            case KeepOutcome::Kind::missing:
                failures_[slot] = 0;
                break;
        }
        return {outcome, retry_ms};
    }

    const WatchOptions& options_;
    SaveArchive archive_;
    std::unique_ptr<FollowedFolder> folder_;
    std::unique_ptr<CopyWriter> writer_;
    std::array<int, LAST_SLOT + 1> failures_{};         // in a row
    std::array<std::string, LAST_SLOT + 1> refusal_{};  // what was said of a refused save
};
}  // namespace

CommandRun declare_watch_command(CLI::App& command, FilesRun&) {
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
    command.add_flag("--follow-links", options->follow_links,
                     "Keep a save that is a symbolic link as the file it leads to, its copy no more readable "
                     "than that file, instead of refusing it");
    command
        .add_option("--settle", options->settle_seconds,
                    "How long a save shorter than a saved game must stay unchanged before it is kept, "
                    "in seconds (default 2)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0, 3600.0));
    return [options] { return Watch(*options).run(); };
}
