// The sample saved game of the demo: four wizards some way into a game, as a player would know it.
//
// Every record is chosen to pass the loader's checks. Wizards, items, cities, heroes and the
// units in the field are tables; the city garrisons and the spell lists are made from them.
#include "sample_saves.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
constexpr std::size_t SPELLS = 214;
constexpr std::size_t SPELLS_PER_REALM = 40;  // Nature, Sorcery, Chaos, Life and Death in turn
constexpr std::size_t FIRST_ARCANE_SPELL = 200;
constexpr std::size_t ARCANE_CASTABLE = 8;  // Magic Spirit to Summon Hero
constexpr std::uint8_t CANNOT_BE_CAST = 0, CAN_BE_STUDIED = 1, CAN_BE_CAST = 2, IN_RESEARCH_BOOK = 3;

constexpr std::uint8_t REBELS = 5;
constexpr std::uint8_t ARCANUS = 0, MYRROR = 1;
constexpr std::uint8_t READY = 0, PATROLLING = 1, BUILDING = 2, GOING_TO = 3, TURN_DONE = 4, PURIFYING = 5;
constexpr std::uint8_t DEAD = 0xFF;
// Special flags, by bit value; the two low bits of the same byte are the weapon type.
constexpr std::uint8_t MAGICAL = 1, MITHRIL = 2, ADAMANTIUM = 3;
constexpr std::uint8_t DEMON_SKIN = 0x04, FIRE_BREATH = 0x10, UNDEAD = 0x20, IN_STASIS = 0x40;
// Slot types of a hero's three item slots.
constexpr std::uint8_t SWORD = 1, BOW = 2, SWORD_STAFF = 3, STAFF = 4, ARMOR = 5, MISC = 6;

// Wizard 0 is the player. Abilities are listed by number; 10 (Archmage) raises the casting skill.
struct SampleWizard {
    WizardFields fields;         // spell_states and abilities are filled in
    std::uint8_t research_book;  // spells of each realm waiting in the research book
    std::array<std::uint8_t, 3> abilities;
    std::size_t ability_count;
};

// Per realm with books: a few spells per book can be cast, some wait in the research book and
// the rest of that realm can be studied. The common Arcane spells every wizard knows.
std::array<std::uint8_t, SPELLS> spell_states(const SampleWizard& wizard) {
    std::array<std::uint8_t, SPELLS> states;
    states.fill(CANNOT_BE_CAST);
    for (std::size_t realm = 0; realm < wizard.fields.spellbooks.size(); ++realm) {
        const std::size_t books = wizard.fields.spellbooks[realm];
        if (books == 0) continue;
        const std::size_t castable = 3 * books, researched = castable + wizard.research_book;
        for (std::size_t k = 0; k < SPELLS_PER_REALM; ++k)
            states[realm * SPELLS_PER_REALM + k] = k < castable     ? CAN_BE_CAST
                                                   : k < researched ? IN_RESEARCH_BOOK
                                                                    : CAN_BE_STUDIED;
    }
    for (std::size_t spell = FIRST_ARCANE_SPELL; spell < SPELLS; ++spell)
        states[spell] = spell < FIRST_ARCANE_SPELL + ARCANE_CASTABLE ? CAN_BE_CAST : CAN_BE_STUDIED;
    return states;
}

// Each researches the first spell of its research book.
// The tables below are laid out by hand, one record to a few lines: the formatter leaves them.
// clang-format off
constexpr std::array<SampleWizard, 4> WIZARDS = {{
    {{.portrait = 9, .name = "Veyra", .banner_color = 0, .fame = 12, .circle_x = 23, .circle_y = 41,
       .circle_plane = MYRROR, .spellbooks = {5, 3, 0, 2, 0}, .items_owned = {40, 41, -1, -1},
       .mana_crystals = 140, .skill_points = 150, .researching = 16, .gold = 310},
      2, {7, 9}, 2},
    {{.portrait = 8, .name = "Orgrim Blackmaw", .banner_color = 3, .personality = 2, .objective = 1,
       .fame = 27, .circle_x = 40, .circle_y = 10, .circle_plane = ARCANUS, .spellbooks = {0, 0, 7, 0, 4},
       .items_owned = {-1, -1, -1, -1}, .mana_crystals = 312, .skill_points = 420, .researching = 103,
       .gold = 95},
      3, {1, 2}, 2},
    {{.portrait = 11, .name = "Selwyn Ashgrove", .banner_color = 1, .personality = 5, .objective = 2,
       .fame = 18, .circle_x = 10, .circle_y = 52, .circle_plane = ARCANUS, .spellbooks = {2, 0, 0, 9, 0},
       .items_owned = {42, -1, -1, -1}, .mana_crystals = 505, .skill_points = 361, .researching = 147,
       .gold = 742},
      2, {6, 13, 16}, 3},
    {{.portrait = 13, .name = "Kethra the Pale", .banner_color = 4, .personality = 1, .objective = 4,
       .fame = 9, .circle_x = 50, .circle_y = 30, .circle_plane = MYRROR, .spellbooks = {0, 4, 0, 0, 7},
       .items_owned = {-1, 43, -1, -1}, .mana_crystals = 88, .skill_points = 289, .researching = 183,
       .gold = 1204},
      4, {5, 10}, 2},
}};
// clang-format on

// Item numbers as the heroes and the wizards' vaults refer to them.
struct SampleItem {
    std::size_t number;
    ItemFields fields;
};

// clang-format off
constexpr std::array<SampleItem, 16> ITEMS = {{
    {3, {.name = "Thornheart", .icon = 11, .slot_type = SWORD, .item_type = 1, .cost = 620,
         .bonuses = {3, 2, 0, 0, 0, 0, 0}, .powers = {0x10, 0x00, 0x00, 0x00}}},
    {7, {.name = "Skyreach Longbow", .icon = 31, .slot_type = BOW, .item_type = 3, .cost = 540,
         .bonuses = {2, 3, 0, 0, 0, 0, 0}, .powers = {0x02, 0x00, 0x02, 0x00}}},
    {12, {.name = "Storm Edge", .icon = 3, .slot_type = SWORD, .item_type = 0, .cost = 450,
          .bonuses = {2, 1, 0, 0, 0, 0, 0}, .powers = {0x04, 0x00, 0x10, 0x00}}},
    {15, {.name = "Staff of the Ember Tide", .icon = 40, .slot_type = STAFF, .item_type = 4, .cost = 900,
          .bonuses = {3, 0, 0, 0, 0, 4, 2}, .spell = 96, .charges = 3}},
    {18, {.name = "Wand of Whispers", .icon = 109, .slot_type = STAFF, .item_type = 5, .cost = 300,
          .bonuses = {0, 0, 0, 0, 0, 2, 0}, .spell = 46, .charges = 4}},
    {21, {.name = "Ironbark Hauberk", .icon = 50, .slot_type = ARMOR, .item_type = 8, .cost = 480,
          .bonuses = {0, 0, 3, 0, 2, 0, 0}, .powers = {0x40, 0x02, 0x00, 0x00}}},
    {22, {.name = "Aegis of the Dawn", .icon = 64, .slot_type = ARMOR, .item_type = 7, .cost = 700,
          .bonuses = {0, 0, 4, 0, 3, 0, 0}, .powers = {0x00, 0x00, 0x04, 0x02}}},
    {25, {.name = "Amulet of Quiet Roads", .icon = 72, .slot_type = MISC, .item_type = 6, .cost = 260,
          .bonuses = {0, 0, 0, 1, 0, 0, 0}, .powers = {0x80, 0x01, 0x00, 0x00}}},
    {30, {.name = "Ring of the Grey Wake", .icon = 80, .slot_type = MISC, .item_type = 6, .cost = 820,
          .bonuses = {0, 0, 0, 0, 2, 0, 0}, .powers = {0x00, 0x80, 0x00, 0x00}}},
    {31, {.name = "Cloak of Nightfall", .icon = 86, .slot_type = MISC, .item_type = 6, .cost = 540,
          .bonuses = {0, 0, 1, 0, 0, 0, 0}, .powers = {0x28, 0x00, 0x00, 0x00}}},
    {33, {.name = "Brightwater Axe", .icon = 22, .slot_type = SWORD, .item_type = 2, .cost = 410,
          .bonuses = {3, 1, 0, 0, 0, 0, 0}, .powers = {0x00, 0x00, 0x20, 0x00}}},
    {36, {.name = "Plate of the Last King", .icon = 58, .slot_type = ARMOR, .item_type = 9, .cost = 1500,
          .bonuses = {0, 0, 6, 0, 4, 0, 0}, .powers = {0x00, 0x00, 0x00, 0xC0}}},
    {40, {.name = "Helm of the Watchful", .icon = 96, .slot_type = MISC, .item_type = 6, .cost = 350,
          .bonuses = {0, 0, 2, 0, 1, 0, 0}, .powers = {0x00, 0x00, 0x40, 0x00}}},
    {41, {.name = "Gauntlets of Stone", .icon = 91, .slot_type = MISC, .item_type = 6, .cost = 380,
          .bonuses = {1, 0, 1, 0, 0, 0, 0}, .powers = {0x00, 0x00, 0x00, 0x08}}},
    {42, {.name = "Orb of Seven Winds", .icon = 103, .slot_type = MISC, .item_type = 6, .cost = 1100,
          .bonuses = {0, 0, 0, 0, 0, 3, 3}, .spell = 91, .charges = 2, .powers = {0x00, 0x40, 0x00, 0x00}}},
    {43, {.name = "Veilglass Brooch", .icon = 75, .slot_type = MISC, .item_type = 6, .cost = 310,
          .bonuses = {0, 0, 1, 0, 2, 0, 0}, .powers = {0x00, 0x00, 0x80, 0x00}}},
}};
// clang-format on

// A hero and the unit that is that hero; the unit numbers run from 0 in table order.
struct SampleHero {
    std::uint8_t wizard, slot;
    HeroFields fields;  // unit_index is filled in
    UnitFields unit;    // owner and hero_slot are filled in
};

// clang-format off
constexpr std::array<SampleHero, 8> HEROES = {{
    {0, 0, {.name = "Brannoc", .item_index = {3, 21, -1}, .slot_type = {SWORD, ARMOR, MISC}},
     {.x = 23, .y = 41, .plane = MYRROR, .total_moves = 2, .type = 0, .moves_left = 2, .level = 3,
      .experience = 210, .flags = MAGICAL}},
    {0, 1, {.name = "Aldric", .item_index = {15, -1, 25}, .slot_type = {STAFF, MISC, MISC}},
     {.x = 26, .y = 43, .plane = MYRROR, .total_moves = 2, .type = 2, .moves_left = 0, .status = TURN_DONE,
      .level = 2, .experience = 120, .flags = MAGICAL}},
    {0, 2, {.name = "Linnea", .item_index = {7, -1, -1}, .slot_type = {BOW, ARMOR, MISC}},
     {.x = 21, .y = 36, .plane = MYRROR, .total_moves = 4, .type = 8, .moves_left = 4, .dest_x = 18,
      .dest_y = 30, .status = GOING_TO, .level = 1, .experience = 45, .damage = 2}},
    {1, 0, {.name = "Gorvash", .item_index = {12, 36, -1}, .slot_type = {SWORD, ARMOR, MISC}},
     {.x = 40, .y = 10, .total_moves = 2, .type = 6, .moves_left = 2, .level = 5, .experience = 640,
      .flags = MITHRIL}},
    {1, 3, {.name = "Skarra", .item_index = {33, -1, 31}, .slot_type = {SWORD, ARMOR, MISC}},
     {.x = 42, .y = 17, .total_moves = 4, .type = 29, .moves_left = 1, .status = PATROLLING, .level = 4,
      .experience = 455, .damage = 5, .flags = MAGICAL}},
    {2, 0, {.name = "Maelis", .item_index = {18, -1, -1}, .slot_type = {STAFF, MISC, MISC}},
     {.x = 10, .y = 52, .total_moves = 2, .type = 7, .moves_left = 2, .level = 2, .experience = 95}},
    {2, 1, {.name = "Torvin", .item_index = {-1, 22, -1}, .slot_type = {SWORD, ARMOR, MISC}},
     {.x = 12, .y = 50, .total_moves = 2, .type = 28, .moves_left = 2, .level = 6, .experience = 1050,
      .flags = ADAMANTIUM}},
    {3, 0, {.name = "Vesk", .item_index = {-1, -1, 30}, .slot_type = {SWORD_STAFF, ARMOR, MISC}},
     {.x = 50, .y = 30, .plane = MYRROR, .total_moves = 2, .type = 32, .moves_left = 2, .level = 3,
      .experience = 260, .flags = MAGICAL}},
}};
// clang-format on

// Units away from the cities: on their way, at work, summoned, hurt and one dead.
// clang-format off
constexpr std::array<UnitFields, 17> FIELD_UNITS = {{
    {.x = 20, .y = 40, .plane = MYRROR, .owner = 0, .total_moves = 2, .type = 111, .moves_left = 1,
     .dest_x = 17, .dest_y = 44, .status = GOING_TO},
    {.x = 25, .y = 38, .plane = MYRROR, .owner = 0, .total_moves = 2, .type = 110, .status = BUILDING},
    {.x = 22, .y = 45, .plane = MYRROR, .owner = 0, .total_moves = 6, .type = 180, .moves_left = 6,
     .status = PATROLLING, .level = 1, .experience = 30, .flags = MAGICAL},
    {.x = 24, .y = 41, .plane = MYRROR, .owner = 0, .total_moves = 2, .type = 154, .moves_left = 2},
    {.x = 28, .y = 40, .plane = MYRROR, .owner = 0, .total_moves = 2, .type = 184, .moves_left = 2,
     .level = 2, .experience = 80, .damage = 12, .flags = MAGICAL},
    {.x = 38, .y = 12, .owner = 1, .total_moves = 4, .type = 164, .moves_left = 4, .dest_x = 30,
     .dest_y = 20, .status = GOING_TO, .flags = MAGICAL | FIRE_BREATH},
    {.x = 41, .y = 9, .owner = 1, .total_moves = 2, .type = 165, .status = TURN_DONE,
     .flags = MAGICAL | UNDEAD},
    {.x = 41, .y = 9, .owner = 1, .total_moves = 2, .type = 165, .status = TURN_DONE, .damage = DEAD,
     .flags = MAGICAL | UNDEAD},
    {.x = 45, .y = 15, .owner = 1, .total_moves = 8, .type = 37, .moves_left = 5, .dest_x = 52,
     .dest_y = 20, .status = GOING_TO, .level = 1, .experience = 22},
    {.x = 36, .y = 14, .owner = 1, .total_moves = 2, .type = 145, .moves_left = 2, .dest_x = 33,
     .dest_y = 18, .status = GOING_TO},
    {.x = 13, .y = 49, .owner = 2, .total_moves = 4, .type = 175, .moves_left = 4, .status = PURIFYING,
     .level = 1, .experience = 20, .flags = MAGICAL},
    {.x = 7, .y = 53, .owner = 2, .total_moves = 6, .type = 35, .moves_left = 6, .status = PATROLLING},
    {.x = 9, .y = 55, .owner = 2, .total_moves = 4, .type = 98, .moves_left = 2, .dest_x = 14, .dest_y = 55,
     .status = GOING_TO, .level = 1, .experience = 34},
    {.x = 52, .y = 28, .plane = MYRROR, .owner = 3, .total_moves = 2, .type = 171, .moves_left = 2,
     .level = 2, .experience = 70, .flags = MAGICAL | DEMON_SKIN},
    {.x = 47, .y = 33, .plane = MYRROR, .owner = 3, .total_moves = 2, .type = 174, .status = PATROLLING,
     .flags = UNDEAD | IN_STASIS},
    {.x = 31, .y = 21, .owner = REBELS, .total_moves = 2, .type = 40, .moves_left = 1, .dest_x = 30,
     .dest_y = 18, .status = GOING_TO, .level = 1, .experience = 25, .damage = 3},
    {.x = 33, .y = 27, .owner = REBELS, .total_moves = 2, .type = 79, .moves_left = 2, .level = 3,
     .experience = 130, .damage = 7, .flags = MITHRIL},
}};
// clang-format on

// One enchantment on a city and the owner index of its caster.
struct Enchantment {
    std::uint8_t number, caster;
};

// Buildings one letter each, in building order: B built, R replaced by a better one, D destroyed,
// and a dot for not built.
struct SampleCity {
    CityFields fields;  // buildings, enchantments and nightshade are filled in
    std::string_view buildings;
    std::array<Enchantment, 3> enchantments;
    std::size_t enchantment_count;
    bool nightshade;
    std::array<std::uint8_t, 3> garrison;  // unit types; 0 ends the list
    std::uint8_t garrison_weapon;
};

// clang-format off
constexpr std::array<SampleCity, 13> CITIES = {{
    {{.name = "Tarn Hollow", .race = 8, .x = 23, .y = 41, .plane = MYRROR, .owner = 0, .size = 5,
      .population = 18, .farmers = 9},
     "BBBB.B.B.BBBBBB.BB.RB..BB.BBB.B.B", {{{9, 0}, {16, 0}}}, 2, false, {105, 106, 112}, MAGICAL},
    {{.name = "Brindlemere", .race = 6, .x = 27, .y = 44, .plane = MYRROR, .owner = 0, .size = 3,
      .population = 9, .farmers = 5},
     "BB.........BB.B....B...B..BB....B", {{{17, 0}}}, 1, false, {94, 90, 0}, 0},
    {{.name = "Eastwick Ford", .race = 8, .x = 19, .y = 38, .plane = MYRROR, .owner = 0, .size = 1,
      .population = 3, .farmers = 2},
     "B.........................B......", {}, 0, false, {104, 0, 0}, 0},
    {{.name = "Wren's Landing", .race = 6, .x = 17, .y = 44, .plane = MYRROR, .owner = 0, .size = 0},
     ".................................", {}, 0, false, {}, 0},
    {{.name = "Grimspire", .race = 12, .x = 40, .y = 10, .plane = ARCANUS, .owner = 1, .size = 5,
      .population = 20, .farmers = 8},
     "BBBBBB...BB.BB.B.B.BB..BB.BB.BBBB", {{{0, 1}, {2, 1}}}, 2, true, {138, 141, 146}, MITHRIL},
    {{.name = "Ashfang Hold", .race = 12, .x = 44, .y = 14, .plane = ARCANUS, .owner = 1, .size = 4,
      .population = 15, .farmers = 6},
     "BBB..B......B.B....B...B..B.....D", {{{23, 1}}}, 1, true, {137, 140, 0}, 0},
    {{.name = "Cinderhollow", .race = 5, .x = 36, .y = 8, .plane = ARCANUS, .owner = 1, .size = 2,
      .population = 6, .farmers = 4},
     "BB...B..........................B", {}, 0, false, {84, 88, 0}, 0},
    {{.name = "Silverbough", .race = 7, .x = 10, .y = 52, .plane = ARCANUS, .owner = 2, .size = 5,
      .population = 16, .farmers = 7},
     "BBB..BB..BBBBBBB.BBRRB.BBBBB.BB.B", {{{13, 2}, {21, 2}, {22, 2}}}, 3, false, {101, 102, 103}, MAGICAL},
    {{.name = "Dawnmere", .race = 7, .x = 14, .y = 55, .plane = ARCANUS, .owner = 2, .size = 3,
      .population = 8, .farmers = 4},
     "BB.........BB.B....B.......B.....", {{{19, 2}}}, 1, false, {95, 0, 0}, 0},
    {{.name = "Morrowgate", .race = 2, .x = 50, .y = 30, .plane = MYRROR, .owner = 3, .size = 5,
      .population = 17, .farmers = 6},
     "BBBB.B.B....BBBBBBB.B..BBB.BB.B.B", {{{12, 3}, {8, 3}, {3, 1}}}, 3, true, {58, 63, 64}, MAGICAL},
    {{.name = "Duskwater", .race = 10, .x = 48, .y = 34, .plane = MYRROR, .owner = 3, .size = 2,
      .population = 5, .farmers = 3},
     "B.....................B...B......", {{{7, 1}}}, 1, true, {121, 123, 0}, 0},
    {{.name = "Old Karrow", .race = 0, .x = 30, .y = 20, .plane = ARCANUS, .owner = REBELS, .size = 3,
      .population = 7, .farmers = 4},
     "DB...D.......D....DB......B.....D", {{{4, 3}}}, 1, true, {39, 41, 0}, 0},
    {{.name = "Stonereach", .race = 4, .x = 33, .y = 25, .plane = ARCANUS, .owner = REBELS, .size = 2,
      .population = 5, .farmers = 3},
     "BBB..B.......B..............B..BB", {}, 0, false, {76, 77, 0}, MITHRIL},
}};
// clang-format on

// The letters of the building states 0, 1 and 2; any other letter is 0xFF, not built.
constexpr std::string_view BUILDING_STATE_LETTERS = "RBD";

constexpr std::uint8_t building_state(char letter) {
    const std::size_t state = BUILDING_STATE_LETTERS.find(letter);
    return state == std::string_view::npos ? 0xFF : static_cast<std::uint8_t>(state);
}

constexpr bool every_city_lists_every_building() {
    for (const SampleCity& city : CITIES)
        if (city.buildings.size() != CityFields{}.buildings.size()) return false;
    return true;
}
static_assert(every_city_lists_every_building());

// The fields of one sample wizard, with its spell states and abilities.
WizardFields wizard_fields(std::size_t w) {
    const SampleWizard& wizard = WIZARDS[w];
    WizardFields fields = wizard.fields;
    fields.spell_states = spell_states(wizard);
    for (std::size_t a = 0; a < wizard.ability_count; ++a) fields.abilities[wizard.abilities[a]] = 1;
    return fields;
}

// A hero's unit: it is owned by the hero's wizard and names its hero slot.
UnitFields hero_unit(const SampleHero& hero) {
    UnitFields unit = hero.unit;
    unit.owner = hero.wizard;
    unit.hero_slot = static_cast<std::int8_t>(hero.slot);
    return unit;
}

CityFields city_fields(const SampleCity& city) {
    CityFields fields = city.fields;
    for (std::size_t b = 0; b < fields.buildings.size(); ++b)
        fields.buildings[b] = building_state(city.buildings[b]);
    for (std::size_t e = 0; e < city.enchantment_count; ++e) {
        const Enchantment& enchantment = city.enchantments[e];
        fields.enchantments[enchantment.number] = static_cast<std::uint8_t>(enchantment.caster + 1);
    }
    fields.nightshade = city.nightshade ? 1 : 0;
    return fields;
}
}  // namespace

SaveBuilder sample_game() {
    SaveBuilder save;
    for (std::size_t w = 0; w < WIZARDS.size(); ++w) save.wizard(w, wizard_fields(w));
    for (const SampleItem& item : ITEMS) save.item(item.number, item.fields);

    std::size_t next_unit = 0;
    for (const SampleHero& hero : HEROES) {
        HeroFields fields = hero.fields;
        fields.unit_index = static_cast<std::int16_t>(next_unit);
        save.hero(hero.wizard, hero.slot, fields);
        save.unit(next_unit++, hero_unit(hero));
    }
    for (const UnitFields& unit : FIELD_UNITS) save.unit(next_unit++, unit);

    for (std::size_t c = 0; c < CITIES.size(); ++c) {
        const SampleCity& city = CITIES[c];
        const CityFields fields = city_fields(city);
        save.city(c, fields);
        // The garrison stands in the city, longer-serving units first.
        for (std::size_t g = 0; g < city.garrison.size() && city.garrison[g] != 0; ++g) {
            const auto veteran = static_cast<std::uint8_t>(city.garrison.size() - 1 - g);
            save.unit(next_unit++, {.x = fields.x,
                                    .y = fields.y,
                                    .plane = fields.plane,
                                    .owner = fields.owner,
                                    .total_moves = 2,
                                    .type = city.garrison[g],
                                    .moves_left = 2,
                                    .status = g == 0 ? READY : PATROLLING,
                                    .level = veteran,
                                    .experience = static_cast<std::int16_t>(veteran * 40 + 5 * c),
                                    .flags = city.garrison_weapon});
        }
    }
    return save;
}

SaveBuilder sample_game_next_turn() {
    constexpr std::size_t VEYRA = 0, ORGRIM = 1;
    constexpr std::size_t LINNEA = 2;            // her unit is unit 2: the heroes' units come first
    constexpr std::size_t REBEL_SWORDSMEN = 23;  // the first rebel unit in the field
    constexpr std::size_t TARN_HOLLOW = 0, OLD_KARROW = 11;
    constexpr std::size_t WAR_COLLEGE = 4;
    constexpr std::size_t FIRST_FREE_UNIT = 51;
    SaveBuilder save = sample_game();

    // Veyra's research is done and the next spell begun; her treasury grew.
    WizardFields veyra = wizard_fields(VEYRA);
    veyra.spell_states[veyra.researching] = CAN_BE_CAST;
    veyra.researching = static_cast<std::uint8_t>(veyra.researching + 1);
    veyra.gold = static_cast<std::int16_t>(veyra.gold + 35);
    save.wizard(VEYRA, veyra);

    // Linnea reached the square she was going to.
    UnitFields linnea = hero_unit(HEROES[LINNEA]);
    linnea.x = linnea.dest_x;
    linnea.y = linnea.dest_y;
    linnea.dest_x = linnea.dest_y = 0;
    linnea.status = READY;
    save.unit(LINNEA, linnea);

    // The rebel swordsmen fell before Old Karrow, and Orgrim took the city.
    save.unit(REBEL_SWORDSMEN,
              {.owner = 0xFF, .type = 0, .hero_slot = 0});  // as a game leaves an unused unit
    CityFields old_karrow = city_fields(CITIES[OLD_KARROW]);
    old_karrow.owner = ORGRIM;
    save.city(OLD_KARROW, old_karrow);

    // Tarn Hollow grew, built its War College and raised a unit of its garrison's first kind.
    const SampleCity& tarn = CITIES[TARN_HOLLOW];
    CityFields tarn_hollow = city_fields(tarn);
    tarn_hollow.population = static_cast<std::uint8_t>(tarn_hollow.population + 1);
    tarn_hollow.buildings[WAR_COLLEGE] = building_state('B');
    save.city(TARN_HOLLOW, tarn_hollow);
    save.unit(FIRST_FREE_UNIT, {.x = tarn_hollow.x,
                                .y = tarn_hollow.y,
                                .plane = tarn_hollow.plane,
                                .owner = tarn_hollow.owner,
                                .total_moves = 2,
                                .type = tarn.garrison[0],
                                .moves_left = 2,
                                .flags = tarn.garrison_weapon});
    return save;
}

SaveBuilder sample_campaign_turn(std::size_t turn) {
    constexpr std::size_t FIRST_FREE_UNIT = 51;
    constexpr std::size_t RAISED_AT_MOST = 8;
    constexpr std::uint8_t VEYRA = 0, ORGRIM = 1, SELWYN = 2, KETHRA = 3;
    constexpr std::size_t TARN_HOLLOW = 0, EASTWICK_FORD = 2, GRIMSPIRE = 4, CINDERHOLLOW = 6,
                          SILVERBOUGH = 7, OLD_KARROW = 11, HIGHMOOR = 13;
    constexpr std::size_t LINNEA = 2;        // her unit: the heroes' units come first
    constexpr std::size_t CORWEN_UNIT = 60;  // past the units raised
    constexpr std::size_t SWORD_OF_ASH = 50, VEILGLASS_BROOCH = 43;
    constexpr std::size_t BARRACKS = 0, WAR_COLLEGE = 4;
    constexpr std::size_t FLYING_FORTRESS = 8, TARN_HOLLOWS_SECOND_ENCHANTMENT = 16;
    // The turns on which something happens that the campaign tells once.
    constexpr std::size_t COLLEGE_BUILT = 2, HIGHMOOR_FOUNDED = 3, SWORD_MADE = 3, FORTRESS_CAST = 4,
                          CORWEN_JOINS = 5, TAKEN_ON_TURN = 6, BARRACKS_DESTROYED = 7, LINNEA_FALLS = 8,
                          ENCHANTMENT_ENDS = 8, CINDERHOLLOW_REBELS = 9, BROOCH_LOST = 9, EASTWICK_GONE = 10,
                          KETHRA_GONE = 12;
    constexpr std::uint8_t LARGEST_POPULATION = 25;
    constexpr std::size_t CITY_RECORD_BYTES = SaveBuilder::city_offset(1) - SaveBuilder::city_offset(0);
    SaveBuilder save = sample_game();
    const auto grown = [turn](auto base, std::size_t per_turn, std::size_t cycle) {
        return static_cast<decltype(base)>(static_cast<std::size_t>(base) + (turn * per_turn) % cycle);
    };

    // Each wizard's treasury, fame and mana grow at its own pace, and its research moves on: a
    // few spells a turn (up to a dozen, then from the first again) become castable.
    for (std::size_t w = 0; w < WIZARDS.size(); ++w) {
        WizardFields wizard = wizard_fields(w);
        wizard.gold = grown(wizard.gold, 20 + 7 * w, 5000);
        wizard.fame = grown(wizard.fame, 1 + w, 400);
        wizard.mana_crystals = grown(wizard.mana_crystals, 9 + 4 * w, 3000);
        std::size_t learned = (turn * (1 + w % 2)) % 12;
        for (std::size_t spell = 0; spell < SPELLS && learned > 0; ++spell) {
            if (wizard.spell_states[spell] != IN_RESEARCH_BOOK &&
                wizard.spell_states[spell] != CAN_BE_STUDIED)
                continue;
            wizard.spell_states[spell] = CAN_BE_CAST;
            wizard.researching = static_cast<std::uint8_t>(spell + 1);
            --learned;
        }
        // Veyra's vault gains a sword; Kethra's brooch is lost, and at last Kethra leaves the
        // game (a wizard with no spellbooks is none).
        if (w == VEYRA && turn >= SWORD_MADE) wizard.items_owned[2] = SWORD_OF_ASH;
        if (w == KETHRA && turn >= BROOCH_LOST) wizard.items_owned[1] = -1;
        if (w == KETHRA && turn >= KETHRA_GONE) wizard = {.spellbooks = {}, .items_owned = {}};
        save.wizard(w, wizard);
    }
    if (turn >= SWORD_MADE)
        save.item(SWORD_OF_ASH, {.name = "Sword of Ash",
                                 .icon = 5,
                                 .slot_type = SWORD,
                                 .item_type = 0,
                                 .cost = 380,
                                 .bonuses = {2, 1, 0, 0, 0, 0, 0}});
    if (turn >= BROOCH_LOST) save.item(VEILGLASS_BROOCH, {});

    // Every city grows by turns; Tarn Hollow builds its War College, Kethra casts Flying Fortress on
    // Silverbough, Orgrim takes Old Karrow, Grimspire's barracks are destroyed, one of Tarn
    // Hollow's enchantments ends, Cinderhollow rebels and Eastwick Ford is razed.
    for (std::size_t c = 0; c < CITIES.size(); ++c) {
        CityFields city = city_fields(CITIES[c]);
        city.population = std::min(LARGEST_POPULATION, grown(city.population, 1 + c % 3, 6));
        if (c == TARN_HOLLOW && turn >= COLLEGE_BUILT) city.buildings[WAR_COLLEGE] = building_state('B');
        if (c == TARN_HOLLOW && turn >= ENCHANTMENT_ENDS)
            city.enchantments[TARN_HOLLOWS_SECOND_ENCHANTMENT] = 0;
        if (c == SILVERBOUGH && turn >= FORTRESS_CAST) city.enchantments[FLYING_FORTRESS] = KETHRA + 1;
        if (c == OLD_KARROW && turn >= TAKEN_ON_TURN) city.owner = ORGRIM;
        if (c == GRIMSPIRE && turn >= BARRACKS_DESTROYED) city.buildings[BARRACKS] = building_state('D');
        if (c == CINDERHOLLOW && turn >= CINDERHOLLOW_REBELS) city.owner = REBELS;
        if (c == EASTWICK_FORD && turn >= EASTWICK_GONE) {
            save.bytes_at(SaveBuilder::city_offset(c), std::string(CITY_RECORD_BYTES, '\0'));
            continue;
        }
        save.city(c, city);
    }
    // Veyra founds Highmoor.
    if (turn >= HIGHMOOR_FOUNDED)
        save.city(HIGHMOOR, {.name = "Highmoor",
                             .race = 8,
                             .x = 30,
                             .y = 45,
                             .plane = MYRROR,
                             .owner = VEYRA,
                             .size = 1,
                             .population = 2,
                             .farmers = 1});
    // Each city's owner raises units at the first city, a few more each turn (up to eight).
    const CityFields first = city_fields(CITIES[0]);
    for (std::size_t raised = 0; raised < turn % (RAISED_AT_MOST + 1); ++raised)
        save.unit(FIRST_FREE_UNIT + raised, {.x = first.x,
                                             .y = first.y,
                                             .plane = first.plane,
                                             .owner = first.owner,
                                             .total_moves = 2,
                                             .type = CITIES[0].garrison[0],
                                             .moves_left = 2,
                                             .flags = CITIES[0].garrison_weapon});
    // Linnea falls; Corwen joins Selwyn at Silverbough.
    if (turn >= LINNEA_FALLS) {
        UnitFields linnea = hero_unit(HEROES[LINNEA]);
        linnea.damage = DEAD;
        save.unit(LINNEA, linnea);
    }
    if (turn >= CORWEN_JOINS) {
        const CityFields silverbough = city_fields(CITIES[SILVERBOUGH]);
        save.hero(SELWYN, 2,
                  {.unit_index = CORWEN_UNIT, .name = "Corwen", .slot_type = {SWORD, ARMOR, MISC}});
        save.unit(CORWEN_UNIT, {.x = silverbough.x,
                                .y = silverbough.y,
                                .plane = silverbough.plane,
                                .owner = SELWYN,
                                .total_moves = 2,
                                .type = 4,
                                .hero_slot = 2,
                                .moves_left = 2});
    }
    return save;
}
