// A saved game with every record in use, long names and every list full: the longest report.
//
// Every value is chosen to pass the loader's checks, so that no record drops out of the report:
// hero units are types 0..34 named back by their hero entry, other units types 35..197 with no
// hero slot, cities have buildings and a population, and no item is blank.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sample_saves.hpp"

namespace {
constexpr std::size_t WIZARDS = 5;
constexpr std::size_t HERO_SLOTS = 6;
constexpr std::size_t HEROES = WIZARDS * HERO_SLOTS;
constexpr std::size_t ITEMS = 138;
constexpr std::size_t CITIES = 100;
constexpr std::size_t UNITS = 1000;
constexpr std::size_t OWNERS = 6;  // the five wizards and the rebels

// Field widths as the builder takes them; an item name of 30 bytes runs into the icon byte.
constexpr std::size_t WIZARD_NAME_WIDTH = 20;
constexpr std::size_t HERO_NAME_WIDTH = 14;
constexpr std::size_t ITEM_NAME_WIDTH = 30;
constexpr std::size_t CITY_NAME_WIDTH = 14;

// Hero units are spread over the whole unit table rather than packed at its start.
constexpr std::size_t HERO_UNIT_SPACING = UNITS / HEROES;
constexpr std::size_t hero_unit(std::size_t hero) { return hero * HERO_UNIT_SPACING + HERO_UNIT_SPACING / 2; }

constexpr std::size_t HERO_TYPES = 35;    // unit types 0..34
constexpr std::size_t OTHER_TYPES = 163;  // unit types 35..197
constexpr std::size_t MAP_SIZE = 60;      // coordinates 0..59
// Icons run to 115; from 32 on the icon byte is printable where a name runs into it.
constexpr std::size_t FIRST_PRINTABLE_ICON = 32;
constexpr std::size_t ITEM_ICONS = 116;
constexpr std::size_t ITEM_TYPES = 10;
constexpr std::size_t SLOT_TYPES = 6;     // slot types 1..6 hold something
constexpr std::size_t SPELL_CODES = 215;  // 0 for none, then each spell number + 1
constexpr std::size_t SPELL_STATES = 4;
constexpr std::size_t UNIT_STATES = 6;
constexpr std::size_t HERO_LEVELS = 9;
constexpr std::size_t UNIT_LEVELS = 6;
constexpr std::size_t CITY_SIZES = 5;  // sizes 1..5, so that a population is required
constexpr std::size_t RACES = 14;
constexpr std::uint8_t GOING_TO = 3;  // the one status that keeps a destination
constexpr std::uint8_t DEAD = 0xFF;
constexpr std::uint8_t EVERY_POWER = 0xFF;
constexpr std::uint8_t EVERY_SPECIAL_FLAG = 0x7C;  // bits 2 to 6; bits 0 and 1 are the weapon
constexpr std::uint8_t EVERY_ABILITY = 1;
constexpr std::uint8_t NIGHTSHADE = 1;
// A building byte is one of the four states a valid city may hold.
constexpr std::array<std::uint8_t, 4> BUILDING_STATES = {0xFF, 0, 1, 2};

template <typename T>
constexpr T as(std::size_t value) {
    return static_cast<T>(value);
}

// A name of `width` bytes: the stem, the number, then letters. Every other record's name fills
// its field, so that no zero byte is left in it; the rest leave one byte free.
std::string long_name(std::string_view stem, std::size_t number, std::size_t width) {
    std::string name = std::string(stem) + " " + std::to_string(number) + " ";
    const std::size_t length = number % 2 == 0 ? width : width - 1;
    for (std::size_t letter = 0; name.size() < length; ++letter) name += char('a' + (number + letter) % 26);
    name.resize(length);
    return name;
}

void add_wizards(SaveBuilder& save) {
    for (std::size_t w = 0; w < WIZARDS; ++w) {
        const std::string name = long_name("Wizard", w, WIZARD_NAME_WIDTH);
        WizardFields wizard{.portrait = as<std::uint8_t>(w * 3),
                            .name = name,
                            .banner_color = as<std::uint8_t>(w),
                            .personality = as<std::uint8_t>(w),
                            .objective = as<std::uint8_t>(w),
                            .fame = as<std::int16_t>(1000 + w * 1111),
                            .circle_x = as<std::uint8_t>(10 * w + 5),
                            .circle_y = as<std::uint8_t>(50 - 10 * w),
                            .circle_plane = as<std::uint8_t>(w % 2),
                            .spellbooks = {as<std::uint16_t>(w + 1), 2, 3, 4, 1},
                            .abilities = filled<18>(EVERY_ABILITY),
                            .items_owned = {as<std::int16_t>(4 * w), as<std::int16_t>(4 * w + 1),
                                            as<std::int16_t>(4 * w + 2), as<std::int16_t>(4 * w + 3)},
                            .mana_crystals = as<std::int16_t>(20000 + w),
                            .skill_points = as<std::int32_t>(90000 + w * 7777),
                            .researching = as<std::uint8_t>(200 + w),
                            .gold = as<std::int16_t>(30000 + w)};
        for (std::size_t s = 0; s < wizard.spell_states.size(); ++s)
            wizard.spell_states[s] = as<std::uint8_t>((s + w) % SPELL_STATES);
        save.wizard(w, wizard);
    }
}

// Each hero entry names its unit, and that unit names the entry back through owner and slot.
void add_heroes(SaveBuilder& save) {
    for (std::size_t h = 0; h < HEROES; ++h) {
        const std::size_t w = h / HERO_SLOTS;
        const std::size_t slot = h % HERO_SLOTS;
        const std::string name = long_name("Hero", h, HERO_NAME_WIDTH);
        save.hero(
            w, slot,
            {.unit_index = as<std::int16_t>(hero_unit(h)),
             .name = name,
             .item_index = {as<std::int16_t>(3 * h), as<std::int16_t>(3 * h + 1),
                            as<std::int16_t>(3 * h + 2)},
             .slot_type = {as<std::uint8_t>(1 + h % SLOT_TYPES), as<std::uint8_t>(1 + (h + 1) % SLOT_TYPES),
                           as<std::uint8_t>(1 + (h + 2) % SLOT_TYPES)}});
        const std::uint8_t status = as<std::uint8_t>(h % UNIT_STATES);
        save.unit(hero_unit(h), {.x = as<std::uint8_t>(h % MAP_SIZE),
                                 .y = as<std::uint8_t>((h * 7) % MAP_SIZE),
                                 .plane = as<std::uint8_t>(h % 2),
                                 .owner = as<std::uint8_t>(w),
                                 .total_moves = 6,
                                 .type = as<std::uint8_t>(h % HERO_TYPES),
                                 .hero_slot = as<std::int8_t>(slot),
                                 .moves_left = 3,
                                 .dest_x = as<std::uint8_t>(status == GOING_TO ? 59 : 0),
                                 .dest_y = as<std::uint8_t>(status == GOING_TO ? 58 : 0),
                                 .status = status,
                                 .level = as<std::uint8_t>(h % HERO_LEVELS),
                                 .experience = as<std::int16_t>(32000 + h),
                                 .damage = as<std::uint8_t>(h % 3 == 0 ? DEAD : 200 + h),
                                 .flags = as<std::uint8_t>(EVERY_SPECIAL_FLAG | h % 4)});
    }
}

void add_items(SaveBuilder& save) {
    for (std::size_t i = 0; i < ITEMS; ++i) {
        const std::string name = long_name("Item", i, ITEM_NAME_WIDTH);
        // A 30-byte name has no zero byte, so its text goes on with the icon byte.
        save.item(i,
                  {.name = name,
                   .icon = as<std::uint8_t>(FIRST_PRINTABLE_ICON + i % (ITEM_ICONS - FIRST_PRINTABLE_ICON)),
                   .slot_type = as<std::uint8_t>(1 + i % SLOT_TYPES),
                   .item_type = as<std::uint8_t>(i % ITEM_TYPES),
                   .cost = as<std::int16_t>(30000 + i),
                   .bonuses = {as<std::int8_t>(100 + i % 28), 99, 98, 97, 96, 95, 127},
                   .spell = as<std::uint8_t>(1 + i % (SPELL_CODES - 1)),
                   .charges = as<std::uint8_t>(200 + i % 56),
                   .powers = filled<4>(EVERY_POWER)});
    }
}

void add_cities(SaveBuilder& save) {
    for (std::size_t c = 0; c < CITIES; ++c) {
        const std::string name = long_name("City", c, CITY_NAME_WIDTH);
        CityFields city{.name = name,
                        .race = as<std::uint8_t>(c % RACES),
                        .x = as<std::uint8_t>(c % MAP_SIZE),
                        .y = as<std::uint8_t>((c * 11) % MAP_SIZE),
                        .plane = as<std::uint8_t>(c % 2),
                        .owner = as<std::uint8_t>(c % OWNERS),
                        .size = as<std::uint8_t>(1 + c % CITY_SIZES),
                        .population = as<std::uint8_t>(25 - c % 10),
                        .farmers = as<std::uint8_t>(100 + c),
                        .nightshade = NIGHTSHADE};
        for (std::size_t b = 0; b < city.buildings.size(); ++b)
            city.buildings[b] = BUILDING_STATES[(b + c) % BUILDING_STATES.size()];
        // An enchantment byte is its caster's owner index + 1.
        for (std::size_t e = 0; e < city.enchantments.size(); ++e)
            city.enchantments[e] = as<std::uint8_t>(1 + (e + c) % OWNERS);
        save.city(c, city);
    }
}

// Every unit that is not a hero: types 35..197, every owner, on the way somewhere or not.
void add_other_units(SaveBuilder& save) {
    std::size_t next_hero = 0;
    for (std::size_t u = 0; u < UNITS; ++u) {
        if (next_hero < HEROES && u == hero_unit(next_hero)) {
            ++next_hero;
            continue;
        }
        const std::uint8_t status = as<std::uint8_t>(u % UNIT_STATES);
        save.unit(u, {.x = as<std::uint8_t>(u % MAP_SIZE),
                      .y = as<std::uint8_t>((u / MAP_SIZE) % MAP_SIZE),
                      .plane = as<std::uint8_t>(u % 2),
                      .owner = as<std::uint8_t>(u % OWNERS),
                      .total_moves = as<std::uint8_t>(100 + u % 100),
                      .type = as<std::uint8_t>(35 + u % OTHER_TYPES),
                      .moves_left = as<std::uint8_t>(u % 100),
                      .dest_x = as<std::uint8_t>(status == GOING_TO ? 57 : 0),
                      .dest_y = as<std::uint8_t>(status == GOING_TO ? 56 : 0),
                      .status = status,
                      .level = as<std::uint8_t>(u % UNIT_LEVELS),
                      .experience = as<std::int16_t>(10000 + u * 20),
                      .damage = as<std::uint8_t>(u % 5 == 0 ? DEAD : 100 + u % 100),
                      .flags = as<std::uint8_t>(EVERY_SPECIAL_FLAG | u % 4)});
    }
}
}  // namespace

SaveBuilder full_game() {
    SaveBuilder save;
    add_wizards(save);
    add_heroes(save);
    add_items(save);
    add_cities(save);
    add_other_units(save);
    return save;
}
