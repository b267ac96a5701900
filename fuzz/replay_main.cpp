// Runs the fuzz target on each file named, and on each file inside each folder named, without libFuzzer.
//
// This is how saved inputs stay regression tests: a build with any compiler replays them all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
namespace fs = std::filesystem;

bool replay(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << path << '\n';
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    // data() of an empty vector may be null; libFuzzer hands over a valid pointer even then.
    const std::uint8_t empty = 0;
    LLVMFuzzerTestOneInput(input.empty() ? &empty : input.data(), input.size());
    return true;
}

// The files of a folder in name order, so that a run is the same on every machine.
std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FILE_OR_FOLDER...\n";
        return 2;
    }
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path named = argv[i];
        std::error_code error;
        const std::vector<fs::path> inputs =
            fs::is_directory(named, error) ? files_in(named) : std::vector{named};
        for (const fs::path& input : inputs) {
            if (!replay(input)) return 1;
            ++replayed;
        }
    }
    std::cout << "replayed " << replayed << " inputs\n";
    // Nothing replayed means nothing tested: a folder that went missing must not pass.
    return replayed == 0 ? 1 : 0;
}
