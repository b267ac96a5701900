// Where the map draws things, in SVG user units. A square is CELL wide; a plane of 60 squares has
// its coordinates above and to its left, its name above them; the legend runs below the planes.
// Sizes of text are chosen for a map drawn about 0.72 screen pixels to a unit (both planes side by
// side in a window 1400 pixels wide): a city's name 16 units high is 11.5 pixels, a count of
// units 13 units high is 9.4.
#pragma once

// Private to map, a piece of the map: other modules call map.hpp.
#if !defined(QMARK_MODULE_MAP) && !defined(QMARK_TESTS)
#error "map/map_geometry.hpp is private to its module"
#endif

#include <algorithm>
#include <array>
#include <cstddef>

#include "savegame/game_tables.hpp"

namespace map_geometry {
inline constexpr int SQUARES = LAST_MAP_COORDINATE + 1;
inline constexpr int PLANES = LAST_PLANE + 1;
inline constexpr int CELL = 14;
inline constexpr int PLANE_SIZE = SQUARES * CELL;
inline constexpr int PAD = 12;
inline constexpr int AXIS = 22;
inline constexpr int TITLE = 30;
inline constexpr int GAP = 28;
inline constexpr int PLANES_TOP = PAD + TITLE + AXIS;
inline constexpr int PLANES_BOTTOM = PLANES_TOP + PLANE_SIZE;
inline constexpr int PLANE_FRAME_WIDTH = PAD + AXIS + PLANE_SIZE + PAD;  // one plane with its margins
inline constexpr int WIDTH = 2 * PAD + PLANES * (AXIS + PLANE_SIZE) + (PLANES - 1) * GAP;

inline constexpr double LABEL_FONT_SIZE = 16;
inline constexpr double COUNT_FONT_SIZE = 14;
// The typeface's ascent and descent, in ems: a line of text is drawn from its baseline up by
// the one and down by the other.
inline constexpr double ASCENT = 0.928;
inline constexpr double DESCENT = 0.236;

// A city's marker grows with its size, Outpost to Capital, whose marker fills its square.
inline constexpr std::array<int, CityRecord::LAST_SIZE + 1> CITY_SIDES = {8, 9, 10, 11, 12, 14};
inline int city_side(const CityRecord& city) {
    return CITY_SIDES[std::min<std::size_t>(city.size, CityRecord::LAST_SIZE)];
}

// A square's units: a disc in its middle, inside the square with its outline; or, when a city
// stands there, off a corner of the city's mark, so that the whole city shows: the disc's middle
// its radius and its outline past the corner along each axis, so that the box around the disc,
// which every owner's mark of its units fits, keeps clear of the box around the city's mark.
inline constexpr double DISC_RADIUS = 6;
inline constexpr double DISC_BESIDE_CITY_RADIUS = 5;
inline constexpr double DISC_OUTLINE = 1;
// A summoning circle's ring, its white halo clear of a Capital's corners.
inline constexpr double CIRCLE_RADIUS = 13;
inline constexpr double CIRCLE_HALO = 4.5;
// A unit on its way to the square it stands on: a dashed ring around the square.
inline constexpr double STAY_RADIUS = 9.5;
inline constexpr double STAY_STROKE = 1.5;

inline bool on_map(int x, int y, int plane) {
    return x >= 0 && x < SQUARES && y >= 0 && y < SQUARES && plane >= 0 && plane < PLANES;
}
inline int plane_left(int plane) { return PAD + AXIS + plane * (AXIS + PLANE_SIZE + GAP); }
// The middle of a square.
inline int square_x(int x, int plane) { return plane_left(plane) + x * CELL + CELL / 2; }
inline int square_y(int y) { return PLANES_TOP + y * CELL + CELL / 2; }
}  // namespace map_geometry
