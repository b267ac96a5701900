// Reads the four file tables into GameTables, record by record, and drops orphaned hero units.
#include "savegame/loader.hpp"

#include <array>
#include <cstdio>
#include <utility>

#include "platform/console.hpp"
#include "platform/files.hpp"
#include "savegame/saved_game_layout.hpp"
#include "savegame/validity.hpp"

namespace {
// A stored unit_index of -1 marks an empty hero slot.
constexpr std::int16_t EMPTY_HERO_SLOT = -1;

// Positioned reads of the signed fields: the stored bits, taken as two's complement.
std::int8_t read_signed_byte_at(const SavedGameFile& file, std::uint32_t offset) {
    return static_cast<std::int8_t>(read_byte_at(file, offset));
}
std::int16_t read_signed_word_at(const SavedGameFile& file, std::uint32_t offset) {
    return static_cast<std::int16_t>(read_word_at(file, offset));
}

std::uint32_t as_offset(std::size_t index) { return static_cast<std::uint32_t>(index); }
}  // namespace

void load_unit(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    UnitRecord& unit = tables.units[index];
    unit.x = read_byte_at(file, offset + 4);
    unit.y = read_byte_at(file, offset + 5);
    unit.plane = read_byte_at(file, offset + 6);
    unit.owner = read_byte_at(file, offset + 7);
    unit.total_moves = read_byte_at(file, offset + 8);
    unit.type = read_byte_at(file, offset + 9);
    unit.hero_slot = read_signed_byte_at(file, offset + 10);
    unit.moves_left = read_byte_at(file, offset + 12);
    unit.dest_x = read_byte_at(file, offset + 13);
    unit.dest_y = read_byte_at(file, offset + 14);
    unit.status = read_byte_at(file, offset + 15);
    unit.level = read_byte_at(file, offset + 16);
    unit.experience = read_signed_word_at(file, offset + 18);
    unit.damage = read_byte_at(file, offset + 21);
    unit.flags = read_byte_at(file, offset + 27);
    unit.in_use = unit_is_valid(unit);
}

void load_wizard(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    WizardRecord& wizard = tables.wizards[index];
    wizard.portrait = read_byte_at(file, offset + 0);
    read_block_at(file, wizard.name, offset + 1);
    wizard.banner_color = read_byte_at(file, offset + 22);
    wizard.personality = read_byte_at(file, offset + 24);
    wizard.objective = read_byte_at(file, offset + 26);
    wizard.fame = read_signed_word_at(file, offset + 36);
    wizard.circle_x = read_byte_at(file, offset + 46);
    wizard.circle_y = read_byte_at(file, offset + 48);
    wizard.circle_plane = read_byte_at(file, offset + 50);
    // Each spellbook count is stored as a word; only its low byte is the count.
    for (std::size_t j = 0; j < SPELLBOOK_COUNT; ++j)
        wizard.spellbooks[j] = static_cast<std::uint8_t>(read_word_at(file, offset + 90 + 2 * as_offset(j)));
    for (std::size_t k = 0; k < ABILITY_COUNT; ++k)
        wizard.abilities[k] = read_byte_at(file, offset + 100 + as_offset(k));
    for (std::size_t k = 0; k < HERO_SLOTS_PER_WIZARD; ++k)
        load_hero(file, tables, index * HERO_SLOTS_PER_WIZARD + k,
                  offset + HERO_BLOCK_OFFSET + HERO_RECORD_SIZE * as_offset(k));
    for (std::size_t m = 0; m < ITEMS_OWNED_COUNT; ++m)
        wizard.items_owned[m] = read_signed_word_at(file, offset + 288 + 2 * as_offset(m));
    wizard.mana_crystals = read_signed_word_at(file, offset + 604);
    wizard.skill_points = static_cast<std::int32_t>(read_long_at(file, offset + 606));
    wizard.researching = read_byte_at(file, offset + 610);
    for (std::size_t s = 0; s < SPELL_COUNT; ++s)
        wizard.spell_states[s] = read_byte_at(file, offset + 612 + as_offset(s));
    wizard.gold = read_signed_word_at(file, offset + 854);
    wizard.in_use = wizard_is_valid(wizard);
}

void load_hero(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    HeroRecord& hero = tables.heroes[index];
    hero.unit_index = read_signed_word_at(file, offset + 0);
    read_block_at(file, hero.name, offset + 2);
    for (std::size_t k = 0; k < HERO_ITEM_SLOTS; ++k) {
        hero.item_index[k] = read_signed_word_at(file, offset + 16 + 2 * as_offset(k));
        hero.slot_type[k] = read_byte_at(file, offset + 22 + 2 * as_offset(k));
    }
    hero.in_use = hero.unit_index != EMPTY_HERO_SLOT;
}

void load_item(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    ItemRecord& item = tables.items[index];
    // The name field runs over the icon byte: a name of 30 bytes with no zero ends in the icon.
    read_block_at(file, item.name, offset + 0);
    item.icon = read_byte_at(file, offset + 30);
    item.slot_type = read_byte_at(file, offset + 32);
    item.item_type = read_byte_at(file, offset + 33);
    item.cost = read_signed_word_at(file, offset + 34);
    for (std::size_t k = 0; k < ITEM_BONUS_COUNT; ++k)
        item.bonuses[k] = read_signed_byte_at(file, offset + 36 + as_offset(k));
    item.spell = read_byte_at(file, offset + 43);
    item.charges = read_byte_at(file, offset + 44);
    for (std::size_t g = 0; g < ITEM_POWER_BYTES; ++g)
        item.powers[g] = read_byte_at(file, offset + 46 + as_offset(g));
    item.in_use = item_is_valid(item);
}

void load_city(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    CityRecord& city = tables.cities[index];
    read_block_at(file, city.name, offset + 0);
    city.race = read_byte_at(file, offset + 14);
    city.x = read_byte_at(file, offset + 15);
    city.y = read_byte_at(file, offset + 16);
    city.plane = read_byte_at(file, offset + 17);
    city.owner = read_byte_at(file, offset + 18);
    city.size = read_byte_at(file, offset + 19);
    city.population = read_byte_at(file, offset + 20);
    city.farmers = read_byte_at(file, offset + 21);
    for (std::size_t k = 0; k < BUILDING_COUNT; ++k)
        city.buildings[k] = read_byte_at(file, offset + 34 + as_offset(k));
    for (std::size_t k = 0; k < CITY_ENCHANTMENT_COUNT; ++k)
        city.enchantments[k] = read_byte_at(file, offset + 67 + as_offset(k));
    city.nightshade = read_byte_at(file, offset + 92);
    city.in_use = city_is_valid(city);
}

void drop_orphan_hero_units(GameTables& tables) {
    for (std::size_t u = 0; u < UNIT_COUNT; ++u) {
        UnitRecord& unit = tables.units[u];
        if (unit.in_use == 0 || unit.hero_slot < 0) continue;
        const auto slot = static_cast<std::size_t>(unit.hero_slot);
        // Only wizards have hero slots: a rebel hero unit has no entry to name it.
        const bool has_hero_entry = unit.owner < WIZARD_COUNT && slot < HERO_SLOTS_PER_WIZARD;
        if (!has_hero_entry ||
            !std::cmp_equal(tables.heroes[unit.owner * HERO_SLOTS_PER_WIZARD + slot].unit_index, u))
            unit.in_use = 0;
    }
}

void load_game_tables(const SavedGameFile& file, GameTables& tables) {
    for (std::size_t i = 0; i < UNIT_COUNT; ++i)
        load_unit(file, tables, i, UNIT_TABLE_OFFSET + UNIT_RECORD_SIZE * as_offset(i));
    for (std::size_t i = 0; i < WIZARD_COUNT; ++i)
        load_wizard(file, tables, i, WIZARD_TABLE_OFFSET + WIZARD_RECORD_SIZE * as_offset(i));
    for (std::size_t i = 0; i < ITEM_COUNT; ++i)
        load_item(file, tables, i, ITEM_TABLE_OFFSET + ITEM_RECORD_SIZE * as_offset(i));
    for (std::size_t i = 0; i < CITY_COUNT; ++i)
        load_city(file, tables, i, CITY_TABLE_OFFSET + CITY_RECORD_SIZE * as_offset(i));
    drop_orphan_hero_units(tables);
}

void load_saved_game(std::uint16_t game_number, GameTables& tables) {
    const unsigned number = game_number;
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "SAVE%u.GAM", number);

    // Every byte the loader reads lies within this many bytes of the start of the file.
    static std::array<std::uint8_t, SAVED_GAME_BYTES_READ> image;
    const auto length = read_file_start(name.data(), image);
    if (!length) return;

    std::array<char, 40> message{};
    const int length_written =
        std::snprintf(message.data(), message.size(), "\n Loading Saved Game %u...\n", number);
    console_write({message.data(), static_cast<std::size_t>(length_written)});
    load_game_tables(SavedGameFile{std::span(image.data(), *length)}, tables);
}
