// The one saved game of a run.
#include "savegame/game_tables.hpp"

GameTables game_tables{};
