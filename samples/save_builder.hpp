// Writes saved-game files from named field values, for the tests and the sample saves.
//
// The offsets here are written from the file's layout on their own, not taken from the loader,
// so that an offset slip on either side shows up as a failing test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

template <std::size_t N>
constexpr std::array<std::uint8_t, N> filled(std::uint8_t value) {
    std::array<std::uint8_t, N> bytes{};
    bytes.fill(value);
    return bytes;
}

struct WizardFields {
    std::uint8_t portrait = 0;
    std::string_view name = "";  // at most 20 bytes
    std::uint8_t banner_color = 0;
    std::uint8_t personality = 0;
    std::uint8_t objective = 0;
    std::int16_t fame = 0;
    std::uint8_t circle_x = 0;
    std::uint8_t circle_y = 0;
    std::uint8_t circle_plane = 0;
    std::array<std::uint16_t, 5> spellbooks = {1, 0, 0, 0, 0};  // whole stored words
    std::array<std::uint8_t, 18> abilities = {};
    std::array<std::int16_t, 4> items_owned = {-1, -1, -1, -1};
    std::int16_t mana_crystals = 0;
    std::int32_t skill_points = 0;
    std::uint8_t researching = 0;
    std::array<std::uint8_t, 214> spell_states = {};
    std::int16_t gold = 0;
};

struct HeroFields {
    std::int16_t unit_index = -1;
    std::string_view name = "";  // at most 14 bytes
    std::array<std::int16_t, 3> item_index = {-1, -1, -1};
    std::array<std::uint8_t, 3> slot_type = {};
};

struct ItemFields {
    std::string_view name = "";  // at most 30 bytes: the 31st byte of the field is the icon
    std::uint8_t icon = 0;
    std::uint8_t slot_type = 0;
    std::uint8_t item_type = 0;
    std::int16_t cost = 0;
    std::array<std::int8_t, 7> bonuses = {};
    std::uint8_t spell = 0;
    std::uint8_t charges = 0;
    std::array<std::uint8_t, 4> powers = {};
};

struct CityFields {
    std::string_view name = "";  // at most 14 bytes
    std::uint8_t race = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t plane = 0;
    std::uint8_t owner = 0;
    std::uint8_t size = 0;
    std::uint8_t population = 0;
    std::uint8_t farmers = 0;
    std::array<std::uint8_t, 33> buildings = filled<33>(0xFF);  // every building not built
    std::array<std::uint8_t, 25> enchantments = {};
    std::uint8_t nightshade = 0;
};

struct UnitFields {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t plane = 0;
    std::uint8_t owner = 0;
    std::uint8_t total_moves = 0;
    std::uint8_t type = 35;  // the first type that is not a hero
    std::int8_t hero_slot = -1;
    std::uint8_t moves_left = 0;
    std::uint8_t dest_x = 0;
    std::uint8_t dest_y = 0;
    std::uint8_t status = 0;
    std::uint8_t level = 0;
    std::int16_t experience = 0;
    std::uint8_t damage = 0;
    std::uint8_t flags = 0;
};

class SaveBuilder {
public:
    // The file offsets of every record.
    static constexpr std::uint32_t wizard_offset(std::size_t wizard) {
        return 2536 + 1224 * std::uint32_t(wizard);
    }
    static constexpr std::uint32_t hero_offset(std::size_t wizard, std::size_t slot) {
        return wizard_offset(wizard) + 118 + 28 * std::uint32_t(slot);
    }
    static constexpr std::uint32_t item_offset(std::size_t item) { return 28600 + 50 * std::uint32_t(item); }
    static constexpr std::uint32_t city_offset(std::size_t city) { return 35500 + 114 * std::uint32_t(city); }
    static constexpr std::uint32_t unit_offset(std::size_t unit) { return 46896 + 32 * std::uint32_t(unit); }
    // The whole file: the unit table ends here.
    static constexpr std::size_t file_size = 78896;

    // A game with nothing in use: every unit record has owner 0xFF and every hero slot is
    // empty; all other bytes are zero.
    SaveBuilder();
    // Every byte zero.
    static SaveBuilder zeros();

    SaveBuilder& wizard(std::size_t index, const WizardFields& fields);
    SaveBuilder& hero(std::size_t wizard, std::size_t slot, const HeroFields& fields);
    SaveBuilder& item(std::size_t index, const ItemFields& fields);
    SaveBuilder& city(std::size_t index, const CityFields& fields);
    SaveBuilder& unit(std::size_t index, const UnitFields& fields);

    // Any bytes at an absolute offset, for what the field setters cannot say.
    SaveBuilder& byte_at(std::uint32_t offset, std::uint8_t value);
    SaveBuilder& bytes_at(std::uint32_t offset, std::string_view bytes);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Writes the first `size` bytes (the whole file by default) to path.
    void write(const std::filesystem::path& path, std::size_t size = file_size) const;

private:
    explicit SaveBuilder(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    void put_byte(std::uint32_t offset, std::uint8_t value);
    void put_word(std::uint32_t offset, std::uint16_t value);
    void put_long(std::uint32_t offset, std::uint32_t value);
    void put_name(std::uint32_t offset, std::string_view name, std::size_t width);

    std::vector<std::uint8_t> bytes_;
};
