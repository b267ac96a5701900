// Writes the key decoder's seed corpus into the folder named: the keys that once chose the
// wrong game, and the other ways a key can begin with ESC. Usage: make_key_seeds FOLDER
//
// Each seed is an input of the key decoder's fuzz target: three bytes that place a sequence and
// a pause and pick the sequence, the sequence's own bytes, then the keyboard's bytes, in which
// 0xFF is a pause.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

namespace {
struct Seed {
    std::string_view name;
    std::string_view bytes;
};

using namespace std::string_view_literals;

// The third byte picks the sequence: 4 × n a control sequence with n parameter bytes (n up to
// 7), 0x01 the short form, 0x02 an Alt chord, 0x03 a lone Escape.
constexpr Seed SEEDS[] = {
    {"escape-then-delete",
     "\x01\x02\x08"
     "15~"
     "\x1b\x1b[3~4"sv},
    {"escape-then-f5",
     "\x02\x05\x01"
     "P"
     "\x1b\x1b[15~2"sv},
    {"f5-with-a-pause-inside",
     "\x01\x03\x02"
     "5"
     "\x1b[1\xff"
     "5~2"sv},
    {"sequence-byte-by-byte",
     "\x03\x04\x03"
     "\x1b[\xff"
     "1\xff"
     "5\xff~\xff"
     "2"sv},
    {"short-form-with-a-pause",
     "\x00\x02\x04"
     "3~"
     "\x1bO\xff"
     "5\xff"
     "3"sv},
    {"alt-chord",
     "\x01\x01\x0c"
     "1;5A"
     "\x1b"
     "52"sv},
    {"lone-escape",
     "\x01\x02\x02"
     "["
     "\x1b\xff"
     "4"sv},
    {"cut-short",
     "\x02\x06\x1c"
     "?1049;2h"
     "\x1b[\x1b[3~\x1bO\x1b[A4"sv},
    {"other-keys",
     "\x04\x01\x00"
     "~"
     "x\r:\xff\xff"
     "0"sv},
    {"end-inside-a-key",
     "\x00\x00\x00"
     "@"
     "7\x1b[1;"sv},
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_key_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const Seed& seed : SEEDS) {
        std::ofstream out(folder / seed.name, std::ios::binary);
        out.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
        if (!out) {
            std::cerr << "make_key_seeds: cannot write " << (folder / seed.name) << '\n';
            return 1;
        }
    }
    return 0;
}
