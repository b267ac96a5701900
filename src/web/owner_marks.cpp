// The owners' marks as SVG: each a shape of its own, the same in the map, its legend and the
// pages, so that owners are told apart by more than their colour.
#include "web/owner_marks.hpp"

#include <array>
#include <span>

#include "web/svg_numbers.hpp"

namespace {
using namespace svg;

// The points of an owner's mark that is a polygon around (0, 0), in halves of the mark's width:
// each fits the same box as the square, its middle the box's, and looks about as large.
struct MarkPoint {
    // In SVG y grows downwards, so a negative y lies above the middle.
    double x, y;
};
// The square spans -1 to 1; the corners go out to 1.3 so that the area, 3.38, comes near the
// square's 4. The second point has to stay the rightmost, because mark_reach reads its x.
constexpr std::array<MarkPoint, 4> DIAMOND = {{{0, -1.3}, {1.3, 0}, {0, 1.3}, {-1.3, 0}}};
constexpr std::array<MarkPoint, 3> TRIANGLE = {{{0, -1.2}, {1.35, 1.2}, {-1.35, 1.2}}};
// mark_reach answers for this mark with TRIANGLE's 1.35, so both triangles must keep the same
// width.
constexpr std::array<MarkPoint, 3> INVERTED_TRIANGLE = {{{-1.35, -1.2}, {1.35, -1.2}, {0, 1.2}}};
// Tips and notches take turns, clockwise from the top. The third point is the right-hand tip,
// whose 1.24 mark_reach gives as the star's reach.
constexpr std::array<MarkPoint, 10> STAR = {{{0, -1.18},
                                             {0.34, -0.35},
                                             {1.24, -0.28},
                                             {0.56, 0.3},
                                             {0.76, 1.18},
                                             {0, 0.71},
                                             {-0.76, 1.18},
                                             {-0.56, 0.3},
                                             {-1.24, -0.28},
                                             {-0.34, -0.35}}};
constexpr std::array<MarkPoint, 12> CROSS = {{{-0.4, -1.2},
                                              {0.4, -1.2},
                                              {0.4, -0.4},
                                              {1.2, -0.4},
                                              {1.2, 0.4},
                                              {0.4, 0.4},
                                              {0.4, 1.2},
                                              {-0.4, 1.2},
                                              {-0.4, 0.4},
                                              {-1.2, 0.4},
                                              {-1.2, -0.4},
                                              {-0.4, -0.4}}};
constexpr double CIRCLE_MARK_RADIUS = 1.1;  // in halves of the width

// Each point is scaled by half, then moved to (cx, cy), so one table serves every size: the
// diamond around (0, 0) with half 6 becomes "M0 -7.8L7.8 0L0 7.8L-7.8 0Z". classes goes out
// unescaped, so it must hold nothing that would end the attribute.
void write_polygon(OutputWriter& out, std::string_view classes, std::span<const MarkPoint> points, double cx,
                   double cy, double half) {
    out.text("<path class=\"");
    out.text(classes);
    out.text("\" d=\"");
    bool first = true;
    for (const MarkPoint& point : points) {
        out.text(first ? "M" : "L");
        first = false;
        decimal(out, cx + point.x * half);
        out.text(" ");
        decimal(out, cy + point.y * half);
    }
    out.text("Z\"/>");
}

}  // namespace

// Multiplied by the `half` given to write_mark, this is a length: a star with half 6 reaches 7.44.
// The outline's stroke is not counted.
double mark_reach(OwnerMark mark) {
    switch (mark) {
        case OwnerMark::circle:
            return CIRCLE_MARK_RADIUS;
        case OwnerMark::square:
            return 1;
        case OwnerMark::diamond:
            return DIAMOND[1].x;
        case OwnerMark::triangle:
        case OwnerMark::inverted_triangle:
            return TRIANGLE[1].x;
        case OwnerMark::star:
            return STAR[2].x;
        case OwnerMark::cross:
            return CROSS[3].x;
    }
    // Reached only with a value that is no enumerator; write_mark draws nothing for one.
    return 1;
}

void write_mark(OutputWriter& out, OwnerMark mark, std::string_view classes, double cx, double cy,
                double half) {
    switch (mark) {
        case OwnerMark::circle:
            out.text("<circle class=\"");
            out.text(classes);
            out.text("\"");
            attribute(out, "cx", cx);
            attribute(out, "cy", cy);
            attribute(out, "r", half * CIRCLE_MARK_RADIUS);
            out.text("/>");
            return;
        case OwnerMark::square:
            out.text("<rect class=\"");
            out.text(classes);
            out.text("\"");
            // A rect is placed by its top left corner, not its middle: half 6 around (0, 0) gives
            // x -6 and width 12.
            attribute(out, "x", cx - half);
            attribute(out, "y", cy - half);
            attribute(out, "width", 2 * half);
            attribute(out, "height", 2 * half);
            out.text(" rx=\"2\"/>");
            return;
        case OwnerMark::diamond:
            return write_polygon(out, classes, DIAMOND, cx, cy, half);
        case OwnerMark::triangle:
            return write_polygon(out, classes, TRIANGLE, cx, cy, half);
        case OwnerMark::inverted_triangle:
            return write_polygon(out, classes, INVERTED_TRIANGLE, cx, cy, half);
        case OwnerMark::star:
            return write_polygon(out, classes, STAR, cx, cy, half);
        case OwnerMark::cross:
            return write_polygon(out, classes, CROSS, cx, cy, half);
    }
}

void write_owner_mark(OutputWriter& out, const OwnerColors& colors) {
    // The view box runs from -9 to 9, so (0, 0) is its middle. With half 6 the widest marks, the
    // triangles, reach 1.35 * 6 = 8.1, which leaves 0.9 for the outline; a larger half needs a
    // larger box.
    out.text(
        "<svg class=\"owner-mark\" viewBox=\"-9 -9 18 18\" width=\"18\" height=\"18\" aria-hidden=\"true\">"
        "<g fill=\"");
    // The shape inherits fill and stroke from the group, so a page's style rule that sets them for
    // "mark" would win.
    out.text(colors.fill);
    out.text("\" stroke=\"");
    out.text(colors.edge);
    out.text("\" stroke-width=\"1\">");
    write_mark(out, colors.mark, "mark", 0, 0, 6);
    out.text("</g></svg>");
}
