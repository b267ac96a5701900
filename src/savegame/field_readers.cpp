// Placeholder until the loader lands.
#include "savegame/loader.hpp"
