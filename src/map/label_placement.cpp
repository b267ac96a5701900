// Trying the places around a square nearest first: below, above, right, left, then each of them
// moved along the square's side, then all of them a little further out.
#include "map/label_placement.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "map/map_geometry.hpp"
#include "map/text_width.hpp"

namespace {
using namespace map_geometry;

// The room a label keeps from a marker's edge, and around itself: its white halo is this wide.
constexpr double ROOM = 1.5;
constexpr double STEP = CELL / 2.0;  // each ring of places this much further out
constexpr int RINGS = 5;

enum class Side { below, above, right, left };
// Along the side: centred on the square, or lined up with one of its edges.
enum class Along { middle, after, before };

struct Place {
    Side side;
    Along along;
};
constexpr std::array<Place, 12> PLACES = {{
    {Side::below, Along::middle},
    {Side::above, Along::middle},
    {Side::right, Along::middle},
    {Side::left, Along::middle},
    {Side::below, Along::after},
    {Side::below, Along::before},
    {Side::above, Along::after},
    {Side::above, Along::before},
    {Side::right, Along::after},
    {Side::right, Along::before},
    {Side::left, Along::after},
    {Side::left, Along::before},
}};

double label_height(double size) { return (ASCENT + DESCENT) * size; }

// The box of a label of width w at a place `ring` rings out from its square.
MapBox candidate(const LabelRequest& label, double w, double size, Place place, int ring) {
    const double h = label_height(size);
    const double out = label.half_side + ROOM + ring * STEP;
    double centre_x = label.x;
    double centre_y = label.y;
    switch (place.side) {
        case Side::below:
            centre_y = label.y + out + h / 2;
            break;
        case Side::above:
            centre_y = label.y - out - h / 2;
            break;
        case Side::right:
            centre_x = label.x + out + w / 2;
            break;
        case Side::left:
            centre_x = label.x - out - w / 2;
            break;
    }
    const bool across = place.side == Side::below || place.side == Side::above;
    const double shift = across ? std::max(0.0, w / 2 - label.half_side) : h / 2;
    if (place.along == Along::after) (across ? centre_x : centre_y) += shift;
    if (place.along == Along::before) (across ? centre_x : centre_y) -= shift;
    return {centre_x - w / 2, centre_y - h / 2, centre_x + w / 2, centre_y + h / 2};
}

MapBox grown(const MapBox& box, double by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool clear(const MapBox& box, const std::vector<MapBox>& near, const std::vector<MapBox>& placed,
           const MapBox& bounds) {
    if (!box.inside(bounds)) return false;
    const MapBox room = grown(box, ROOM);
    const auto hit = [&](const MapBox& other) { return room.overlaps(other); };
    return std::none_of(near.begin(), near.end(), hit) && std::none_of(placed.begin(), placed.end(), hit);
}

// The first clear place for a label w wide, nearest first.
std::optional<MapBox> first_clear(const LabelRequest& label, double w, const std::vector<MapBox>& near,
                                  const std::vector<MapBox>& placed, const MapBox& bounds) {
    for (int ring = 0; ring < RINGS; ++ring) {
        for (const Place place : PLACES) {
            const MapBox box = candidate(label, w, LABEL_FONT_SIZE, place, ring);
            if (clear(box, near, placed, bounds)) return box;
        }
    }
    return std::nullopt;
}
}  // namespace

MapBox label_box(double x, double baseline, double width_in_ems, double size) {
    const double w = width_in_ems * size;
    return {x - w / 2, baseline - ASCENT * size, x + w / 2, baseline + DESCENT * size};
}

std::vector<PlacedLabel> place_labels(const std::vector<LabelRequest>& requests,
                                      std::vector<MapBox> obstacles, const MapBox& bounds) {
    std::vector<PlacedLabel> labels(requests.size());
    std::vector<MapBox> placed;
    std::vector<MapBox> near;
    for (std::size_t r = 0; r < requests.size(); ++r) {
        const LabelRequest& label = requests[r];
        const double widest = text_width_in_ems(label.name) * LABEL_FONT_SIZE;
        // Only the markers a label could reach are looked at.
        const double reach = widest + label.half_side + RINGS * STEP + label_height(LABEL_FONT_SIZE) + ROOM;
        const MapBox around = {label.x - reach, label.y - reach, label.x + reach, label.y + reach};
        near.clear();
        std::copy_if(obstacles.begin(), obstacles.end(), std::back_inserter(near),
                     [&](const MapBox& box) { return box.overlaps(around); });
        // The whole name, then ever shorter beginnings of it with an ellipsis.
        for (std::size_t bytes = label.name.size(); bytes > 0; --bytes) {
            const bool shortened = bytes < label.name.size();
            const double ems =
                text_width_in_ems(label.name.substr(0, bytes)) + (shortened ? ellipsis_width_in_ems() : 0.0);
            if (const auto box = first_clear(label, ems * LABEL_FONT_SIZE, near, placed, bounds)) {
                labels[r] = {true, (box->left + box->right) / 2, box->top + ASCENT * LABEL_FONT_SIZE, bytes,
                             shortened};
                placed.push_back(*box);
                break;
            }
        }
    }
    return labels;
}
