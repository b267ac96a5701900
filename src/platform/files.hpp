// The files of a dump, by name in the current directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// A regular file that opens for reading (a directory, FIFO or device does not count).
bool is_readable_file(const char* name);

// Reads the start of a file, at most destination.size() bytes, into destination. Answers how
// many bytes it read, or nothing when the file does not open.
std::optional<std::size_t> read_file_start(const char* name, std::span<std::uint8_t> destination);

// Creates the file, or empties an existing one, readable and writable by its owner only.
bool create_empty_file(const char* name);
// Makes the file readable and writable by its owner only; the outcome is not looked at.
void make_owner_read_write(const char* name);

// A file open for appending: every write lands at its end, byte for byte.
struct AppendFile {
    int descriptor;
};
std::optional<AppendFile> open_for_append(const char* name);
// Writes all of bytes; false when any of them could not be written.
bool write_to(AppendFile& file, std::string_view bytes);
// False when the close reports a failure (a write that did not reach the file).
bool close_file(AppendFile& file);
