// Writes the fuzzer's seed corpus: make_seed_corpus FOLDER
//
// Each seed is a saved game from the builder that takes the loader or a section somewhere a
// random file seldom goes: full tables, references outside their tables, names with no zero
// byte, extreme numbers, and files cut at or inside the tables.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sample_saves.hpp"
#include "save_builder.hpp"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t WIZARDS = 5;
constexpr std::size_t HERO_SLOTS = 6;
constexpr std::size_t ITEMS = 138;
constexpr std::size_t CITIES = 100;
constexpr std::size_t UNITS = 1000;
constexpr std::size_t OWNERS = 6;
constexpr std::size_t HERO_TYPES = 35;  // unit types 0..34
constexpr std::size_t MAP_SIZE = 60;

// The wizard record size and the place of the fields that the seeds below overwrite byte by byte.
constexpr std::uint32_t WIZARD_RECORD = 1224;
constexpr std::uint32_t WIZARD_NAME_AT = 1;
constexpr std::size_t WIZARD_NAME_WIDTH = 20;
constexpr std::uint32_t HERO_NAME_AT = 2;
constexpr std::size_t HERO_NAME_WIDTH = 14;
constexpr std::size_t ITEM_NAME_WIDTH = 30;  // the 31st byte of the field is the icon
constexpr std::size_t CITY_NAME_WIDTH = 14;
constexpr std::uint32_t SKILL_POINTS_AT = 606;
constexpr std::uint32_t EXPERIENCE_AT = 18;

template <typename T>
constexpr T as(std::size_t value) {
    return static_cast<T>(value);
}

// A name of exactly `width` bytes with no zero among them: line feeds, high bytes and letters.
std::string zero_free_name(std::size_t number, std::size_t width) {
    static constexpr std::string_view ODD_BYTES = "\n\xFF\x01\x7F\r\t%s\x80";
    std::string name;
    for (std::size_t i = 0; name.size() < width; ++i)
        name += i % 3 == 0 ? ODD_BYTES[(number + i) % ODD_BYTES.size()] : char('A' + (number + i) % 26);
    return name;
}

// Every unit a hero of some owner, rebels included; every third names its hero entry back.
SaveBuilder every_unit_a_hero() {
    SaveBuilder save = full_game();
    for (std::size_t u = 0; u < UNITS; ++u) {
        const std::size_t owner = u % OWNERS;
        const std::size_t slot = (u / OWNERS) % HERO_SLOTS;
        save.unit(u, {.x = as<std::uint8_t>(u % MAP_SIZE),
                      .y = as<std::uint8_t>(u % 7),
                      .plane = as<std::uint8_t>(u % 2),
                      .owner = as<std::uint8_t>(owner),
                      .type = as<std::uint8_t>(u % HERO_TYPES),
                      .hero_slot = as<std::int8_t>(slot),
                      .level = as<std::uint8_t>(u % 12),
                      .experience = as<std::int16_t>(u),
                      .flags = as<std::uint8_t>(u)});
        if (owner < WIZARDS && u % 3 == 0)
            save.hero(owner, slot, {.unit_index = as<std::int16_t>(u), .name = "Named Back"});
    }
    return save;
}

// Every reference between tables, and every code, outside the range it should keep to, on
// records that stay valid so that the sections follow them.
SaveBuilder references_out_of_range() {
    SaveBuilder save = full_game();
    constexpr std::array<std::int16_t, 6> BAD_UNITS = {1000, 1001, 32767, -2, -32768, 999};
    constexpr std::array<std::int16_t, 6> BAD_ITEMS = {138, 139, 32767, -2, -32768, 137};
    for (std::size_t w = 0; w < WIZARDS; ++w) {
        WizardFields wizard{.portrait = 255,
                            .name = "Far Reach",
                            .banner_color = 255,
                            .personality = 255,
                            .objective = 255,
                            .spellbooks = {0xFFFF, 0x1FF, 0, 0, 0},
                            .items_owned = {BAD_ITEMS[w], BAD_ITEMS[w + 1], -1, 32767},
                            .researching = as<std::uint8_t>(214 + w * 10),
                            .spell_states = filled<214>(255)};
        save.wizard(w, wizard);
        for (std::size_t slot = 0; slot < HERO_SLOTS; ++slot)
            save.hero(w, slot,
                      {.unit_index = BAD_UNITS[slot],
                       .name = "Lost",
                       .item_index = {BAD_ITEMS[slot], BAD_ITEMS[(slot + 1) % 6], -1},
                       .slot_type = {255, 7, 0}});
    }
    for (std::size_t i = 0; i < ITEMS; ++i)
        save.item(i, {.name = "Odd",
                      .icon = 115,
                      .slot_type = 6,
                      .item_type = 9,
                      .spell = as<std::uint8_t>(215 + i % 41),
                      .charges = 255,
                      .powers = filled<4>(0xFF)});
    for (std::size_t c = 0; c < CITIES; ++c) {
        CityFields city{.name = "Edge",
                        .race = 13,
                        .x = 59,
                        .y = 59,
                        .plane = 1,
                        .owner = as<std::uint8_t>(c % OWNERS),
                        .size = 5,
                        .population = 25,
                        .farmers = 255,
                        .buildings = filled<33>(3),
                        .enchantments = filled<25>(as<std::uint8_t>(7 + c % 249)),
                        .nightshade = 255};
        save.city(c, city);
    }
    for (std::size_t u = 0; u < UNITS; ++u)
        save.unit(u, {.x = 59,
                      .y = 59,
                      .plane = 1,
                      .owner = 5,
                      .total_moves = 255,
                      .type = 197,
                      .moves_left = 255,
                      .status = as<std::uint8_t>(u % 2 == 0 ? 3 : 255),
                      .level = 255,
                      .damage = 254,
                      .flags = 0xFF});
    // A rebel hero: its hero entry would be 5 x 6 + 5, past the hero table.
    save.unit(0, {.owner = 5, .type = 0, .hero_slot = 5});
    return save;
}

// Every city valid, with every enchantment cast by every caster byte from 1 to 255.
SaveBuilder every_city_every_enchantment() {
    SaveBuilder save = full_game();
    for (std::size_t c = 0; c < CITIES; ++c) {
        CityFields city{.name = "Enchanted",
                        .owner = as<std::uint8_t>(c % OWNERS),
                        .size = 1,
                        .population = 1,
                        .nightshade = 1};
        for (std::size_t e = 0; e < city.enchantments.size(); ++e)
            city.enchantments[e] = as<std::uint8_t>(1 + (c * city.enchantments.size() + e) % 255);
        save.city(c, city);
    }
    return save;
}

// Every name field of every table filled to its width with no zero byte.
SaveBuilder names_without_zero() {
    SaveBuilder save = full_game();
    for (std::size_t w = 0; w < WIZARDS; ++w) {
        const std::uint32_t wizard = SaveBuilder::wizard_offset(w);
        save.bytes_at(wizard + WIZARD_NAME_AT, zero_free_name(w, WIZARD_NAME_WIDTH));
        for (std::size_t slot = 0; slot < HERO_SLOTS; ++slot)
            save.bytes_at(SaveBuilder::hero_offset(w, slot) + HERO_NAME_AT,
                          zero_free_name(slot, HERO_NAME_WIDTH));
    }
    for (std::size_t i = 0; i < ITEMS; ++i)
        save.bytes_at(SaveBuilder::item_offset(i), zero_free_name(i, ITEM_NAME_WIDTH));
    for (std::size_t c = 0; c < CITIES; ++c)
        save.bytes_at(SaveBuilder::city_offset(c), zero_free_name(c, CITY_NAME_WIDTH));
    return save;
}

// Numbers at the ends of their ranges: the casting skill's root and the 16-bit number text.
SaveBuilder extreme_numbers() {
    SaveBuilder save = full_game();
    constexpr std::array<std::int32_t, 5> SKILL_POINTS = {std::numeric_limits<std::int32_t>::max(),
                                                          std::numeric_limits<std::int32_t>::min(), -1, 0,
                                                          46340 * 46340};
    for (std::size_t w = 0; w < WIZARDS; ++w) {
        std::array<std::uint8_t, 4> points{};
        const auto bits = static_cast<std::uint32_t>(SKILL_POINTS[w]);
        for (std::size_t b = 0; b < points.size(); ++b) points[b] = as<std::uint8_t>(bits >> (8 * b) & 0xFF);
        save.bytes_at(SaveBuilder::wizard_offset(w) + SKILL_POINTS_AT,
                      {reinterpret_cast<const char*>(points.data()), 4});
    }
    for (std::size_t u = 0; u < UNITS; ++u) {
        const std::uint32_t experience = SaveBuilder::unit_offset(u) + EXPERIENCE_AT;
        save.byte_at(experience, 0xFF).byte_at(experience + 1, 0x7F);  // 32767, the largest valid
    }
    return save;
}

SaveBuilder all_bytes(std::uint8_t value) {
    SaveBuilder save = SaveBuilder::zeros();
    for (std::uint32_t at = 0; at < SaveBuilder::file_size; ++at) save.byte_at(at, value);
    return save;
}

// Cuts at every table boundary and inside records: before a name ends, between the two bytes of a
// word, inside a hero block, in the records above 16-bit offsets, and just before the last byte read.
std::vector<std::pair<std::string, std::size_t>> cut_lengths() {
    std::vector<std::pair<std::string, std::size_t>> cuts = {
        {"cut_empty", 0},
        {"cut_one_byte", 1},
        {"cut_before_wizards", SaveBuilder::wizard_offset(0)},
        {"cut_in_wizard_name", SaveBuilder::wizard_offset(0) + 5},
        {"cut_in_hero_block", SaveBuilder::hero_offset(2, 3) + 9},
        {"cut_in_skill_points", SaveBuilder::wizard_offset(4) + SKILL_POINTS_AT + 2},
        {"cut_after_wizards", SaveBuilder::wizard_offset(WIZARDS)},
        {"cut_before_items", SaveBuilder::item_offset(0)},
        {"cut_in_item_name", SaveBuilder::item_offset(84) + 17},
        {"cut_before_icon", SaveBuilder::item_offset(137) + 30},
        {"cut_before_cities", SaveBuilder::city_offset(0)},
        {"cut_in_city_buildings", SaveBuilder::city_offset(50) + 40},
        {"cut_before_units", SaveBuilder::unit_offset(0)},
        {"cut_after_cities", SaveBuilder::city_offset(CITIES)},
        {"cut_in_unit_583", SaveBuilder::unit_offset(583) + 10},
        {"cut_in_last_experience", SaveBuilder::unit_offset(UNITS - 1) + EXPERIENCE_AT + 1},
        {"cut_before_last_flags", SaveBuilder::unit_offset(UNITS - 1) + 27},
        {"cut_after_last_flags", SaveBuilder::unit_offset(UNITS - 1) + 28},
    };
    for (std::size_t w = 1; w < WIZARDS; ++w)
        cuts.emplace_back("cut_before_wizard_" + std::to_string(w), SaveBuilder::wizard_offset(w));
    return cuts;
}

void write_seed(const fs::path& folder, const std::string& name, const Bytes& bytes, std::size_t length) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(std::min(length, bytes.size())));
    if (!out) throw std::runtime_error("cannot write seed " + (folder / name).string());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seed_corpus FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);

    const std::vector<std::pair<std::string, std::function<SaveBuilder()>>> games = {
        {"sample", sample_game},
        {"full", full_game},
        {"nothing_in_use", [] { return SaveBuilder(); }},
        {"all_zero", [] { return all_bytes(0x00); }},
        {"all_ff", [] { return all_bytes(0xFF); }},
        {"every_unit_a_hero", every_unit_a_hero},
        {"references_out_of_range", references_out_of_range},
        {"every_city_every_enchantment", every_city_every_enchantment},
        {"names_without_zero", names_without_zero},
        {"extreme_numbers", extreme_numbers},
    };
    for (const auto& [name, make] : games) {
        const Bytes bytes = make().bytes();
        write_seed(folder, name, bytes, bytes.size());
    }

    const Bytes full = full_game().bytes();
    for (const auto& [name, length] : cut_lengths()) write_seed(folder, name, full, length);

    // Longer than the tables: what follows them is never read.
    Bytes longer = full;
    longer.resize(full.size() + WIZARD_RECORD, 0xFF);
    write_seed(folder, "longer_than_tables", longer, longer.size());
    return 0;
}
