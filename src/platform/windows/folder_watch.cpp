// A folder's changes through ReadDirectoryChangesW on Windows, one read always pending; the stop
// asked for by Ctrl-C, Ctrl-Break or the console's closing through an event, so that a wait on
// the folder also ends on it.
#include "platform/folder_watch.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/windows/handles.hpp"
#include "platform/windows/wide_text.hpp"

namespace {
// What is watched: names made, renamed and removed, and writes. Windows has no notice of a
// file closed after writing, only of each write: a file written is told once no program has it
// open for writing any more, which it is asked in turn until then.
constexpr DWORD NOTICES =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;
constexpr std::size_t NOTICE_BYTES = 64 * 1024;  // the most a read over the network may ask
// How often a file still open for writing is asked again.
constexpr DWORD UNFINISHED_LOOK_MS = 100;

volatile LONG stop_flag = 0;
HANDLE stop_event = nullptr;

BOOL WINAPI on_stop(DWORD) {
    ::InterlockedExchange(&stop_flag, 1);
    if (stop_event != nullptr) ::SetEvent(stop_event);
    return TRUE;  // handled: the program ends when its loop sees the stop
}

FolderEvent::Kind kind_of(DWORD action) {
    switch (action) {
        case FILE_ACTION_RENAMED_NEW_NAME:
            return FolderEvent::Kind::moved_in;
        case FILE_ACTION_RENAMED_OLD_NAME:
            return FolderEvent::Kind::moved_out;
        case FILE_ACTION_REMOVED:
            return FolderEvent::Kind::deleted;
        default:  // FILE_ACTION_ADDED, FILE_ACTION_MODIFIED
            return FolderEvent::Kind::written;
    }
}
}  // namespace

struct FolderWatch::State {
    std::string path;
    HANDLE folder = INVALID_HANDLE_VALUE;
    OVERLAPPED pending{};
    bool reading = false;
    alignas(DWORD) std::array<std::uint8_t, NOTICE_BYTES> notices{};
    std::vector<std::string> unfinished;  // files written, still open for writing

    // Whether some program has the file open for writing: then it cannot be opened denying them.
    bool being_written(const std::string& name) const {
        const OwnedHandle file(
            open_path((path + "/" + name).c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0));
        return !file.valid() && ::GetLastError() == ERROR_SHARING_VIOLATION;
    }

    // A file written is told now, or once its writer is done with it.
    void written(const std::string& name, std::vector<FolderEvent>& events) {
        if (being_written(name)) {
            if (std::find(unfinished.begin(), unfinished.end(), name) == unfinished.end())
                unfinished.push_back(name);
            return;
        }
        std::erase(unfinished, name);
        events.push_back({FolderEvent::Kind::written, name});
    }

    void look_at_unfinished(std::vector<FolderEvent>& events) {
        const std::vector<std::string> names = unfinished;
        for (const std::string& name : names) written(name, events);
    }

    // Asks for the next notices; false when the folder can no longer be watched.
    bool read_next() {
        ::ResetEvent(pending.hEvent);
        reading = ::ReadDirectoryChangesW(folder, notices.data(), static_cast<DWORD>(notices.size()), FALSE,
                                          NOTICES, nullptr, &pending, nullptr) != 0;
        return reading;
    }
};

FolderWatch::FolderWatch(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<FolderWatch> FolderWatch::open(const std::string& path, int& error) {
    auto state = std::make_unique<State>();
    state->path = path;
    state->folder = open_path(path.c_str(), FILE_LIST_DIRECTORY, SHARE_ALL, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED);
    if (state->folder == INVALID_HANDLE_VALUE) {
        error = static_cast<int>(::GetLastError());
        return nullptr;
    }
    state->pending.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (state->pending.hEvent == nullptr || !state->read_next()) {
        error = static_cast<int>(::GetLastError());
        if (state->pending.hEvent != nullptr) ::CloseHandle(state->pending.hEvent);
        ::CloseHandle(state->folder);
        return nullptr;
    }
    return std::unique_ptr<FolderWatch>(new FolderWatch(std::move(state)));
}

FolderWatch::~FolderWatch() {
    if (state_->reading) {
        ::CancelIoEx(state_->folder, &state_->pending);
        DWORD ignored = 0;
        ::GetOverlappedResult(state_->folder, &state_->pending, &ignored, TRUE);
    }
    ::CloseHandle(state_->pending.hEvent);
    ::CloseHandle(state_->folder);
}

void FolderWatch::take_events(std::vector<FolderEvent>& events) {
    State& state = *state_;
    state.look_at_unfinished(events);
    while (state.reading) {
        DWORD got = 0;
        if (::GetOverlappedResult(state.folder, &state.pending, &got, FALSE) == 0) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_IO_INCOMPLETE) return;
            state.reading = false;
            // More notices than the buffer holds: look at every file again.
            if (error == ERROR_NOTIFY_ENUM_DIR) {
                events.push_back({FolderEvent::Kind::overflow, {}});
                if (state.read_next()) continue;
            }
            events.push_back({FolderEvent::Kind::folder_gone, {}});
            return;
        }
        state.reading = false;
        if (got == 0) events.push_back({FolderEvent::Kind::overflow, {}});
        for (std::size_t at = 0; got > 0;) {
            FILE_NOTIFY_INFORMATION notice;
            std::memcpy(&notice, state.notices.data() + at, offsetof(FILE_NOTIFY_INFORMATION, FileName));
            std::wstring name(notice.FileNameLength / sizeof(wchar_t), L'\0');
            std::memcpy(name.data(), state.notices.data() + at + offsetof(FILE_NOTIFY_INFORMATION, FileName),
                        notice.FileNameLength);
            const FolderEvent::Kind kind = kind_of(notice.Action);
            if (kind == FolderEvent::Kind::written)
                state.written(utf8_text(name), events);
            else {
                // A file renamed away or deleted while still written is no longer waited on.
                std::erase(state.unfinished, utf8_text(name));
                events.push_back({kind, utf8_text(name)});
            }
            if (notice.NextEntryOffset == 0) break;
            at += notice.NextEntryOffset;
        }
        if (!state.read_next()) {
            events.push_back({FolderEvent::Kind::folder_gone, {}});
            return;
        }
    }
}

void catch_stop_signals() {
    if (stop_event == nullptr) stop_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(on_stop, TRUE);
}

bool stop_requested() { return ::InterlockedCompareExchange(&stop_flag, 0, 0) != 0; }

void wait_for_changes(FolderWatch* watch, int timeout_ms, std::vector<FolderEvent>& events) {
    if (stop_requested()) return;
    std::array<HANDLE, 2> waited{};
    DWORD count = 0;
    if (stop_event != nullptr) waited[count++] = stop_event;
    if (watch != nullptr && watch->state().reading) waited[count++] = watch->state().pending.hEvent;
    auto wait = static_cast<DWORD>(timeout_ms);
    if (watch != nullptr && !watch->state().unfinished.empty() && wait > UNFINISHED_LOOK_MS)
        wait = UNFINISHED_LOOK_MS;
    if (count > 0)
        ::WaitForMultipleObjects(count, waited.data(), FALSE, wait);
    else
        ::Sleep(wait);
    if (watch != nullptr) watch->take_events(events);
}
