// The files of a dump, by name in the current directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Reads a regular file from its start, at most destination.size() bytes, into destination.
// Answers how many bytes it read; nothing when the file does not open, is not a regular file (a
// directory, FIFO or device), or a read fails before the file's end.
std::optional<std::size_t> read_regular_file(const char* name, std::span<std::uint8_t> destination);

// A report being written: a new file in the current directory, readable and writable by its
// owner only, that takes the place of the report's name once it is complete. Until then an
// earlier report of that name stays as it was, and a run ended by a signal leaves no new file.
struct ReplacementFile {
    int descriptor = -1;
    const char* name = nullptr;         // the report's name
    std::array<char, 256> temporary{};  // the new file's own name until it is renamed, beside it
};

// Nothing when `name` may not be replaced (a directory, a FIFO, device or socket, a regular file
// the user may not write) or no new file can be made. A symbolic or hard link named `name` is
// replaced, never followed.
std::optional<ReplacementFile> create_replacement(const char* name);
// Writes all of bytes; false when any of them could not be written.
bool write_to(ReplacementFile& file, std::string_view bytes);
// Closes the new file and renames it over the report's name; false when either fails, and the
// new file is then removed.
bool put_in_place(ReplacementFile& file);
// Closes and removes the new file.
void discard(ReplacementFile& file);

// A limit on file sizes then makes a write fail instead of ending the program.
void ignore_file_size_signal();
