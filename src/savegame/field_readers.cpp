// Positioned reads on the bytes of a saved-game file; a byte past the end reads as 0.
#include "savegame/field_readers.hpp"

std::uint8_t read_byte_at(const SavedGameFile& file, std::uint32_t offset) {
    return offset < file.bytes.size() ? file.bytes[offset] : std::uint8_t{0};
}

std::uint16_t read_word_at(const SavedGameFile& file, std::uint32_t offset) {
    const auto low = read_byte_at(file, offset);
    const auto high = read_byte_at(file, offset + 1);
    return static_cast<std::uint16_t>(low | high << 8);
}

std::uint32_t read_long_at(const SavedGameFile& file, std::uint32_t offset) {
    const std::uint32_t low = read_word_at(file, offset);
    const std::uint32_t high = read_word_at(file, offset + 2);
    return low | high << 16;
}

void read_block_at(const SavedGameFile& file, std::span<char> destination, std::uint32_t offset) {
    std::uint32_t at = offset;
    for (char& byte : destination) byte = static_cast<char>(read_byte_at(file, at++));
}
