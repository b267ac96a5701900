// Files read by any path, or standard input, for a front end that takes paths from its user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What reading one input gave: the start of it in the caller's buffer, and its length.
struct InputRead {
    int error = 0;             // the system's error number when the input could not be read
    bool not_regular = false;  // a path that opened but names a FIFO, device or socket
    // A regular file's length, from the file itself; for a pipe or a terminal, the bytes read,
    // which stop at the reading's limit.
    std::uint64_t length = 0;
    std::size_t kept = 0;  // how many of them are at the start of the buffer
    // When it was last written, in nanoseconds since 1970-01-01 00:00 UTC; 0 when unknown.
    std::int64_t modified_ns = 0;
    bool ok() const { return error == 0 && !not_regular; }
};

// Reads the regular file at path from its start: at most `limit` bytes (at least head.size()),
// the first head.size() of them into head, so that a huge file costs no more than that. A
// directory gives the error EISDIR; a FIFO is refused without waiting for a writer.
InputRead read_input_file(const char* path, std::span<std::uint8_t> head, std::uint64_t limit);
// The same for standard input from where it stands, which may be a pipe or a terminal as well as
// a file: endless input stops at the limit.
InputRead read_standard_input(std::span<std::uint8_t> head, std::uint64_t limit);
// The same, keeping every byte read: content holds the input afterwards (kept == length), or its
// first `limit` bytes when it is at least that long, so that endless input stops there too.
inline constexpr std::uint64_t NO_READ_LIMIT = UINT64_MAX;
InputRead read_whole_input_file(const char* path, std::vector<std::uint8_t>& content,
                                std::uint64_t limit = NO_READ_LIMIT);
InputRead read_whole_standard_input(std::vector<std::uint8_t>& content, std::uint64_t limit = NO_READ_LIMIT);

// When the file at path, or standard input, was last written (as InputRead::modified_ns);
// nothing when it cannot be looked at.
std::optional<std::int64_t> modification_time(const char* path);
std::optional<std::int64_t> standard_input_modification_time();

// Which regular file a path or a standard stream is, to tell when an output would land on an
// input; nothing for anything else (a terminal, a pipe, a path that does not exist).
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> file_identity(const char* path);
std::optional<FileIdentity> standard_input_identity();
std::optional<FileIdentity> standard_output_identity();

// The system's own text for an error number ("No such file or directory").
std::string system_error_text(int error);
