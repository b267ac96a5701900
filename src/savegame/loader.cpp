// Placeholder until the loader lands.
#include "savegame/loader.hpp"
void load_saved_game(std::uint16_t, GameTables&) {}
