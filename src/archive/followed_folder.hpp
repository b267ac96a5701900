// A game folder followed as it changes, by watch and serve alike: the system's notices while it
// is there (or a look at it now and then where there are none); when it is deleted or renamed
// away, a look now and then until a folder of its name is there again, whose notices are then
// followed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/folder_watch.hpp"

class FollowedFolder {
public:
    // notices: false to look in turn even where the system gives notices.
    FollowedFolder(std::string path, bool notices);

    // What came since the last look.
    struct Changes {
        std::vector<FolderEvent> events;  // of the folder's files, while it is there
        bool gone = false;                // the folder went
        bool back = false;                // a folder of its name is there again: look at every file
    };
    // Takes what came without waiting.
    Changes take();
    // Waits until something comes, a stop is requested, or timeout_ms have passed.
    Changes wait(int timeout_ms);

    bool gone() const { return gone_; }
    // Whether the system's notices are followed; when not, why (an error number, 0 for --poll).
    bool has_notices() const { return watch_ != nullptr; }
    int notice_error() const { return notice_error_; }

private:
    void open();
    Changes sort(std::vector<FolderEvent>& events);

    std::string path_;
    bool notices_;
    std::unique_ptr<FolderWatch> watch_;
    int notice_error_ = 0;
    bool gone_ = false;
};
