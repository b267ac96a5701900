// The saved games the project makes for its demo and benchmarks.
#pragma once

#include "save_builder.hpp"

// A small game in progress, as a player would recognise it.
SaveBuilder sample_game();
// Every wizard, hero slot, item, city and unit in use, with long names and full lists.
SaveBuilder full_game();
