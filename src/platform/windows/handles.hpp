// Files by path as Windows handles, for the Windows parts of the platform layer.
#pragma once

// Private to platform, shared by each system's files: other modules call the headers of what they need.
#if !defined(QMARK_MODULE_PLATFORM) && !defined(QMARK_TESTS)
#error "platform/windows/handles.hpp is private to its module"
#endif

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/read_loops.hpp"

// Opens the file at a UTF-8 path through the wide API, as CreateFileW does with these arguments;
// INVALID_HANDLE_VALUE with the error for GetLastError when it does not open, ERROR_NO_UNICODE_
// TRANSLATION for a path that is not UTF-8.
HANDLE open_path(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags);

// Every other opener may read, write, rename or remove the file meanwhile, as on POSIX systems.
inline constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A folder given where a file is read or written: Windows's own answer, "access denied", would
// send the user looking for a permission. ERROR_DIRECTORY_NOT_SUPPORTED, which MinGW's headers lack.
inline constexpr DWORD IS_A_DIRECTORY = 336;

// Closes a handle when it goes.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (valid()) ::CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Whether a handle is a console, which takes text as characters rather than bytes.
inline bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

// The reader of an open handle, for the loops of read_loops.hpp: ReadFile, at most 1 GiB in one
// call; a pipe whose writer has closed it ends as a file does. `handle` must outlive it.
ByteReader handle_reader(HANDLE& handle);
