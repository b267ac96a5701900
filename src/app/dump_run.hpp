// One whole dump of SAVEn.GAM into SAVEn.DMP in the current directory.
#pragma once

#include <cstdint>

// game_number is 1..9. Answers the exit status: 0 when the report is complete, 1 after an abort
// message.
int dump_game(std::uint16_t game_number);
