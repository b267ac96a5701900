// Reading the saved games a command is given, by path or from standard input, and loading them.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/saved_game_input.hpp is private to its module"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"
#include "savegame/saved_game_layout.hpp"

// The path that stands for standard input.
inline constexpr std::string_view STANDARD_INPUT_PATH = "-";

// One saved game as a command sees it: where it came from, its length and its loaded tables.
struct SavedGame {
    std::string path;  // as the user gave it; STANDARD_INPUT_PATH for standard input
    // Every byte of a regular file, read or not; of a pipe, the bytes read, which stop one past
    // a saved game's length, enough to tell that it is longer.
    std::uint64_t length = 0;
    std::size_t kept = 0;          // how many of its first bytes are in head
    std::int64_t modified_ns = 0;  // when it was last written (InputRead::modified_ns)
    std::array<std::uint8_t, SAVED_GAME_BYTES_READ> head;  // all the loader ever looks at
    GameTables tables;

    std::span<const std::uint8_t> bytes() const { return {head.data(), kept}; }
    // A file longer than a saved game: its tables are read as any other's, the rest never.
    bool longer_than_a_saved_game() const { return length > SAVED_GAME_BYTES; }
};

// Reads the saved game at path into game and loads its tables. No more than a saved game and a
// byte is read, however long the file or endless the pipe. When it cannot be read, says so on
// standard error ("quillmark: PATH: CAUSE") and answers false.
bool read_saved_game(const std::string& path, SavedGame& game);
// The same, with the cause left in `failure` rather than said.
bool read_saved_game(const std::string& path, SavedGame& game, std::string& failure);

// The same, keeping every byte of the file in `content` (for a digest of it); a file of more than
// a few megabytes, far longer than any saved game, is refused rather than kept.
bool read_whole_saved_game(const std::string& path, SavedGame& game, std::vector<std::uint8_t>& content,
                           std::string& failure);

// Says on standard error, as `check` says it ("quillmark: PATH: 1000 bytes, shorter than ..."),
// when the game's file is not a saved game's length: too short to hold every field, so that what
// is shown is partly made up, or longer than a saved game, whose rest is not read.
void warn_of_file_length(const SavedGame& game);
