// The colours owners are drawn in: a wizard's banner colour, the rebels' grey, and one more for
// an owner the tables do not name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "savegame/game_tables.hpp"

struct OwnerColors {
    std::string_view class_name;  // the CSS class that gives a marker or a row these colours
    std::string_view fill;        // a marker's body
    std::string_view edge;        // its outline, darker
    std::string_view ink;         // text on the fill
};

// Every entry: the five banner colours in the order of their codes, then the rebels, then the
// colour of an unknown owner.
std::span<const OwnerColors> owner_palette();

// The colours of a wizard's banner colour code; an unknown owner's for a code outside the five.
const OwnerColors& banner_colors(std::uint8_t banner_color);
// The colours of an owner index: 0..4 the banner colour of that wizard when it is in use, 5 the
// rebels; an unknown owner's for any other.
const OwnerColors& owner_colors(std::uint8_t owner, const GameTables& tables);
