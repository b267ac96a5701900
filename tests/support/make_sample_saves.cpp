// Writes the project's sample saved games, the sample a turn later beside it (SAVE2.GAM):
//   make_sample_saves SAMPLE_DIR FULL_DIR
#include <filesystem>
#include <iostream>

#include "sample_saves.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_sample_saves SAMPLE_DIR FULL_DIR\n";
        return 2;
    }
    const std::filesystem::path sample_dir = argv[1];
    const std::filesystem::path full_dir = argv[2];
    std::filesystem::create_directories(sample_dir);
    std::filesystem::create_directories(full_dir);
    sample_game().write(sample_dir / "SAVE1.GAM");
    sample_game_next_turn().write(sample_dir / "SAVE2.GAM");
    full_game().write(full_dir / "SAVE1.GAM");
    return 0;
}
