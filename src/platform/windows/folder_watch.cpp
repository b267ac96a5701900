// Windows: no notices of a folder's changes here (the caller looks at the files in turn), and
// Ctrl+C, Ctrl+Break and the console's closing as the stop signals, through an event a wait
// ends on.
#include "platform/folder_watch.hpp"

#include <atomic>

#include "platform/windows/handles.hpp"

namespace {
std::atomic<bool> stop_flag{false};
HANDLE stop_event = nullptr;

BOOL WINAPI on_console_control(DWORD control) {
    switch (control) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            stop_flag = true;
            if (stop_event != nullptr) ::SetEvent(stop_event);
            return TRUE;
        default:
            return FALSE;
    }
}
}  // namespace

std::unique_ptr<FolderWatch> FolderWatch::open(const std::string&, int& error) {
    error = ERROR_NOT_SUPPORTED;
    return nullptr;
}

FolderWatch::~FolderWatch() = default;
void FolderWatch::take_events(std::vector<FolderEvent>&) {}

void catch_stop_signals() {
    if (stop_event == nullptr) stop_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(on_console_control, TRUE);
}

bool stop_requested() { return stop_flag; }

void wait_for_changes(FolderWatch*, int timeout_ms, std::vector<FolderEvent>&) {
    if (stop_requested()) return;
    if (stop_event != nullptr)
        ::WaitForSingleObject(stop_event, static_cast<DWORD>(timeout_ms));
    else
        ::Sleep(static_cast<DWORD>(timeout_ms));
}
