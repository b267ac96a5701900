// Watching a folder for the files written into it, and stopping when asked to by a signal: for a
// command that runs until it is ended.
#pragma once

#include <memory>
#include <string>
#include <vector>

// What happened in a watched folder.
struct FolderEvent {
    enum class Kind {
        written,      // a file written was closed
        moved_in,     // a file was renamed into the folder, or over one of its files
        moved_out,    // a file was renamed away
        deleted,      // a file was deleted
        folder_gone,  // the folder itself was deleted or renamed: nothing more comes
        overflow,     // events were lost: look at every file again
    };
    Kind kind;
    std::string name;  // the file's name in the folder; "" for the folder's own events
};

// The system's notices of a folder's changes (inotify on Linux, ReadDirectoryChangesW on Windows).
class FolderWatch {
public:
    // Starts watching the folder at path; nothing, with the error number, when this system has no
    // notices or they cannot be had for it (a caller then looks at the files in turn).
    static std::unique_ptr<FolderWatch> open(const std::string& path, int& error);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Appends the events that have come since the last call.
    void take_events(std::vector<FolderEvent>& events);

    // What each system keeps of a watch, for its own waiting.
    struct State;
    State& state() { return *state_; }

private:
    explicit FolderWatch(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// SIGINT and SIGTERM from now on ask the program to stop instead of ending it: stop_requested()
// answers true afterwards, and a wait ends at once.
void catch_stop_signals();
bool stop_requested();

// Waits until the watch (when there is one) has events, a stop is requested, or timeout_ms have
// passed; appends the watch's events.
void wait_for_changes(FolderWatch* watch, int timeout_ms, std::vector<FolderEvent>& events);
