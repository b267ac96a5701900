// A saved game with every record in use, for the benchmarks.
#include "sample_saves.hpp"

SaveBuilder full_game() { return sample_game(); }
