// The files of an archive of copies: what a file is now, folders and their names, and a copy put
// in place whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What tells one version of a file from another without reading it.
struct FileState {
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t size;
    std::int64_t modified_ns;  // nanoseconds since 1970-01-01 00:00 UTC
    friend bool operator==(const FileState&, const FileState&) = default;
};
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
// first, flushed to the disk, given the modification time modified_ns, then renamed to name.
// False with the error number when any step fails; the new file is then removed.
bool put_file_whole(const std::string& folder, const std::string& name, std::span<const std::uint8_t> bytes,
                    std::int64_t modified_ns, int& error);
