// Placeholder until the loader lands.
#include "savegame/validity.hpp"
