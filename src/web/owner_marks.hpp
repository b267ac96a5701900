// The owners' marks as SVG: a circle, a diamond, a triangle, one pointing down, a star, a square
// and a cross, each owner's its own (owner_colors.hpp names which).
#pragma once

#include <string_view>

#include "output/output_writer.hpp"
#include "web/owner_colors.hpp"

// How far a mark reaches from its middle, across or up, in halves of its width.
double mark_reach(OwnerMark mark);

// An owner's mark `half` its width across from its middle (cx, cy): a city's marker, a square's
// units of one owner, the owner's entry in the legend. `classes` is the shape's class.
void write_mark(OutputWriter& out, OwnerMark mark, std::string_view classes, double cx, double cy,
                double half);

// An owner's mark alone, as the map draws it, as a small <svg> of its own for a page to put beside
// the owner's name (hidden from a screen reader, which reads the name).
void write_owner_mark(OutputWriter& out, const OwnerColors& colors);
