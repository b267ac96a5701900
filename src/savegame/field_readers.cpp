// Positioned reads on the bytes of a saved-game file.
#include "savegame/field_readers.hpp"

#include <cstring>

// Each read takes an absolute offset and keeps no position. The offset and all the bytes read from
// it must lie inside file.bytes.
std::uint8_t read_byte_at(const SavedGameFile& file, std::uint32_t offset) { return file.bytes[offset]; }

std::uint16_t read_word_at(const SavedGameFile& file, std::uint32_t offset) {
    // The low byte comes first: bytes 0x34 0x12 give 0x12 << 8 | 0x34 = 0x1234.
    return static_cast<std::uint16_t>(file.bytes[offset] | file.bytes[offset + 1] << 8);
}

std::uint32_t read_long_at(const SavedGameFile& file, std::uint32_t offset) {
    const std::uint32_t low = read_word_at(file, offset);
    const std::uint32_t high = read_word_at(file, offset + 2);
    return low | high << 16;
}

void read_block_at(const SavedGameFile& file, std::span<char> destination, std::uint32_t offset) {
    std::memcpy(destination.data(), file.bytes.data() + offset, destination.size());
}
