// The files of an archive of copies: what a file is now, folders and their names, and a copy put
// in place whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The bytes that part the folders of a path on this system: '/', and on Windows '\\' as well.
const char* path_separators();

// What tells one version of a file from another without reading it.
struct FileState {
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t size;
    std::int64_t modified_ns;  // nanoseconds since 1970-01-01 00:00 UTC
    friend bool operator==(const FileState&, const FileState&) = default;
};
// A saved game read to be kept or shown: only the folder's own regular file, never one reached
// through a symbolic link, read whole while no one writes it.
struct SaveRead {
    enum class Kind {
        read,           // bytes hold the file
        missing,        // there is no such file
        link,           // a symbolic link (on Windows, any reparse point), not followed
        not_regular,    // a folder, a FIFO, a device or a socket, not opened
        too_long,       // longer than the limit, by its length, and not read
        being_written,  // open for writing, or changed while it was read: try again later
        failed,         // could not be read: error
    };
    Kind kind = Kind::failed;
    int error = 0;
    FileState state{};
    unsigned mode = 0;  // its permission bits (0 on Windows, where a copy takes its folder's rights)
    // Whether the system itself said that no one had the file open for writing while it was read
    // (a read lease on Linux, a share mode that excludes writers on Windows); false where it could
    // not tell, when only a time without change can.
    bool writers_excluded = false;
};
// Reads the file at path into bytes in one read sized from its length, twice, and answers `read`
// only when both read the same and nothing else changed it meanwhile. With follow_links, a
// symbolic link is read as the file it leads to, whose mode is then given.
SaveRead read_save_whole(const char* path, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
                         bool follow_links = false);

// Nothing when path names no regular file.
std::optional<FileState> regular_file_state(const char* path);
bool is_folder(const char* path);
// A folder's device and number (its size and time as stat gives them); nothing for anything else.
std::optional<FileState> folder_state(const char* path);

// The names in a folder but "." and ".."; nothing, with the error number, when it cannot be read.
std::optional<std::vector<std::string>> folder_names(const char* path, int& error);
// Makes the folder unless it is there; false with the error number when it cannot.
bool make_folder(const char* path, int& error);

// Writes bytes as the file `name` in `folder`, whole or not at all: into a new file beside it
// first, flushed to the disk, given the modification time modified_ns and the permission bits of
// `mode` that the umask allows, then renamed to name. False with the error number when any step
// fails; the new file is then removed.
bool put_file_whole(const std::string& folder, const std::string& name, std::span<const std::uint8_t> bytes,
                    std::int64_t modified_ns, unsigned mode, int& error);
// Removes a file; false with the error number when it cannot.
bool remove_file(const char* path, int& error);
