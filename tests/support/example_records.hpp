// The records of the report's worked examples, which many tests build their games from: a
// wizard, an item, a city, a hero with the unit it leads, and a unit on its way.
#pragma once

#include "save_builder.hpp"

// Wizard 0, Veyra: Merlin's portrait, her circle at 23X 41Y on Myrror, books of Nature and
// Sorcery, Alchemy, Storm Edge (item 12) among her items, researching Ice Bolt; none of her spells
// known: a test sets those it shows.
inline constexpr WizardFields VEYRA{.portrait = 0,
                                    .name = "Veyra",
                                    .banner_color = 0,
                                    .fame = 12,
                                    .circle_x = 23,
                                    .circle_y = 41,
                                    .circle_plane = 1,
                                    .spellbooks = {3, 2, 0, 0, 0},
                                    .abilities = {1},
                                    .items_owned = {12, -1, -1, -1},
                                    .mana_crystals = 140,
                                    .skill_points = 150,
                                    .researching = 12,
                                    .gold = 310};

// A sword, shown as "Storm Edge" with its bonuses and powers; item 12 where a hero holds it.
inline constexpr ItemFields STORM_EDGE{.name = "Storm Edge",
                                       .icon = 3,
                                       .slot_type = 1,
                                       .item_type = 0,
                                       .cost = 450,
                                       .bonuses = {2, 1, 0, 0, 0, 0, 0},
                                       .powers = {0x04, 0x00, 0x10, 0x00}};

// Wizard 0's town of High Men on Myrror with NightShade, no buildings and no enchantments: a
// test adds those it shows.
inline constexpr CityFields TARN_HOLLOW{.name = "Tarn Hollow",
                                        .race = 8,
                                        .x = 23,
                                        .y = 41,
                                        .plane = 1,
                                        .owner = 0,
                                        .size = 3,
                                        .population = 8,
                                        .farmers = 4,
                                        .nightshade = 1};

// Wizard 0's hero in slot 1: unit 2, holding item 12 in its sword slot.
inline constexpr HeroFields ALDRIC{
    .unit_index = 2, .name = "Aldric", .item_index = {12, -1, -1}, .slot_type = {1, 5, 6}};

// Unit 2, the Sage that Aldric is: wizard 0's hero in slot 1, ready at Tarn Hollow's square.
inline constexpr UnitFields THE_SAGE{.x = 23,
                                     .y = 41,
                                     .plane = 1,
                                     .owner = 0,
                                     .total_moves = 2,
                                     .type = 2,
                                     .hero_slot = 1,
                                     .moves_left = 2,
                                     .level = 2,
                                     .experience = 120,
                                     .flags = 0x01};

// Rebel swordsmen at 10X 12Y on Arcanus, going to 14X 15Y, damaged.
inline constexpr UnitFields SWORDSMEN_ON_THEIR_WAY{.x = 10,
                                                   .y = 12,
                                                   .owner = 5,
                                                   .total_moves = 2,
                                                   .type = 40,
                                                   .moves_left = 1,
                                                   .dest_x = 14,
                                                   .dest_y = 15,
                                                   .status = 3,
                                                   .level = 1,
                                                   .experience = 25,
                                                   .damage = 3,
                                                   .flags = 0x24};
