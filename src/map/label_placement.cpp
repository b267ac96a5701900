// Trying the places around a square nearest first: below, above, right, left, then each of them
// moved along the square's side, then all of them a little further out.
#include "map/label_placement.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "map/map_geometry.hpp"
#include "map/text_width.hpp"

namespace {
using namespace map_geometry;

constexpr double ROOM = LABEL_ROOM;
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

// Boxes filed by the squares of a grid over the plane that they overlap, so that what may overlap
// a box is looked for among the boxes filed near it only. A box beyond the grid is filed in the
// squares at its edge, as is one looked for there: every two boxes that overlap share a square.
// Each square's boxes are a list through one vector, the latest first.
class BoxGrid {
public:
    // Room for about `boxes` boxes, each filed in a few squares.
    BoxGrid(const MapBox& bounds, std::size_t boxes)
        : left_(bounds.left),
          top_(bounds.top),
          columns_(squares_over(bounds.right - bounds.left)),
          rows_(squares_over(bounds.bottom - bounds.top)),
          latest_(columns_ * rows_, NONE) {
        filed_.reserve(4 * boxes);
    }

    void add(const MapBox& box) {
        const Span span = span_of(box);
        for (std::size_t row = span.top; row <= span.bottom; ++row)
            for (std::size_t column = span.left; column <= span.right; ++column) {
                std::size_t& latest = latest_[row * columns_ + column];
                filed_.push_back({box, latest});
                latest = filed_.size() - 1;
            }
    }

    // A box filed that overlaps `box`, or none.
    const MapBox* first_overlapping(const MapBox& box) const {
        const Span span = span_of(box);
        for (std::size_t row = span.top; row <= span.bottom; ++row)
            for (std::size_t column = span.left; column <= span.right; ++column)
                for (std::size_t at = latest_[row * columns_ + column]; at != NONE; at = filed_[at].before)
                    if (box.overlaps(filed_[at].box)) return &filed_[at].box;
        return nullptr;
    }

private:
    // About a label's height and a short name's width: a box looked for overlaps a few squares,
    // each holding a few boxes.
    static constexpr double SQUARE = 2.0 * CELL;

    struct Span {
        std::size_t left, top, right, bottom;
    };
    static std::size_t squares_over(double length) {
        return length > 0 ? static_cast<std::size_t>(length / SQUARE) + 1 : 1;
    }
    static std::size_t square_at(double offset, std::size_t count) {
        if (!(offset > 0)) return 0;  // before the grid, and NaN
        return std::min(static_cast<std::size_t>(offset / SQUARE), count - 1);
    }
    Span span_of(const MapBox& box) const {
        return {square_at(box.left - left_, columns_), square_at(box.top - top_, rows_),
                square_at(box.right - left_, columns_), square_at(box.bottom - top_, rows_)};
    }

    // A box in a square's list, and the one filed in that square before it.
    struct Filed {
        MapBox box;
        std::size_t before;
    };
    static constexpr std::size_t NONE = SIZE_MAX;

    double left_, top_;
    std::size_t columns_, rows_;
    std::vector<std::size_t> latest_;  // of each square
    std::vector<Filed> filed_;
};

// What stood in the way of each place, for the label's text tried last. A shorter text at the
// same place covers part of the longer one's box, no more, so what was in the way of the longer
// often is of the shorter too: it is tried first, before the grid.
using InTheWay = std::array<std::optional<MapBox>, RINGS * PLACES.size()>;

bool clear(const MapBox& box, const BoxGrid& taken, const MapBox& bounds, std::optional<MapBox>& in_the_way) {
    if (!box.inside(bounds)) return false;
    const MapBox room = grown(box, ROOM);
    if (in_the_way && room.overlaps(*in_the_way)) return false;
    const MapBox* other = taken.first_overlapping(room);
    if (other != nullptr) in_the_way = *other;
    return other == nullptr;
}

// The first clear place for a label w wide, nearest first.
std::optional<MapBox> first_clear(const LabelRequest& label, double w, const BoxGrid& taken,
                                  const MapBox& bounds, InTheWay& in_the_way) {
    for (int ring = 0; ring < RINGS; ++ring) {
        for (std::size_t place = 0; place < PLACES.size(); ++place) {
            const MapBox box = candidate(label, w, LABEL_FONT_SIZE, PLACES[place], ring);
            if (clear(box, taken, bounds, in_the_way[static_cast<std::size_t>(ring) * PLACES.size() + place]))
                return box;
        }
    }
    return std::nullopt;
}
}  // namespace

std::vector<PlacedLabel> place_labels(const std::vector<LabelRequest>& requests,
                                      std::vector<MapBox> obstacles, const MapBox& bounds) {
    std::vector<PlacedLabel> labels(requests.size());
    // The markers and the labels placed so far: a label is clear of both alike.
    BoxGrid taken(bounds, obstacles.size() + requests.size());
    for (const MapBox& obstacle : obstacles) taken.add(obstacle);
    for (std::size_t r = 0; r < requests.size(); ++r) {
        const LabelRequest& label = requests[r];
        InTheWay in_the_way{};
        // The whole name, then ever shorter beginnings of it with an ellipsis.
        for (std::size_t bytes = label.name.size(); bytes > 0; --bytes) {
            const bool shortened = bytes < label.name.size();
            const double ems =
                text_width_in_ems(label.name.substr(0, bytes)) + (shortened ? ellipsis_width_in_ems() : 0.0);
            if (const auto box = first_clear(label, ems * LABEL_FONT_SIZE, taken, bounds, in_the_way)) {
                labels[r] = {true, (box->left + box->right) / 2, box->top + ASCENT * LABEL_FONT_SIZE, bytes,
                             shortened};
                taken.add(*box);
                break;
            }
        }
    }
    return labels;
}
