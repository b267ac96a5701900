// Files by any path and standard input on Windows: the wide API, handles read as bytes.
#include "platform/input_files.hpp"

#include <array>

#include "platform/windows/handles.hpp"
#include "platform/windows/wide_text.hpp"

namespace {
// A directory given as a saved game: Windows's own answer to reading one, "access denied",
// would send the user looking for a permission. ERROR_DIRECTORY_NOT_SUPPORTED, which MinGW's
// headers lack.
constexpr DWORD IS_A_DIRECTORY = 336;
// ReadFile reads at most a DWORD's worth in one call; far less is plenty.
constexpr DWORD LARGEST_READ = 1U << 30;

int error_number(DWORD error) { return static_cast<int>(error); }

// Fills head from the handle, then reads on to count the bytes that did not fit. A pipe whose
// writer has closed it ends as a file does.
InputRead read_all(HANDLE input, std::span<std::uint8_t> head) {
    InputRead result;
    std::array<std::uint8_t, 64 * 1024> rest;
    for (;;) {
        const bool filling = result.kept < head.size();
        std::uint8_t* into = filling ? head.data() + result.kept : rest.data();
        const std::size_t room = filling ? head.size() - result.kept : rest.size();
        DWORD got = 0;
        if (::ReadFile(input, into, static_cast<DWORD>(room < LARGEST_READ ? room : LARGEST_READ), &got,
                       nullptr) == 0) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_BROKEN_PIPE) result.error = error_number(error);
            return result;
        }
        if (got == 0) return result;
        if (filling) result.kept += got;
        result.length += got;
    }
}

// Only a file on a disk has an identity here: a console or a pipe may well be both an input and
// the output, and writing to it changes no file.
std::optional<FileIdentity> handle_identity(HANDLE handle) {
    if (::GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handle, &information) == 0) return std::nullopt;
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
    // The volume and the file's index on it: the same file by any name, link or case of letters.
    return FileIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}
}  // namespace

InputRead read_input_file(const char* path, std::span<std::uint8_t> head) {
    InputRead result;
    // Backup semantics let a directory open, so that it is named for what it is.
    const OwnedHandle file(open_path(path, GENERIC_READ, SHARE_ALL, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN));
    if (!file.valid()) {
        result.error = error_number(::GetLastError());
        return result;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        // A device (NUL, CON, COM1) or a pipe.
        result.not_regular = true;
    } else if (::GetFileInformationByHandle(file.get(), &information) == 0) {
        result.error = error_number(::GetLastError());
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.error = error_number(IS_A_DIRECTORY);
    } else {
        result = read_all(file.get(), head);
    }
    return result;
}

InputRead read_standard_input(std::span<std::uint8_t> head) {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE || input == nullptr) {
        InputRead closed;
        closed.error = error_number(ERROR_INVALID_HANDLE);
        return closed;
    }
    // The handle itself, never the C runtime's text mode: every byte as it is, CR and Ctrl-Z too.
    return read_all(input, head);
}

std::optional<FileIdentity> file_identity(const char* path) {
    // No access asked for: only the file's identity is read, even of a file others hold open.
    const OwnedHandle file(open_path(path, 0, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
    if (!file.valid()) return std::nullopt;
    return handle_identity(file.get());
}

std::optional<FileIdentity> standard_input_identity() {
    return handle_identity(::GetStdHandle(STD_INPUT_HANDLE));
}
std::optional<FileIdentity> standard_output_identity() {
    return handle_identity(::GetStdHandle(STD_OUTPUT_HANDLE));
}

std::string system_error_text(int error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? std::wstring_view(text, length) : std::wstring_view());
    if (text != nullptr) ::LocalFree(text);
    // The system's texts end with a full stop and CR LF; a message line ends where the caller says.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    if (message.empty()) return "Windows error " + std::to_string(error);
    return utf8_text(message);
}
