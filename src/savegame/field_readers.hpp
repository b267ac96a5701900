// Positioned reads on the bytes of a saved-game file.
#pragma once

// Private to savegame, the loader's pieces: other modules load a game through loader.hpp.
#if !defined(QMARK_MODULE_SAVEGAME) && !defined(QMARK_TESTS)
#error "savegame/field_readers.hpp is private to its module"
#endif

#include <cstdint>
#include <span>

// The bytes of one saved-game file, at least SAVED_GAME_BYTES_READ of them: every byte a load
// reads is there (load_game_tables gives a file cut short the zero bytes it lacks).
struct SavedGameFile {
    std::span<const std::uint8_t> bytes;
};

// Each reads at an absolute offset, whatever was read before; multi-byte values are little-endian.
std::uint8_t read_byte_at(const SavedGameFile& file, std::uint32_t offset);
std::uint16_t read_word_at(const SavedGameFile& file, std::uint32_t offset);
std::uint32_t read_long_at(const SavedGameFile& file, std::uint32_t offset);
void read_block_at(const SavedGameFile& file, std::span<char> destination, std::uint32_t offset);
