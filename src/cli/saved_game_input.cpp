// Reading saved games by path or from standard input, and loading them.
#include "cli/saved_game_input.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "cli/exit_status.hpp"
#include "platform/input_files.hpp"
#include "savegame/file_length.hpp"
#include "savegame/loader.hpp"

namespace {
constexpr std::string_view NOT_A_REGULAR_FILE = "not a regular file";
// A byte past a saved game's end is enough to know that a file is longer than one.
constexpr std::uint64_t READ_LIMIT = SAVED_GAME_BYTES + 1;
// A command that keeps a file's every byte (to know it by its digest) keeps up to many saved
// games' worth, so that no input, endless or huge, takes more memory than that; one byte more
// tells that a file is longer.
constexpr std::uint64_t WHOLE_FILE_LIMIT = 4 * 1024 * 1024;
}  // namespace

bool read_saved_game(const std::string& path, SavedGame& game) {
    std::string failure;
    if (read_saved_game(path, game, failure)) return true;
    say_error(path, failure);
    return false;
}

bool read_saved_game(const std::string& path, SavedGame& game, std::string& failure) {
    const InputRead read = path == STANDARD_INPUT_PATH ? read_standard_input(game.head, READ_LIMIT)
                                                       : read_input_file(path.c_str(), game.head, READ_LIMIT);
    if (!read.ok()) {
        failure = read.not_regular ? std::string(NOT_A_REGULAR_FILE) : system_error_text(read.error);
        return false;
    }
    game.path = path;
    game.length = read.length;
    game.kept = read.kept;
    game.modified_ns = read.modified_ns;
    load_game_tables(game.bytes(), game.tables);
    return true;
}

bool read_whole_saved_game(const std::string& path, SavedGame& game, std::vector<std::uint8_t>& content,
                           std::string& failure) {
    const InputRead read = path == STANDARD_INPUT_PATH
                               ? read_whole_standard_input(content, WHOLE_FILE_LIMIT + 1)
                               : read_whole_input_file(path.c_str(), content, WHOLE_FILE_LIMIT + 1);
    if (!read.ok()) {
        failure = read.not_regular ? std::string(NOT_A_REGULAR_FILE) : system_error_text(read.error);
        return false;
    }
    if (content.size() > WHOLE_FILE_LIMIT) {
        failure =
            "longer than " + std::to_string(WHOLE_FILE_LIMIT) + " bytes, too long to keep as a saved game";
        content.clear();
        return false;
    }
    game.path = path;
    game.length = read.length;
    game.kept = std::min(content.size(), game.head.size());
    game.modified_ns = read.modified_ns;
    std::copy_n(content.begin(), game.kept, game.head.begin());
    load_game_tables(game.bytes(), game.tables);
    return true;
}

void warn_of_file_length(const SavedGame& game) {
    if (const std::string words = file_length_text(game.length); !words.empty()) say_error(game.path, words);
}
