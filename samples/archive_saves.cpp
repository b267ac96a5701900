// The saves of an archive: names drawn at random, units removed.
#include "archive_saves.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "sample_saves.hpp"

namespace {
constexpr std::size_t WIZARDS = 5;
constexpr std::size_t HERO_SLOTS = 6;
constexpr std::size_t ITEMS = 138;
constexpr std::size_t CITIES = 100;
constexpr std::size_t UNITS = 1000;
// The widths of the name fields, and where each name starts in its record.
constexpr std::size_t WIZARD_NAME_WIDTH = 20;
constexpr std::uint32_t WIZARD_NAME_AT = 1;
constexpr std::size_t HERO_NAME_WIDTH = 14;
constexpr std::uint32_t HERO_NAME_AT = 2;
constexpr std::size_t ITEM_NAME_WIDTH = 30;
constexpr std::size_t CITY_NAME_WIDTH = 14;
constexpr std::size_t CITY_RECORD_BYTES = 114;
constexpr std::size_t UNIT_RECORD_BYTES = 32;
constexpr std::uint32_t UNIT_OWNER_AT = 7;
// The full game spreads its 30 hero units over the unit table, one every 33 units from unit 16;
// they stay, so that no hero entry names a unit gone and the games hold nothing left out.
constexpr std::size_t HEROES = WIZARDS * HERO_SLOTS;
constexpr std::size_t HERO_UNIT_SPACING = UNITS / HEROES;
constexpr bool is_hero_unit(std::size_t unit) {
    return unit % HERO_UNIT_SPACING == HERO_UNIT_SPACING / 2 && unit / HERO_UNIT_SPACING < HEROES;
}
constexpr std::uint8_t NO_OWNER = 0xFF;  // a unit record not in use

// A city record not in use, as a new game holds it: every byte zero.
void remove_city(SaveBuilder& save, std::size_t city) {
    save.bytes_at(SaveBuilder::city_offset(city), std::string(CITY_RECORD_BYTES, '\0'));
}

// A unit record not in use, as a new game holds it: no owner, every other byte zero.
void remove_unit(SaveBuilder& save, std::size_t unit) {
    save.bytes_at(SaveBuilder::unit_offset(unit), std::string(UNIT_RECORD_BYTES, '\0'));
    save.byte_at(SaveBuilder::unit_offset(unit) + UNIT_OWNER_AT, NO_OWNER);
}
}  // namespace

SaveBuilder ArchiveSaves::next_save() {
    SaveBuilder save = full_game();
    for (std::size_t w = 0; w < WIZARDS; ++w) {
        name_at(save, SaveBuilder::wizard_offset(w) + WIZARD_NAME_AT, WIZARD_NAME_WIDTH);
        for (std::size_t slot = 0; slot < HERO_SLOTS; ++slot)
            name_at(save, SaveBuilder::hero_offset(w, slot) + HERO_NAME_AT, HERO_NAME_WIDTH);
    }
    for (std::size_t i = 0; i < ITEMS; ++i) name_at(save, SaveBuilder::item_offset(i), ITEM_NAME_WIDTH);
    for (std::size_t c = 0; c < CITIES; ++c) name_at(save, SaveBuilder::city_offset(c), CITY_NAME_WIDTH);
    // Games are at every stage: from a few cities and units in play to all of them.
    const std::size_t cities = below(std::min(stages_.most_cities, CITIES) + 1);
    for (std::size_t c = cities; c < CITIES; ++c) remove_city(save, c);
    const std::size_t units = below(std::min(stages_.most_units, UNITS) + 1);
    for (std::size_t u = units; u < UNITS; ++u)
        if (!is_hero_unit(u)) remove_unit(save, u);
    return save;
}

// A name of 1 to width bytes, the rest of the field zero.
void ArchiveSaves::name_at(SaveBuilder& save, std::uint32_t offset, std::size_t width) {
    static constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ";
    const bool accented = below(2) == 0;
    std::string name(width, '\0');
    const std::size_t length = 1 + below(width);
    for (std::size_t k = 0; k < length; ++k) {
        if (accented && below(2) == 0)
            name[k] = static_cast<char>(0x80 + below(0x80));
        else if (accented && below(64) == 0)
            name[k] = below(2) == 0 ? '"' : '\\';
        else
            name[k] = LETTERS[below(LETTERS.size())];
    }
    save.bytes_at(offset, name);
}
