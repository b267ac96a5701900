// The saved games the project makes for its demo and benchmarks.
#include "sample_saves.hpp"

// The records refer to one another by number and place, so a change to one may need the same
// change in others. Fields that are not named take the defaults of their struct.
SaveBuilder sample_game() {
    SaveBuilder save;
    save.wizard(0, {.portrait = 0, .name = "Veyra", .banner_color = 0, .fame = 12, .circle_x = 23,
                    .circle_y = 41, .circle_plane = 1, .spellbooks = {3, 2, 0, 0, 0},
                    .mana_crystals = 140, .skill_points = 150, .researching = 12, .gold = 310});
    save.wizard(1, {.portrait = 8, .name = "Orgrim", .banner_color = 3, .personality = 2,
                    .objective = 1, .fame = 4, .circle_x = 40, .circle_y = 10,
                    .spellbooks = {0, 0, 6, 0, 0}, .skill_points = 64, .gold = 95});
    save.item(12, {.name = "Storm Edge", .icon = 3, .slot_type = 1, .item_type = 0, .cost = 450,
                   .bonuses = {2, 1, 0, 0, 0, 0, 0}, .powers = {0x04, 0x00, 0x10, 0x00}});
    // Ties three records together: item 12 above is the first entry of item_index, and unit 2
    // below points back with hero_slot 1.
    save.hero(0, 1, {.unit_index = 2, .name = "Aldric", .item_index = {12, -1, -1},
                     .slot_type = {1, 5, 6}});
    save.city(0, {.name = "Tarn Hollow", .race = 8, .x = 23, .y = 41, .plane = 1, .owner = 0,
                  .size = 3, .population = 8, .farmers = 4});
    // Stands at 23, 41 on plane 1, as do unit 2, the city and the first wizard's circle.
    save.unit(0, {.x = 23, .y = 41, .plane = 1, .owner = 0, .total_moves = 2, .type = 104,
                  .moves_left = 2});
    save.unit(2, {.x = 23, .y = 41, .plane = 1, .owner = 0, .total_moves = 2, .type = 2,
                  .hero_slot = 1, .moves_left = 2, .level = 2, .experience = 120, .flags = 0x01});
    // Owner 5 is neither of the two wizards set above. It is the only unit here with a
    // destination.
    save.unit(5, {.x = 10, .y = 12, .owner = 5, .total_moves = 2, .type = 40, .moves_left = 1,
                  .dest_x = 14, .dest_y = 15, .status = 3, .level = 1, .experience = 25,
                  .damage = 3, .flags = 0x24});
    return save;
}

