// The words for a file too short to hold every field, or longer than a saved game.
#include "savegame/file_length.hpp"

std::string short_file_text(std::uint64_t length) {
    return std::to_string(length) + " bytes, shorter than the " + std::to_string(SAVED_GAME_BYTES_READ) +
           " bytes that hold every field; the missing bytes read as 0";
}

std::string long_file_text() {
    return "longer than the " + std::to_string(SAVED_GAME_BYTES) +
           " bytes of a saved game; its tables are read from them and the rest is not read";
}

std::string file_length_text(std::uint64_t length) {
    if (is_short_file(length)) return short_file_text(length);
    if (is_long_file(length)) return long_file_text();
    return {};
}
