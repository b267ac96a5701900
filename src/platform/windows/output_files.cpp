// Output files, standard output and standard error on Windows: the wide API, bytes written as
// they are (never the C runtime's CR LF), and UTF-8 shown as characters on a console.
#include "platform/output_files.hpp"

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/windows/handles.hpp"
#include "platform/windows/wide_text.hpp"

namespace {
constexpr int STANDARD_OUTPUT = 1;
// A console is written at most this many characters a call: older consoles refuse much more.
constexpr std::size_t CONSOLE_PIECE = 8 * 1024;
// WriteFile writes at most a DWORD's worth in one call; far less is plenty.
constexpr std::size_t LARGEST_WRITE = 1U << 30;

// The bytes of a character cut short at the end of one write to a console, until the next.
struct ConsoleCarry {
    std::string pending;
};

bool write_to_console(HANDLE console, ConsoleCarry& carry, std::string_view bytes) {
    carry.pending.append(bytes);
    const std::size_t complete = complete_characters(carry.pending);
    const std::wstring text = wide_text(std::string_view(carry.pending).substr(0, complete));
    carry.pending.erase(0, complete);
    // The console takes characters, whatever its code page: UTF-8 names show as they are.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t piece = text.size() - at < CONSOLE_PIECE ? text.size() - at : CONSOLE_PIECE;
        DWORD written = 0;
        if (::WriteConsoleW(console, text.data() + at, static_cast<DWORD>(piece), &written, nullptr) == 0 ||
            written == 0)
            return false;
        at += written;
    }
    return true;
}

// Every byte to a handle; a console gets the characters they are. On a failure, error holds the
// system's error number.
WriteOutcome write_handle(HANDLE handle, ConsoleCarry& carry, std::string_view bytes, int& error) {
    if (is_console(handle)) {
        if (write_to_console(handle, carry, bytes)) return WriteOutcome::written;
        error = static_cast<int>(::GetLastError());
        return WriteOutcome::failed;
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto size = static_cast<DWORD>(bytes.size() < LARGEST_WRITE ? bytes.size() : LARGEST_WRITE);
        if (::WriteFile(handle, bytes.data(), size, &written, nullptr) == 0 || written == 0) {
            const DWORD failure = ::GetLastError();
            // A pipe whose reader has closed it, or is closing it.
            if (failure == ERROR_BROKEN_PIPE || failure == ERROR_NO_DATA ||
                failure == ERROR_PIPE_NOT_CONNECTED)
                return WriteOutcome::reader_gone;
            error = static_cast<int>(failure != ERROR_SUCCESS ? failure : ERROR_WRITE_FAULT);
            return WriteOutcome::failed;
        }
        bytes.remove_prefix(written);
    }
    return WriteOutcome::written;
}

ConsoleCarry standard_output_carry, standard_error_carry, file_carry;

// Tries at a new file's name before giving up: another run may have taken the one chosen.
constexpr unsigned NAME_TRIES = 100;

// The new file being written, removed when Ctrl-C, Ctrl-Break or the console's closing ends
// the program; empty when there is none. The handler runs on a thread of its own.
std::mutex pending_mutex;
std::wstring pending_removal;

BOOL WINAPI remove_pending_file(DWORD) {
    const std::lock_guard lock(pending_mutex);
    // Opened for deleting by others, the file goes once the program's handle to it closes.
    if (!pending_removal.empty()) ::DeleteFileW(pending_removal.c_str());
    pending_removal.clear();
    return FALSE;  // and the program ends as it would have
}

void remove_on_ending(const std::wstring& name) {
    static const bool installed = ::SetConsoleCtrlHandler(remove_pending_file, TRUE) != 0;
    static_cast<void>(installed);
    const std::lock_guard lock(pending_mutex);
    pending_removal = name;
}

void forget_pending_removal() {
    const std::lock_guard lock(pending_mutex);
    pending_removal.clear();
}

std::optional<OutputFile> descriptor_for(HANDLE handle, OutputFile file, int& error) {
    file.descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (file.descriptor >= 0) return file;
    error = static_cast<int>(ERROR_TOO_MANY_OPEN_FILES);
    ::CloseHandle(handle);
    return std::nullopt;
}

std::optional<OutputFile> open_directly(const char* path, int& error) {
    const HANDLE handle = open_path(path, GENERIC_WRITE, SHARE_ALL, OPEN_EXISTING, 0);
    if (handle == INVALID_HANDLE_VALUE) {
        error = static_cast<int>(::GetLastError());
        return std::nullopt;
    }
    return descriptor_for(handle, {}, error);
}

// Whether the path leads to the very file open as standard output.
bool same_file_as_standard_output(HANDLE target) {
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    return ::GetFileType(output) == FILE_TYPE_DISK && ::GetFileInformationByHandle(target, &a) != 0 &&
           ::GetFileInformationByHandle(output, &b) != 0 &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// A new file beside the path, PATH.XXXXXX, never one already there and never through a link;
// others may read it, and delete it, which a Ctrl-C does.
std::optional<OutputFile> open_replacement(const char* path, const std::wstring& wide, int& error) {
    constexpr std::string_view DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr std::size_t SUFFIX_LENGTH = 6;
    std::uint64_t seed = (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64();
    for (unsigned attempt = 0; attempt < NAME_TRIES; ++attempt) {
        std::string suffix = ".";
        for (std::uint64_t value = seed + attempt * 7919; suffix.size() <= SUFFIX_LENGTH;
             value /= DIGITS.size())
            suffix += DIGITS[value % DIGITS.size()];
        const std::wstring temporary = wide + wide_text(suffix);
        remove_on_ending(temporary);
        const HANDLE handle =
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            return descriptor_for(handle, {-1, path, std::string(path) + suffix}, error);
        forget_pending_removal();
        const DWORD failure = ::GetLastError();
        if (failure != ERROR_FILE_EXISTS && failure != ERROR_ALREADY_EXISTS) {
            error = static_cast<int>(failure);
            return std::nullopt;
        }
    }
    error = ERROR_FILE_EXISTS;
    return std::nullopt;
}
}  // namespace

std::optional<OutputFile> open_output_file(const char* path, int& error) {
    const auto wide = wide_path(path);
    if (!wide) {
        error = ERROR_NO_UNICODE_TRANSLATION;
        return std::nullopt;
    }
    // What the path names now: nothing, a folder, a regular file (or a link to one), or a device.
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = IS_A_DIRECTORY;
        return std::nullopt;
    }
    if (exists) {
        const OwnedHandle target(open_path(path, 0, SHARE_ALL, OPEN_EXISTING, 0));
        // A device (NUL, CON, COM1) or a pipe is written as it is.
        if (target.valid() && ::GetFileType(target.get()) != FILE_TYPE_DISK)
            return open_directly(path, error);
        if (target.valid() && same_file_as_standard_output(target.get())) return standard_output_file();
        // Replacing a read-only file would be writing it; Windows refuses even the rename, and
        // so does quillmark where the system would not (wine as root).
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            error = ERROR_ACCESS_DENIED;
            return std::nullopt;
        }
    }
    return open_replacement(path, *wide, error);
}

OutputFile standard_output_file() { return {STANDARD_OUTPUT, {}, {}}; }

WriteOutcome write_output(const OutputFile& file, std::string_view bytes, int& error) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.descriptor));
    if (handle == INVALID_HANDLE_VALUE) {
        error = ERROR_INVALID_HANDLE;
        return WriteOutcome::failed;
    }
    return write_handle(handle, file.descriptor == STANDARD_OUTPUT ? standard_output_carry : file_carry,
                        bytes, error);
}

// Windows writes one buffer a call.
WriteOutcome write_output(const OutputFile& file, std::string_view first, std::string_view second,
                          int& error) {
    const WriteOutcome outcome = write_output(file, first, error);
    return outcome == WriteOutcome::written ? write_output(file, second, error) : outcome;
}

bool close_output_file(OutputFile& file, int& error) {
    const int descriptor = file.descriptor;
    file.descriptor = -1;
    if (descriptor == STANDARD_OUTPUT) return true;
    if (::_close(descriptor) != 0) {
        error = static_cast<int>(::GetLastError());
        discard_output_file(file);
        return false;
    }
    if (file.replaced.empty()) return true;
    const auto temporary = wide_path(file.temporary.c_str()), replaced = wide_path(file.replaced.c_str());
    // A hidden or system file stays one: the attributes Windows shows of it come along.
    constexpr DWORD CARRIED =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (temporary && replaced) {
        const DWORD attributes = ::GetFileAttributesW(replaced->c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & CARRIED) != 0)
            ::SetFileAttributesW(temporary->c_str(), attributes & CARRIED);
    }
    // One rename takes the path's place, a link named by it included, never what a link leads to:
    // on NTFS the old file is there until the new one is, in one step.
    if (!temporary || !replaced ||
        ::MoveFileExW(temporary->c_str(), replaced->c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = static_cast<int>(::GetLastError());
        discard_output_file(file);
        return false;
    }
    forget_pending_removal();
    file.replaced.clear();
    return true;
}

void discard_output_file(OutputFile& file) {
    if (file.descriptor >= 0 && file.descriptor != STANDARD_OUTPUT) ::_close(file.descriptor);
    file.descriptor = -1;
    if (file.replaced.empty()) return;
    if (const auto temporary = wide_path(file.temporary.c_str())) ::DeleteFileW(temporary->c_str());
    forget_pending_removal();
    file.replaced.clear();
}

void write_standard_error(std::string_view text) {
    int ignored = 0;
    const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr)
        static_cast<void>(write_handle(handle, standard_error_carry, text, ignored));
}

// A write into a pipe whose reader is gone fails on Windows already; there is no signal.
void report_broken_pipes_as_write_failures() {}
