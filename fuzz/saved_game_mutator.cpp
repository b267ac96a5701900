// Mutations for the libFuzzer build that mostly keep every byte of a saved game at its place.
//
// The loader knows a field only by its offset, so inserting or erasing a byte shifts every record
// after it and turns a valid game into noise. Most mutations here therefore keep the length: they
// run libFuzzer's own mutators on a short window of the input and put the window back where it
// was, or they set one byte or word to a value at the edge of a table or a rule. The rest are
// libFuzzer's mutations of the whole input, which also make files of other lengths.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {
// Of every eight mutations, one changes the whole input, its length included, three set an edge
// value and four mutate a window.
constexpr unsigned MUTATION_KINDS = 8;
constexpr unsigned WHOLE_INPUT_KINDS = 1;
constexpr unsigned EDGE_VALUE_KINDS = 3;
// A few fields: a word, a name, a run of building or enchantment bytes.
constexpr std::size_t LONGEST_WINDOW = 40;

// Byte values on either side of a limit: the map's 60 squares, the 6 owners and hero slots, the
// 14 races and 26 population, the 35 hero types and 198 unit types, the 116 icons, the 138 items
// and 214 spells (and 215 spell codes), and the signed byte's edges.
constexpr auto EDGE_BYTES = std::to_array<std::uint8_t>(
    {0,  1,  2,   3,   4,   5,   6,   7,   9,   10,  13,  14,  25,  26,  34,  35,
     59, 60, 115, 116, 127, 128, 137, 138, 197, 198, 213, 214, 215, 216, 254, 255});
// Word values: empty and negative references, the ends of the item and unit tables, the signed edges.
constexpr auto EDGE_WORDS = std::to_array<std::uint16_t>(
    {0x0000, 0x0001, 0xFFFF, 0xFFFE, 137, 138, 999, 1000, 0x7FFF, 0x8000, 0x0100, 0x00FF});

template <typename Values>
auto pick(const Values& values, std::minstd_rand& random) {
    return values[random() % values.size()];
}

void set_edge_value(std::uint8_t* data, std::size_t size, std::minstd_rand& random) {
    const std::size_t at = random() % size;
    if (at + 1 < size && random() % 2 == 0) {
        const std::uint16_t word = pick(EDGE_WORDS, random);
        data[at] = static_cast<std::uint8_t>(word & 0xFF);
        data[at + 1] = static_cast<std::uint8_t>(word >> 8);
    } else {
        data[at] = pick(EDGE_BYTES, random);
    }
}
}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    const auto kind = random() % MUTATION_KINDS;
    if (size == 0 || kind < WHOLE_INPUT_KINDS) return LLVMFuzzerMutate(data, size, max_size);
    if (kind < WHOLE_INPUT_KINDS + EDGE_VALUE_KINDS) {
        set_edge_value(data, size, random);
        return size;
    }

    const std::size_t start = random() % size;
    const std::size_t length = std::min(size - start, 1 + random() % LONGEST_WINDOW);
    std::array<std::uint8_t, LONGEST_WINDOW> window{};
    std::copy_n(data + start, length, window.begin());
    // The window may come back shorter; the bytes after its new end keep their old values.
    const std::size_t mutated = LLVMFuzzerMutate(window.data(), length, length);
    std::copy_n(window.begin(), mutated, data + start);
    return size;
}
