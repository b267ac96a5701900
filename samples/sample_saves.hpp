// The saved games the project makes for its demo and benchmarks.
#pragma once

#include <cstddef>

#include "save_builder.hpp"

// A small game in progress, as a player would recognise it.
SaveBuilder sample_game();
// The same game a turn later: a research done, a hero arrived, a unit fallen and one raised, a
// city taken and one grown.
SaveBuilder sample_game_next_turn();
// Every wizard, hero slot, item, city and unit in use, with long names and full lists.
SaveBuilder full_game();
// The sample game `turn` turns on in one campaign (turn 0 is the sample game itself): every wizard's
// gold, fame and mana grown, some research done, cities grown and taken, units raised; and over
// the first thirteen turns something of every kind a player is told of: a city founded, taken,
// rebelled and razed, a building built and one destroyed, an enchantment cast and one ended, a
// hero joined and one fallen, an item made and one lost, and on the thirteenth a wizard gone.
SaveBuilder sample_campaign_turn(std::size_t turn);
