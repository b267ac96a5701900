// Following a game folder through its notices, gone and back.
#include "archive/followed_folder.hpp"

#include <utility>

#include "platform/archive_files.hpp"

FollowedFolder::FollowedFolder(std::string path, bool notices) : path_(std::move(path)), notices_(notices) {
    open();
}

void FollowedFolder::open() {
    // Cleared on each opening, so an error from an earlier folder does not outlive it.
    notice_error_ = 0;
    if (notices_) watch_ = FolderWatch::open(path_, notice_error_);
}

FollowedFolder::Changes FollowedFolder::take() {
    std::vector<FolderEvent> events;
    if (watch_) watch_->take_events(events);
    return sort(events);
}

FollowedFolder::Changes FollowedFolder::wait(int timeout_ms) {
    std::vector<FolderEvent> events;
    wait_for_changes(watch_.get(), timeout_ms, events);
    return sort(events);
}

FollowedFolder::Changes FollowedFolder::sort(std::vector<FolderEvent>& events) {
    Changes changes;
    for (FolderEvent& event : events) {
        // Several such events may come in one batch; only the first reports the going, and file
        // events after it are dropped.
        if (event.kind == FolderEvent::Kind::folder_gone) {
            if (!gone_) changes.gone = true;
            gone_ = true;
            watch_.reset();
        } else if (!gone_) {
            changes.events.push_back(std::move(event));
        }
    }
    // Without notices, the folder's going is seen by looking, as its coming back always is.
    if (!gone_ && !watch_ && !is_folder(path_.c_str())) {
        changes.gone = true;
        gone_ = true;
    }
    // Tested in the same call that saw the folder go, so one deleted and made again between two
    // looks gives both gone and back. The events gathered are cleared, since back asks for a look
    // at every file.
    if (gone_ && is_folder(path_.c_str())) {
        gone_ = false;
        changes.back = true;
        changes.events.clear();
        // Follows the new folder before the caller hears of it.
        open();
    }
    return changes;
}
