// Output files, standard output and standard error on Windows: the wide API, bytes written as
// they are (never the C runtime's CR LF), and UTF-8 shown as characters on a console.
#include "platform/output_files.hpp"

#include <fcntl.h>
#include <io.h>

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
}  // namespace

// On Windows the output is still written in place, opened and emptied as a shell's redirection
// does, not yet through a new file that replaces it: OutputFile::replaced stays empty.
std::optional<OutputFile> open_output_file(const char* path, int& error) {
    // A read-only file is refused as Windows refuses it, also where the system would let its
    // owner write it anyway (wine as root).
    if (const auto wide = wide_path(path)) {
        const DWORD attributes = ::GetFileAttributesW(wide->c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            error = ERROR_ACCESS_DENIED;
            return std::nullopt;
        }
    }
    // Opened or created, then emptied: CREATE_ALWAYS would refuse a hidden file, where a shell's
    // redirection empties it.
    const HANDLE handle = open_path(path, GENERIC_WRITE, SHARE_ALL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE) {
        error = static_cast<int>(::GetLastError());
        return std::nullopt;
    }
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (::SetEndOfFile(handle) == 0 || descriptor < 0) {
        error = static_cast<int>(::GetLastError());
        if (descriptor >= 0)
            ::_close(descriptor);
        else
            ::CloseHandle(handle);
        return std::nullopt;
    }
    return OutputFile{descriptor, {}, {}};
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

bool close_output_file(OutputFile& file, int& error) {
    const int descriptor = file.descriptor;
    file.descriptor = -1;
    if (descriptor == STANDARD_OUTPUT || ::_close(descriptor) == 0) return true;
    error = static_cast<int>(::GetLastError());
    return false;
}

void discard_output_file(OutputFile& file) {
    if (file.descriptor >= 0 && file.descriptor != STANDARD_OUTPUT) ::_close(file.descriptor);
    file.descriptor = -1;
}

void write_standard_error(std::string_view text) {
    int ignored = 0;
    const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr)
        static_cast<void>(write_handle(handle, standard_error_carry, text, ignored));
}

// A write into a pipe whose reader is gone fails on Windows already; there is no signal.
void report_broken_pipes_as_write_failures() {}
