// Writes saved games whose maps are crowded, for the browser test: make_crowded_saves FOLDER COUNT
//
// Each game (crowded-N.gam) has every wizard and up to 100 cities and 1000 units, drawn from a
// generator seeded with N: cities near one another, units of several owners on one square,
// beside cities and at the edges of the planes, units on their way to where they stand.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "save_builder.hpp"

namespace {
// Squares run from 0 to 59 on both axes. The clamp in near and the edge column further down write
// 59 out, so they have to change together with this.
constexpr std::size_t MAP_SIZE = 60;
constexpr std::uint8_t GOING_TO = 3;

// One generator feeds every draw in turn, so a seed gives the same game on each run. Adding,
// dropping or moving a draw changes what is drawn after it.
SaveBuilder crowded_game(unsigned seed) {
    std::mt19937 random(seed);
    const auto below = [&](std::size_t bound) { return static_cast<std::uint8_t>(random() % bound); };
    SaveBuilder save;
    static const std::string WIZARD_NAMES[] = {"Veyra", "Orgrim Blackmaw", "Selwyn Ashgrove",
                                               "Kethra the Pale", "Tamsin"};
    for (std::uint8_t w = 0; w < 5; ++w)
        save.wizard(w, {.name = WIZARD_NAMES[w],
                        .banner_color = w,
                        .circle_x = below(MAP_SIZE),
                        .circle_y = below(MAP_SIZE),
                        .circle_plane = below(2)});
    // Cities and units gather around a few centres, as a game's do.
    const std::size_t centres = 3 + below(6);
    // Room for the largest number of centres: 3 plus a draw of 0 to 5 is at most 8.
    std::uint8_t cx[8], cy[8], cp[8];
    for (std::size_t c = 0; c < centres; ++c) {
        cx[c] = below(MAP_SIZE);
        cy[c] = below(MAP_SIZE);
        cp[c] = below(2);
    }
    // Picks a coordinate at most 10 away from the centre's. With a spread of 6 the draw is 0 to 12
    // and the offset -6 to 6; centre 2 with offset -5 gives -3, which the clamp turns to 0. The
    // sum is an int, so it can go below zero before it is clamped.
    const auto near = [&](std::uint8_t centre) {
        const int spread = 2 + below(9);
        const int offset = below(static_cast<std::size_t>(2 * spread + 1)) - spread;
        return static_cast<std::uint8_t>(std::clamp(centre + offset, 0, 59));
    };
    static const std::string CITY_NAMES[] = {"Ashfang Hold", "Old Karrow",  "Grimspire",   "Tarn Hollow",
                                             "Morrowgate",   "Silverbough", "Duskwater",   "Wren's Landing",
                                             "Cinderhollow", "Stonereach",  "Brindlemere", "Eastwick Ford"};
    // Static, so the strings stay in place after the builder is returned; the next game overwrites
    // those it uses. The size fits the largest count, 10 + 90.
    static std::string names[100];
    const std::size_t cities = 10 + below(91);
    for (std::size_t i = 0; i < cities; ++i) {
        const std::size_t c = below(centres);
        names[i] = CITY_NAMES[below(12)];
        save.city(i, {.name = names[i],
                      .race = below(14),
                      .x = near(cx[c]),
                      .y = near(cy[c]),
                      .plane = cp[c],
                      .owner = below(6),
                      .size = below(6),
                      .population = static_cast<std::uint8_t>(1 + below(25))});
    }
    const std::size_t units = 50 + below(951);
    for (std::size_t i = 0; i < units; ++i) {
        const std::size_t c = below(centres);
        const bool edge = below(20) == 0;
        const std::uint8_t x = edge ? static_cast<std::uint8_t>(below(2) * 59) : near(cx[c]);
        const std::uint8_t y = near(cy[c]);
        const bool stays = below(15) == 0;
        // A unit that stays is marked as going too, with its own square as the destination. For it
        // the second draw is skipped.
        const bool going = stays || below(10) == 0;
        // Drawn for units that are not going as well; those then get destination 0, 0 and status
        // 0.
        const std::uint8_t to_x = stays ? x : near(cx[c]), to_y = stays ? y : near(cy[c]);
        save.unit(i, {.x = x,
                      .y = y,
                      .plane = cp[c],
                      .owner = below(6),
                      .total_moves = 2,
                      .dest_x = going ? to_x : std::uint8_t{0},
                      .dest_y = going ? to_y : std::uint8_t{0},
                      .status = going ? GOING_TO : std::uint8_t{0},
                      .level = below(6),
                      .experience = static_cast<std::int16_t>(below(200))});
    }
    return save;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_crowded_saves FOLDER COUNT\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const unsigned count = static_cast<unsigned>(std::stoul(argv[2]));
    // The number is the seed, so a larger COUNT adds games and leaves the earlier ones as they
    // were.
    for (unsigned n = 0; n < count; ++n)
        crowded_game(n).write(folder / ("crowded-" + std::to_string(n) + ".gam"));
    return 0;
}
