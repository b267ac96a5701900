// The archive's files on Windows, by the wide API.
#include "platform/archive_files.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/windows/handles.hpp"
#include "platform/windows/wide_text.hpp"

namespace {
// FILETIME counts ticks of 100 ns from the start of 1601, and this is the distance to 1970 in
// those ticks: 11,644,473,600 seconds times 10,000,000. Both conversions below use it, one taking
// it away and the other adding it.
constexpr std::int64_t TICKS_FROM_1601_TO_1970 = 116'444'736'000'000'000;
constexpr std::int64_t NANOSECONDS_PER_TICK = 100;

std::int64_t nanoseconds_of(const FILETIME& time) {
    // The high half is widened to 64 bits before the shift; shifted as a 32-bit DWORD it would be
    // lost.
    const auto ticks =
        static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    return (ticks - TICKS_FROM_1601_TO_1970) * NANOSECONDS_PER_TICK;
}

FILETIME file_time_of(std::int64_t since_1970_ns) {
    // The division drops what is finer than a tick: 1,234 ns becomes 12 ticks, and nanoseconds_of
    // gives 1,200 back. A time compared with one read from disk can therefore differ by up to 99
    // ns.
    const auto ticks =
        static_cast<std::uint64_t>(since_1970_ns / NANOSECONDS_PER_TICK + TICKS_FROM_1601_TO_1970);
    return {static_cast<DWORD>(ticks & 0xFFFF'FFFF), static_cast<DWORD>(ticks >> 32)};
}

int last_error() { return static_cast<int>(::GetLastError()); }

// The path as the wide API takes it; nothing, with `error` set, when it is not UTF-8.
std::optional<std::wstring> wide_path_or_error(const char* path, int& error) {
    auto wide = wide_path(path);
    if (!wide) error = ERROR_NO_UNICODE_TRANSLATION;
    return wide;
}

// Asks about the name itself without opening it, so a link answers with its own attributes and not
// its target's. Nothing stands both for a path that is not UTF-8 and for a failed query.
std::optional<DWORD> attributes_of(const char* path) {
    const auto wide = wide_path(path);
    if (!wide) return std::nullopt;
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}
}  // namespace

namespace {
// A file's or a folder's state, when it is the kind asked for.
std::optional<FileState> state_of(const char* path, bool folder) {
    // Access 0 asks for the file's information only, so the open does not clash with a program
    // that has the file open. Windows opens a folder only with FILE_FLAG_BACKUP_SEMANTICS. Links
    // are followed here, as no flag asks for the link itself.
    const OwnedHandle file(open_path(path, 0, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || ::GetFileInformationByHandle(file.get(), &information) == 0 ||
        ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folder)
        return std::nullopt;
    // The volume's serial number and the file index together tell one file from another, whatever
    // path led to it.
    return FileState{information.dwVolumeSerialNumber,
                     (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow,
                     (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow,
                     nanoseconds_of(information.ftLastWriteTime)};
}
}  // namespace

const char* path_separators() { return "/\\"; }

std::optional<FileState> regular_file_state(const char* path) { return state_of(path, false); }

// A share mode without FILE_SHARE_WRITE: the open is refused while a writer has the file open,
// and no writer opens it while it is read. A rename over it stays allowed.
SaveRead read_save_whole(const char* path, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
                         bool follow_links) {
    SaveRead result;
    bytes.clear();
    const auto attributes = attributes_of(path);
    if (!attributes) {
        const DWORD error = ::GetLastError();
        result.error = static_cast<int>(error);
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            result.kind = SaveRead::Kind::missing;
        return result;
    }
    // Told before the open, since the attributes of the name still show the link.
    if (!follow_links && (*attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        result.kind = SaveRead::Kind::link;
        return result;
    }
    // The open below lacks the flag a folder needs and would fail, so a folder has to be
    // recognised here to be reported as not_regular and not as failed.
    if (!follow_links && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.kind = SaveRead::Kind::not_regular;
        return result;
    }
    // Without follow_links, a link put in place since the attributes were read is opened itself,
    // not its target, and the check on the handle below catches it.
    const OwnedHandle file(
        open_path(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING,
                  (follow_links ? 0 : FILE_FLAG_OPEN_REPARSE_POINT) | FILE_FLAG_SEQUENTIAL_SCAN));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        result.error = static_cast<int>(error);
        // A sharing or lock violation means another program holds the file in a way that conflicts
        // with this open. The name may also have vanished since its attributes were read, which
        // counts as missing.
        result.kind = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
                          ? SaveRead::Kind::being_written
                      : error == ERROR_FILE_NOT_FOUND ? SaveRead::Kind::missing
                                                      : SaveRead::Kind::failed;
        return result;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file.get(), &information) == 0) {
        result.error = last_error();
        return result;
    }
    // Taken from the open handle, so the state describes the very file whose bytes are read, even
    // if the name is given to another meanwhile.
    result.state = FileState{information.dwVolumeSerialNumber,
                             (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow,
                             (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow,
                             nanoseconds_of(information.ftLastWriteTime)};
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.kind = SaveRead::Kind::not_regular;
        return result;
    }
    if ((!follow_links && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) ||
        ::GetFileType(file.get()) != FILE_TYPE_DISK) {
        result.kind = SaveRead::Kind::being_written;
        return result;
    }
    // Checked before the buffer is sized, so limit also bounds the memory taken.
    if (result.state.size > limit) {
        result.kind = SaveRead::Kind::too_long;
        return result;
    }
    // The file as long as it said it was, and no longer: one byte more is asked for, to tell.
    bytes.resize(static_cast<std::size_t>(result.state.size));
    HANDLE handle = file.get();
    // False with no error means the length did not match: for a size of 10, fewer than 10 bytes
    // came or an eleventh did. No partial content is left in bytes.
    if (!read_exactly(handle_reader(handle), bytes, result.error)) {
        if (result.error == 0) result.kind = SaveRead::Kind::being_written;
        bytes.clear();
        return result;
    }
    result.kind = SaveRead::Kind::read;
    result.writers_excluded = true;
    return result;
}

bool remove_file(const char* path, int& error) {
    const auto wide = wide_path_or_error(path, error);
    if (!wide) return false;
    if (::DeleteFileW(wide->c_str()) != 0) return true;
    error = last_error();
    return false;
}
std::optional<FileState> folder_state(const char* path) { return state_of(path, true); }

bool is_folder(const char* path) {
    const auto attributes = attributes_of(path);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Lists files and subfolders alike, by name only. An empty folder gives an empty list, a failure
// gives nothing with error set.
std::optional<std::vector<std::string>> folder_names(const char* path, int& error) {
    const auto wide = wide_path_or_error((std::string(path) + "\\*").c_str(), error);
    if (!wide) return std::nullopt;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(wide->c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        error = last_error();
        return std::nullopt;
    }
    std::vector<std::string> names;
    // The first entry came with FindFirstFileW, so it is handled before the next is asked for.
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(utf8_text(name));
    } while (::FindNextFileW(search, &found) != 0);
    ::FindClose(search);
    return names;
}

bool make_folder(const char* path, int& error) {
    const auto wide = wide_path_or_error(path, error);
    if (!wide) return false;
    if (::CreateDirectoryW(wide->c_str(), nullptr) != 0) return true;
    error = last_error();
    // A folder already there counts as success, a file of that name does not. error is set in both
    // cases, so only the result tells them apart.
    return error == ERROR_ALREADY_EXISTS && is_folder(path);
}

// Writes a temporary file in the same folder, then renames it over the final name, so a reader
// finds the old content or the new and never a part. The unnamed argument has no effect here.
bool put_file_whole(const std::string& folder, const std::string& name, std::span<const std::uint8_t> bytes,
                    std::int64_t modified_ns, unsigned, int& error) {
    // A dot first, as on POSIX systems; a name of its own for each try.
    const std::string temporary = folder + "\\." + name + "." + std::to_string(::GetCurrentProcessId()) +
                                  "." + std::to_string(::GetTickCount64());
    const std::string path = folder + "\\" + name;
    const auto wide_temporary = wide_path_or_error(temporary.c_str(), error);
    const auto wide_final = wide_path_or_error(path.c_str(), error);
    if (!wide_temporary || !wide_final) return false;
    bool done = false;
    {
        // CREATE_NEW fails if the name is taken, and that return skips the deletion at the end, so
        // a file this call did not make is left alone. Share mode 0 keeps others out until the
        // handle closes, which the inner block makes happen before the rename.
        const OwnedHandle file(::CreateFileW(wide_temporary->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            error = last_error();
            return false;
        }
        done = true;
        while (done && !bytes.empty()) {
            DWORD written = 0;
            // At most 1 MiB goes into each call, so the length fits a DWORD: 2.5 MiB takes writes
            // of 1, 1 and 0.5 MiB.
            const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
            if (::WriteFile(file.get(), bytes.data(), piece, &written, nullptr) == 0) {
                error = last_error();
                done = false;
            }
            // Moves on by what was really written, which may be less than the piece. After a
            // failure done ends the loop.
            bytes = bytes.subspan(written);
        }
        const FILETIME written_at = file_time_of(modified_ns);
        // The time is set after the last write, which would otherwise change it again. The flush
        // puts the content on disk before the rename makes it visible.
        if (done && (::FlushFileBuffers(file.get()) == 0 ||
                     ::SetFileTime(file.get(), nullptr, nullptr, &written_at) == 0)) {
            error = last_error();
            done = false;
        }
    }
    if (done && ::MoveFileExW(wide_temporary->c_str(), wide_final->c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = last_error();
        done = false;
    }
    // error was stored at the failing step, so this deletion cannot overwrite the reason.
    if (!done) ::DeleteFileW(wide_temporary->c_str());
    return done;
}
