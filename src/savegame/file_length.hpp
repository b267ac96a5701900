// Whether a file is a saved game's length: long enough to hold every field a load reads, and no
// longer than a saved game; and the words that say so when it is not, shared by every command
// and output that tells of it.
#pragma once

#include <cstdint>
#include <string>

#include "savegame/saved_game_layout.hpp"

inline bool is_short_file(std::uint64_t length) { return length < SAVED_GAME_BYTES_READ; }

inline bool is_long_file(std::uint64_t length) { return length > SAVED_GAME_BYTES; }

// "1000 bytes, shorter than the 78892 bytes that hold every field; the missing bytes read as 0".
std::string short_file_text(std::uint64_t length);
// "longer than the 78896 bytes of a saved game; its tables are read from them and the rest is not
// read".
std::string long_file_text();
// What is said of a file of `length` bytes: the words for a short or a long file; "" for a file
// of a saved game's length.
std::string file_length_text(std::uint64_t length);
