// Choosing the game to dump: from the first argument or from a one-key prompt.
#pragma once

// Private to app, qmark's own: no other module calls it.
#if !defined(QMARK_MODULE_APP) && !defined(QMARK_TESTS)
#error "app/game_selection.hpp is private to its module"
#endif

#include <cstdint>
#include <optional>
#include <string_view>

// The game number an argument names, when it names one in 1..9: leading white space, one
// optional sign, then decimal digits up to the first other character, compared as a whole
// number however many digits it has.
std::optional<std::uint16_t> game_number_from_argument(std::string_view argument);

// A whole run of the program; answers its exit status.
int qmark_main(int argc, const char* const* argv);
