// The words for a file too short to hold every field.
#include "savegame/file_length.hpp"

std::string short_file_text(std::uint64_t length) {
    return std::to_string(length) + " bytes, shorter than the " + std::to_string(SAVED_GAME_BYTES_READ) +
           " bytes that hold every field; the missing bytes read as 0";
}
