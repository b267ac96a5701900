// Where the name of each city goes: next to its square, clear of every marker and every other
// name; shortened when no place is clear for the whole of it, left out when not even its first
// letter fits.
#pragma once

// Private to map, a piece of the map: other modules call map.hpp.
#if !defined(QMARK_MODULE_MAP) && !defined(QMARK_TESTS)
#error "map/label_placement.hpp is private to its module"
#endif

#include <cstddef>
#include <string_view>
#include <vector>

// A rectangle of the map, in user units.
struct MapBox {
    double left, top, right, bottom;

    bool overlaps(const MapBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool inside(const MapBox& outer) const {
        return left >= outer.left && right <= outer.right && top >= outer.top && bottom <= outer.bottom;
    }
};

// A label to place: the square's middle and the half of its marker's side, and the name.
struct LabelRequest {
    double x, y;
    double half_side;
    std::string_view name;  // the saved game's bytes
};

struct PlacedLabel {
    bool shown = false;
    double x = 0, baseline = 0;  // the middle of its baseline
    std::size_t bytes = 0;       // how many of the name's first bytes are drawn
    bool shortened = false;      // an ellipsis follows them
};

// The room a label keeps from a marker's edge, and around itself: its white halo is this wide.
inline constexpr double LABEL_ROOM = 1.5;

// Places the labels of one plane in their order, each clear of the obstacles (the markers of
// the plane), of the labels placed before it, and inside `bounds` (the plane's land): LABEL_ROOM
// clear of each. What may be in a label's way is looked for in a grid of what is placed near it.
std::vector<PlacedLabel> place_labels(const std::vector<LabelRequest>& requests,
                                      std::vector<MapBox> obstacles, const MapBox& bounds);
