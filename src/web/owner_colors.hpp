// The colours owners are drawn in: a wizard's banner colour, the rebels' grey, and one more for
// an owner the tables do not name; and the shape of each owner's marks, which tells the owners
// apart where the colours do not.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "output/output_writer.hpp"
#include "savegame/game_tables.hpp"

// The shape of an owner's cities and units on the map and of its entry in the legend.
enum class OwnerMark : std::uint8_t { circle, square, diamond, triangle, inverted_triangle, star, cross };
// The mark's name where a page names it: "circle", "inverted-triangle".
std::string_view mark_name(OwnerMark mark);

struct OwnerColors {
    std::string_view class_name;  // the CSS class that gives a marker or a row these colours
    std::string_view fill;        // a marker's body
    std::string_view edge;        // its outline, darker
    std::string_view ink;         // text on the fill
    OwnerMark mark = OwnerMark::square;
};

// Every entry: the five banner colours in the order of their codes, then the rebels, then the
// colour of an unknown owner.
std::span<const OwnerColors> owner_palette();

// The colours of a wizard's banner colour code; an unknown owner's for a code outside the five.
const OwnerColors& banner_colors(std::uint8_t banner_color);
// The colours of an owner index: 0..4 the banner colour of that wizard when it is in use, 5 the
// rebels; an unknown owner's for any other.
const OwnerColors& owner_colors(std::uint8_t owner, const GameTables& tables);

// Whether an owner's style rule gives the ink of text on its colour as well as the colour.
enum class OwnerInk { left_out, given };
// Each owner's colours as the custom properties --owner (and --owner-ink) of its class, one rule
// a line, the class named after `selector_start` ("." for any element, "tr." for table rows).
void write_owner_colour_rules(OutputWriter& out, std::string_view selector_start, OwnerInk ink);
