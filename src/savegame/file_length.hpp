// Whether a file is long enough to hold every field a load reads, and the words that say so
// when it is not, shared by every command and output that tells of it.
#pragma once

#include <cstdint>
#include <string>

#include "savegame/saved_game_layout.hpp"

inline bool is_short_file(std::uint64_t length) { return length < SAVED_GAME_BYTES_READ; }

// "1000 bytes, shorter than the 78892 bytes that hold every field; the missing bytes read as 0".
std::string short_file_text(std::uint64_t length);
