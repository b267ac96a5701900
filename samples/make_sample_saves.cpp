// Writes the project's sample saved games, the sample a turn later beside it (SAVE2.GAM):
//   make_sample_saves SAMPLE_DIR FULL_DIR
// or a campaign of N turns of the sample game, TURN001.GAM and on, each written an hour after the
// one before it from 2026-12-01 00:00 UTC (the files' modification times):
//   make_sample_saves --campaign N DIR
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "sample_saves.hpp"

namespace {
constexpr std::string_view USAGE =
    "usage: make_sample_saves SAMPLE_DIR FULL_DIR\n"
    "       make_sample_saves --campaign N DIR\n";

int write_campaign(std::string_view turns_text, const std::filesystem::path& dir) {
    std::size_t turns = 0;
    const auto [end, error] =
        std::from_chars(turns_text.data(), turns_text.data() + turns_text.size(), turns);
    if (error != std::errc() || end != turns_text.data() + turns_text.size() || turns == 0) {
        std::cerr << USAGE;
        return 2;
    }
    using namespace std::chrono;
    const sys_seconds first_turn = sys_days(year(2026) / December / 1);
    std::filesystem::create_directories(dir);
    for (std::size_t turn = 0; turn < turns; ++turn) {
        std::array<char, 32> name;
        std::snprintf(name.data(), name.size(), "TURN%03zu.GAM", turn + 1);
        const std::filesystem::path path = dir / name.data();
        sample_campaign_turn(turn).write(path);
        std::filesystem::last_write_time(path, file_clock::from_sys(first_turn + hours(turn)));
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--campaign") return write_campaign(argv[2], argv[3]);
    if (argc != 3) {
        std::cerr << USAGE;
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
