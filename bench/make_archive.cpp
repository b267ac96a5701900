// Writes an archive of saved games for the benchmarks of runs over many files:
//
//   make_archive FOLDER COUNT
//
// writes FOLDER/save00000.GAM and on, COUNT of them, the saves of ArchiveSaves in their order.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "archive_saves.hpp"

int main(int argc, char** argv) {
    std::size_t count = 0;
    const std::string_view count_text = argc == 3 ? argv[2] : "";
    const auto [end, error] =
        std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
    if (argc != 3 || error != std::errc() || end != count_text.data() + count_text.size()) {
        std::cerr << "usage: make_archive FOLDER COUNT\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    ArchiveSaves archive;
    for (std::size_t n = 0; n < count; ++n) {
        std::string number = std::to_string(n);
        number.insert(0, 5 - std::min<std::size_t>(5, number.size()), '0');
        archive.next_save().write(folder / ("save" + number + ".GAM"));
    }
    return 0;
}
