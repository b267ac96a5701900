// Files by any path and standard input on Windows: the wide API, handles read as bytes.
#include "platform/input_files.hpp"

#include "platform/read_loops.hpp"
#include "platform/windows/handles.hpp"
#include "platform/windows/wide_text.hpp"

namespace {
int error_number(DWORD error) { return static_cast<int>(error); }

// A file time, in 100 ns since 1601-01-01 00:00 UTC, as nanoseconds since 1970-01-01 00:00 UTC.
std::int64_t nanoseconds_of(const FILETIME& time) {
    constexpr std::int64_t TICKS_FROM_1601_TO_1970 = 116'444'736'000'000'000;
    constexpr std::int64_t NANOSECONDS_PER_TICK = 100;
    const auto ticks =
        static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    return (ticks - TICKS_FROM_1601_TO_1970) * NANOSECONDS_PER_TICK;
}

// A console or a pipe has no time of its own.
std::optional<std::int64_t> handle_modification_time(HANDLE handle) {
    FILETIME written{};
    if (::GetFileType(handle) != FILE_TYPE_DISK || ::GetFileTime(handle, nullptr, nullptr, &written) == 0)
        return std::nullopt;
    return nanoseconds_of(written);
}

InputRead read_from(HANDLE input, const ReadInto& into) {
    InputRead result = read_into(handle_reader(input), into);
    if (result.error != 0) return result;
    result.modified_ns = handle_modification_time(input).value_or(0);
    // A file on a disk read to a bound has its length from the file itself.
    LARGE_INTEGER size{}, position{}, here{};
    if (into.everything == nullptr && ::GetFileType(input) == FILE_TYPE_DISK &&
        ::GetFileSizeEx(input, &size) != 0 && ::SetFilePointerEx(input, here, &position, FILE_CURRENT) != 0 &&
        size.QuadPart >= 0 && position.QuadPart >= 0)
        result.length = length_of_file_read(result.length, static_cast<std::uint64_t>(size.QuadPart),
                                            static_cast<std::uint64_t>(position.QuadPart));
    return result;
}

HANDLE standard_input() { return ::GetStdHandle(STD_INPUT_HANDLE); }

InputRead read_standard(const ReadInto& into) {
    const HANDLE input = standard_input();
    if (input == INVALID_HANDLE_VALUE || input == nullptr) {
        InputRead closed;
        closed.error = error_number(ERROR_INVALID_HANDLE);
        return closed;
    }
    // The handle itself, never the C runtime's text mode: every byte as it is, CR and Ctrl-Z too.
    return read_from(input, into);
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

InputRead read_path(const char* path, const ReadInto& into) {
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
        result = read_from(file.get(), into);
    }
    return result;
}
}  // namespace

InputRead read_input_file(const char* path, std::span<std::uint8_t> head, std::uint64_t limit) {
    return read_path(path, {head, limit});
}
InputRead read_standard_input(std::span<std::uint8_t> head, std::uint64_t limit) {
    return read_standard({head, limit});
}
InputRead read_whole_input_file(const char* path, std::vector<std::uint8_t>& content, std::uint64_t limit) {
    return read_path(path, {{}, limit, &content});
}
InputRead read_whole_standard_input(std::vector<std::uint8_t>& content, std::uint64_t limit) {
    return read_standard({{}, limit, &content});
}

std::optional<std::int64_t> modification_time(const char* path) {
    const OwnedHandle file(open_path(path, 0, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
    if (!file.valid()) return std::nullopt;
    return handle_modification_time(file.get());
}
std::optional<std::int64_t> standard_input_modification_time() {
    return handle_modification_time(standard_input());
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
