// The world map as SVG: a light grid for each plane, then the ways, the city names, the cities,
// the summoning circles and the units, each layer above the one before. Where everything goes is
// worked out first, so that the names can be placed clear of every marker.
#include "map/map.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "map/label_placement.hpp"
#include "map/map_geometry.hpp"
#include "report/record_view.hpp"
#include "report/report.hpp"
#include "vocabulary/vocabulary.hpp"
#include "web/markup_text.hpp"
#include "web/owner_colors.hpp"
#include "web/owner_marks.hpp"
#include "web/svg_numbers.hpp"

namespace {
using namespace map_geometry;
using namespace svg;

constexpr int COORDINATE_STEP = 10;  // coordinates and the darker grid lines every 10 squares
// The height of a legend row. Symbols are drawn around y 0 of their entry, so the first row's
// middle has to lie half of this below the legend's upper edge.
constexpr int LEGEND_ROW = 26;
// The width of one entry, symbol and words together. Nothing measures the words, so a text wider
// than its slot runs into the next one.
constexpr int LEGEND_SLOT = 290;
constexpr int LEGEND_GAP = 24;  // between the planes and the legend
constexpr int LEGEND_TOP = PLANES_BOTTOM + LEGEND_GAP;
// The five symbols fill one row of six columns but two rows of three, which is why the row count
// is worked out from the columns.
constexpr std::size_t LEGEND_COLUMNS_BESIDE = 6;  // under both planes
constexpr std::size_t LEGEND_COLUMNS_ALONE = 3;   // under one plane

// The legend's own words.
constexpr std::string_view CITY_LEGEND = "city, by size";
constexpr std::string_view UNITS_LEGEND = "units on a square";
constexpr std::string_view CIRCLE_LEGEND = "summoning circle";
constexpr std::string_view STAY_LEGEND = " its own square";  // after the status's name
constexpr std::string_view MAP_LABEL = "Map of both planes";
constexpr std::string_view PLANE_LABEL = "Map of ";
constexpr std::string_view LEGEND_LABEL = "Legend of the map";
constexpr std::string_view ELLIPSIS = "\u2026";
// The legend's symbols are drawn in a light grey that is no owner's.
constexpr OwnerColors KEY_COLORS = {"key", "#9ca3af", "#4b5563", "#111827"};

// Every set of colours the map draws in: the owners', then the legend's.
std::vector<OwnerColors> map_colors() {
    // Returned by value: the loops over map_colors() keep this temporary alive until they end. A
    // set of colours missing here would have neither style rules nor an arrow head.
    std::vector<OwnerColors> colors(owner_palette().begin(), owner_palette().end());
    colors.push_back(KEY_COLORS);
    return colors;
}

// The cast checks nothing: a value above 32767 would be written as another number, so positions
// and indexes given to it must fit 16 bits.
std::int16_t coordinate(int value) { return static_cast<std::int16_t>(value); }

void write_style(OutputWriter& out) {
    out.text("<style>");
    out.text(
        ".world-map{font-family:\"DejaVu Sans\",Verdana,\"Segoe UI\",Helvetica,Arial,sans-serif}"
        ".world-map .plane-name{font-size:20px;font-weight:bold;fill:#1f2937}"
        ".world-map .axis{font-size:11px;fill:#6b7280}"
        ".world-map .axis.x{text-anchor:middle}"
        ".world-map .axis.y{text-anchor:end;dominant-baseline:central}"
        ".world-map .land{stroke:#9ca3af;stroke-width:1}"
        ".world-map .land.plane-0{fill:#eef1e4}"
        ".world-map .land.plane-1{fill:#e9e3f0}"
        ".world-map .grid{fill:none;stroke:#1f2937;stroke-opacity:.07;stroke-width:1}"
        ".world-map .grid.major{stroke-opacity:.18}"
        ".world-map .way{fill:none;stroke-width:1.5;stroke-dasharray:4 3}"
        ".world-map .stay{fill:none;stroke-width:1.5;stroke-dasharray:3 2}"
        ".world-map .label{font-size:16px;fill:#111827;stroke:#fff;stroke-width:3px;stroke-opacity:.85;"
        "paint-order:stroke;stroke-linejoin:round;text-anchor:middle;pointer-events:none}"
        ".world-map .label.shortened{pointer-events:auto}"
        ".world-map .city rect,.world-map .city .mark{stroke-width:1}"
        ".world-map .circle circle{fill:none;stroke-width:2}"
        ".world-map .circle .halo{stroke:#fff;stroke-width:4.5}"
        ".world-map .disc{stroke-width:1}"
        ".world-map .count{font-size:14px;font-weight:bold;text-anchor:middle;dominant-baseline:central;"
        "stroke-width:1.5px;paint-order:stroke;stroke-linejoin:round;pointer-events:none}"
        ".world-map .count.shared{fill:#111827;stroke:#fff;stroke-width:2.5px;paint-order:stroke}"
        ".world-map .legend{font-size:14px;fill:#1f2937;dominant-baseline:central}"
        ".world-map [data-table]{cursor:pointer}");
    // Each owner's colours: markers filled with them, ways and circles drawn in them.
    for (const OwnerColors& colors : map_colors()) {
        out.text(".world-map .");
        out.text(colors.class_name);
        out.text(" rect,.world-map .");
        out.text(colors.class_name);
        out.text(" .mark,.world-map .");
        out.text(colors.class_name);
        out.text(" .disc{fill:");
        out.text(colors.fill);
        out.text(";stroke:");
        out.text(colors.edge);
        out.text("}.world-map .");
        out.text(colors.class_name);
        out.text(" .count{fill:");
        out.text(colors.ink);
        out.text(";stroke:");
        out.text(colors.fill);
        out.text("}.world-map .way.");
        out.text(colors.class_name);
        out.text(",.world-map .stay.");
        out.text(colors.class_name);
        out.text(",.world-map .");
        out.text(colors.class_name);
        out.text(" .ring{stroke:");
        out.text(colors.fill);
        out.text("}");
    }
    out.text("</style>\n");
}

// An arrow head for the ways, one in each owner's colour.
void write_arrow_heads(OutputWriter& out) {
    out.text("<defs>");
    for (const OwnerColors& colors : map_colors()) {
        out.text("<marker id=\"way-");
        out.text(colors.class_name);
        out.text(
            "\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"6\" markerHeight=\"6\" "
            "orient=\"auto\"><path d=\"M0 0L10 5L0 10z\" fill=\"");
        out.text(colors.fill);
        out.text("\"/></marker>");
    }
    out.text("</defs>\n");
}

// --- Where everything goes ----------------------------------------------------------------------

// The squares of both planes, numbered plane by plane, row by row.
constexpr std::size_t SQUARE_COUNT = PLANES * SQUARES * SQUARES;
// The coordinates must be on the map, since the result is used as an index unchecked. Square (3,
// 2) of plane 1 gets (SQUARES + 2) * SQUARES + 3. The loops in unit_squares visit the squares in
// this same order.
std::size_t square_number(int x, int y, int plane) {
    return static_cast<std::size_t>((plane * SQUARES + y) * SQUARES + x);
}

// One owner's units on a square, in table order.
struct UnitGroup {
    std::uint8_t owner;
    std::span<const std::uint16_t> indexes;
};

// The units on one square: a disc shared by their owners, one slice each, and the units among
// them that are on their way to this very square.
struct UnitSquare {
    int x, y, plane;
    double cx, cy, radius;  // the disc
    std::span<const UnitGroup> groups;
    std::span<const std::uint16_t> staying;
    std::size_t count;
};

// The squares' groups and units are held by the layout, each square's one after another; it
// moves but is never copied, so that the squares' spans hold.
struct MapLayout {
    MapLayout() = default;
    MapLayout(const MapLayout&) = delete;
    MapLayout(MapLayout&&) = default;
    MapLayout& operator=(const MapLayout&) = delete;
    MapLayout& operator=(MapLayout&&) = default;
    ~MapLayout() = default;

    std::vector<UnitSquare> unit_squares;  // plane by plane, row by row
    std::vector<UnitGroup> unit_groups;
    std::vector<std::uint16_t> unit_indexes;  // each square's groups' units, then its staying ones
    std::array<PlacedLabel, CITY_COUNT> labels{};
};

// Placing and drawing both ask this test, so a city gets a label and an obstacle exactly when it
// gets a marker.
bool city_on_map(const CityRecord& city) { return city.in_use != 0 && on_map(city.x, city.y, city.plane); }
// This must hold before a unit's coordinates go to square_number, whose result indexes the vectors
// below.
bool unit_on_map(const UnitRecord& unit) { return unit.in_use != 0 && on_map(unit.x, unit.y, unit.plane); }
// The status is part of the test: a destination equal to the unit's own square means nothing here
// while the unit has another status.
bool stays(const UnitRecord& unit) {
    return unit.status == UnitRecord::GOING_TO_STATUS && unit.dest_x == unit.x && unit.dest_y == unit.y;
}

// How far a city's mark reaches from the middle of its square, across or up.
double city_reach(const CityRecord& city, const GameTables& tables) {
    return city_side(city) / 2.0 * mark_reach(owner_colors(city.owner, tables).mark);
}

// A corner of a square, as the signs of its way from the middle: {1, -1} the upper right.
struct MapCorner {
    int across, down;
};

// Beside a city, the disc sits off a corner of the city's mark, clear of it: its middle is that
// far along each axis past the corner. The upper right corner, unless the disc would touch a
// city of a square beside this one there, or lie off the map, and another corner is clear; with
// cities all around, the first corner on the map.
MapCorner clear_corner(const std::vector<double>& city_there, int x, int y, int plane) {
    constexpr std::array<MapCorner, 4> CORNERS = {{{1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};
    const double offset = city_there[square_number(x, y, plane)] + DISC_BESIDE_CITY_RADIUS + DISC_OUTLINE;
    const double reach = DISC_BESIDE_CITY_RADIUS + DISC_OUTLINE / 2;
    std::optional<MapCorner> on_the_map;
    for (const MapCorner& corner : CORNERS) {
        if (!on_map(x + corner.across, y + corner.down, plane)) continue;
        if (!on_the_map) on_the_map = corner;
        const double cx = x * CELL + corner.across * offset, cy = y * CELL + corner.down * offset;
        bool clear = true;
        for (const auto& [nx, ny] : {std::pair{x + corner.across, y}, std::pair{x, y + corner.down},
                                     std::pair{x + corner.across, y + corner.down}}) {
            const double other = city_there[square_number(nx, ny, plane)];
            if (other > 0 && std::abs(cx - nx * CELL) < other + reach &&
                std::abs(cy - ny * CELL) < other + reach)
                clear = false;
        }
        if (clear) return corner;
    }
    return on_the_map.value_or(CORNERS.front());
}

void lay_out_units(const GameTables& tables, MapLayout& layout) {
    // The reach of the city on each square, 0 where there is none.
    std::vector<double> city_there(SQUARE_COUNT, 0);
    for (const CityRecord& city : tables.cities)
        if (city_on_map(city))
            city_there[square_number(city.x, city.y, city.plane)] = city_reach(city, tables);
    // The units of each square, in table order: square s holds order[starts[s]] to order[starts[s+1]].
    std::vector<std::uint32_t> starts(SQUARE_COUNT + 1, 0);
    for (const UnitRecord& unit : tables.units)
        if (unit_on_map(unit)) ++starts[square_number(unit.x, unit.y, unit.plane) + 1];
    for (std::size_t square = 0; square < SQUARE_COUNT; ++square) starts[square + 1] += starts[square];
    std::vector<std::uint16_t> order(starts.back());
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t index = 0; index < UNIT_COUNT; ++index) {
        const UnitRecord& unit = tables.units[index];
        if (unit_on_map(unit))
            order[next[square_number(unit.x, unit.y, unit.plane)]++] = static_cast<std::uint16_t>(index);
    }

    // At most a group for each unit, and each unit in its group and among the staying: reserved
    // at once, so that the spans into them hold.
    std::vector<UnitGroup>& groups = layout.unit_groups;
    std::vector<std::uint16_t>& indexes = layout.unit_indexes;
    groups.reserve(order.size());
    indexes.reserve(2 * order.size());
    layout.unit_squares.reserve(order.size());
    for (int plane = 0; plane < PLANES; ++plane) {
        for (int y = 0; y < SQUARES; ++y) {
            for (int x = 0; x < SQUARES; ++x) {
                const std::size_t square = square_number(x, y, plane);
                const std::span<const std::uint16_t> here(order.data() + starts[square],
                                                          starts[square + 1] - starts[square]);
                if (here.empty()) continue;
                const bool beside_city = city_there[square] > 0;
                const MapCorner corner =
                    beside_city ? clear_corner(city_there, x, y, plane) : MapCorner{0, 0};
                const double offset =
                    beside_city ? city_there[square] + DISC_BESIDE_CITY_RADIUS + DISC_OUTLINE : 0;
                // Owners in the order their first unit here comes in the table, each with its
                // units here.
                const std::size_t first_group = groups.size();
                for (const std::uint16_t index : here) {
                    const std::uint8_t owner = tables.units[index].owner;
                    if (std::none_of(groups.begin() + static_cast<std::ptrdiff_t>(first_group), groups.end(),
                                     [&](const UnitGroup& g) { return g.owner == owner; }))
                        groups.push_back({owner, {}});
                }
                for (auto group = groups.begin() + static_cast<std::ptrdiff_t>(first_group);
                     group != groups.end(); ++group) {
                    const std::size_t first = indexes.size();
                    for (const std::uint16_t index : here)
                        if (tables.units[index].owner == group->owner) indexes.push_back(index);
                    group->indexes = {indexes.data() + first, indexes.size() - first};
                }
                const std::size_t first_staying = indexes.size();
                for (const std::uint16_t index : here)
                    if (stays(tables.units[index])) indexes.push_back(index);
                layout.unit_squares.push_back(
                    {x, y, plane, square_x(x, plane) + corner.across * offset,
                     square_y(y) + corner.down * offset, beside_city ? DISC_BESIDE_CITY_RADIUS : DISC_RADIUS,
                     std::span<const UnitGroup>(groups.data() + first_group, groups.size() - first_group),
                     std::span<const std::uint16_t>(indexes.data() + first_staying,
                                                    indexes.size() - first_staying),
                     here.size()});
            }
        }
    }
}

// reach is half the side of the box, so for a circle it is the radius plus whatever part of the
// outline lies outside it.
MapBox around(double x, double y, double reach) { return {x - reach, y - reach, x + reach, y + reach}; }

// The digits of a count, for the room its text takes.
int digits(std::size_t count) { return count >= 100 ? 3 : count >= 10 ? 2 : 1; }
constexpr double DIGIT_WIDTH_IN_EMS = 0.7;  // a bold digit

MapBox count_box(const UnitSquare& units) {
    // A count of 12 has two digits, so it is 2 * 0.7 = 1.4 ems wide, half of that on either side
    // of the disc's centre. Three digits is the widest that is reckoned with.
    const double half_width = digits(units.count) * DIGIT_WIDTH_IN_EMS * COUNT_FONT_SIZE / 2;
    const double half_height = (ASCENT + DESCENT) * COUNT_FONT_SIZE / 2;
    return {units.cx - half_width, units.cy - half_height, units.cx + half_width, units.cy + half_height};
}

// Everything a city's name must keep clear of on one plane.
std::vector<MapBox> plane_obstacles(const GameTables& tables, const std::vector<UnitSquare>& squares,
                                    int plane) {
    std::vector<MapBox> obstacles;
    // At most a box for each city, three for each square of units and one for each circle.
    obstacles.reserve(CITY_COUNT + 3 * squares.size() + WIZARD_COUNT);
    for (const CityRecord& city : tables.cities) {
        if (!city_on_map(city) || city.plane != plane) continue;
        obstacles.push_back(
            around(square_x(city.x, plane), square_y(city.y), city_reach(city, tables) + 0.5));
    }
    for (const UnitSquare& units : squares) {
        if (units.plane != plane) continue;
        obstacles.push_back(around(units.cx, units.cy, units.radius + DISC_OUTLINE / 2));
        obstacles.push_back(count_box(units));
        if (!units.staying.empty())
            obstacles.push_back(
                around(square_x(units.x, plane), square_y(units.y), STAY_RADIUS + STAY_STROKE / 2));
    }
    for (const WizardRecord& wizard : tables.wizards) {
        if (wizard.in_use == 0 || wizard.circle_plane != plane ||
            !on_map(wizard.circle_x, wizard.circle_y, plane))
            continue;
        obstacles.push_back(around(square_x(wizard.circle_x, plane), square_y(wizard.circle_y),
                                   CIRCLE_RADIUS + CIRCLE_HALO / 2));
    }
    return obstacles;
}

MapLayout lay_out(const GameTables& tables) {
    MapLayout layout;
    lay_out_units(tables, layout);
    for (int plane = 0; plane < PLANES; ++plane) {
        std::vector<LabelRequest> requests;
        std::vector<std::size_t> cities;
        requests.reserve(CITY_COUNT);
        cities.reserve(CITY_COUNT);
        for (std::size_t index = 0; index < CITY_COUNT; ++index) {
            const CityRecord& city = tables.cities[index];
            if (!city_on_map(city) || city.plane != plane) continue;
            requests.push_back({static_cast<double>(square_x(city.x, plane)),
                                static_cast<double>(square_y(city.y)), city_reach(city, tables),
                                name_text(city.name)});
            cities.push_back(index);
        }
        const MapBox land = {static_cast<double>(plane_left(plane)), static_cast<double>(PLANES_TOP),
                             static_cast<double>(plane_left(plane) + PLANE_SIZE),
                             static_cast<double>(PLANES_BOTTOM)};
        const std::vector<PlacedLabel> placed =
            place_labels(requests, plane_obstacles(tables, layout.unit_squares, plane), land);
        for (std::size_t c = 0; c < cities.size(); ++c) layout.labels[cities[c]] = placed[c];
    }
    return layout;
}

// --- Drawing ------------------------------------------------------------------------------------

// A plane: its name, its land, the grid of its squares and their coordinates.
void write_plane(OutputWriter& out, int plane) {
    const int left = plane_left(plane);
    out.text("<g class=\"plane\"><text class=\"plane-name\"");
    attribute(out, "x", left);
    attribute(out, "y", PAD + TITLE / 2 + 4);
    out.text(">");
    out.text(plane_name(coordinate(plane)));
    out.text("</text><rect class=\"land plane-");
    out.number(coordinate(plane));
    out.text("\"");
    attribute(out, "x", left);
    attribute(out, "y", PLANES_TOP);
    attribute(out, "width", PLANE_SIZE);
    attribute(out, "height", PLANE_SIZE);
    out.text("/>");
    // The lines between squares, then the darker ones every COORDINATE_STEP squares.
    for (const bool major : {false, true}) {
        out.text(major ? "<path class=\"grid major\" d=\"" : "<path class=\"grid\" d=\"");
        for (int line = 1; line < SQUARES; ++line) {
            if ((line % COORDINATE_STEP == 0) != major) continue;
            out.text("M");
            out.number(coordinate(left + line * CELL));
            out.text(" ");
            out.number(coordinate(PLANES_TOP));
            out.text("v");
            out.number(coordinate(PLANE_SIZE));
            out.text("M");
            out.number(coordinate(left));
            out.text(" ");
            out.number(coordinate(PLANES_TOP + line * CELL));
            out.text("h");
            out.number(coordinate(PLANE_SIZE));
        }
        out.text("\"/>");
    }
    for (int square = 0; square < SQUARES; square += COORDINATE_STEP) {
        out.text("<text class=\"axis x\"");
        attribute(out, "x", square_x(square, plane));
        attribute(out, "y", PLANES_TOP - 7);
        out.text(">");
        out.number(coordinate(square));
        out.text("</text><text class=\"axis y\"");
        attribute(out, "x", left - 5);
        attribute(out, "y", square_y(square));
        out.text(">");
        out.number(coordinate(square));
        out.text("</text>");
    }
    out.text("</g>\n");
}

// A value of a view as a title's plain text: the word breaks its names may hold mean nothing
// there.
void write_title_text(OutputWriter& out, std::string_view value, bool has_word_breaks) {
    for (std::size_t at; has_word_breaks && (at = value.find(WORD_BREAK)) != std::string_view::npos;) {
        out.text(value.substr(0, at));
        value.remove_prefix(at + WORD_BREAK.size());
    }
    out.text(value);
}

// What the report says of a record, for a tooltip: each caption with its value, each list line
// under it; lists with a line for every entry of a table are left out.
void write_block_text(OutputWriter& out, const RecordView& view, std::size_t index) {
    const std::size_t record = view.record_of(index);
    if (record == view.records()) return;
    // Most records have no name long enough to hold a word break: their values are not looked at.
    const bool has_word_breaks = view.record_text(record).find(WORD_BREAK) != std::string_view::npos;
    bool first = true;
    for (const ViewField& field : view.record_fields(record)) {
        if (is_long_list(field)) continue;
        if (!first) out.text("\n");
        first = false;
        out.text(field.caption);
        if (!field.value.empty()) {
            out.text(" ");
            write_title_text(out, field.value, has_word_breaks);
        }
        for (const ViewLine& line : field.lines) {
            out.text("\n  ");
            write_title_text(out, line.value, has_word_breaks);
        }
    }
}

void write_blocks_text(OutputWriter& out, const RecordView& view, std::span<const std::uint16_t> indexes) {
    bool first = true;
    for (const std::uint16_t index : indexes) {
        if (!first) out.text("\n\n");
        first = false;
        write_block_text(out, view, index);
    }
}

// A marker's group: its class with the owner's colours, its table and its indexes; the caller
// ends the opening tag.
void open_marker(OutputWriter& out, std::string_view kind, const OwnerColors& colors, GameTable section,
                 std::span<const std::uint16_t> indexes) {
    out.text("<g class=\"");
    out.text(kind);
    out.text(" ");
    out.text(colors.class_name);
    out.text("\" data-table=\"");
    out.text(section_name(section));
    out.text("\" data-index=\"");
    bool first = true;
    for (const std::uint16_t index : indexes) {
        if (!first) out.text(" ");
        first = false;
        out.number(coordinate(index));
    }
    out.text("\">");
}

void write_title(OutputWriter& out, const SectionViews& views, GameTable section,
                 std::span<const std::uint16_t> indexes) {
    out.text("<title>");
    write_blocks_text(out, views[section], indexes);
    out.text("</title>");
}

// Unchecked like coordinate(): the tables must have no more than 65536 entries for an index to
// survive.
std::uint16_t index_of(std::size_t index) { return static_cast<std::uint16_t>(index); }

void write_ways(OutputWriter& out, const GameTables& tables, const SectionViews& views, int plane) {
    out.text("<g class=\"ways\">");
    for (std::size_t index = 0; index < UNIT_COUNT; ++index) {
        const UnitRecord& unit = tables.units[index];
        if (unit.in_use == 0 || unit.status != UnitRecord::GOING_TO_STATUS || unit.plane != plane) continue;
        // A destination off the map has no way to draw; the square the unit stands on has its mark.
        if (!on_map(unit.dest_x, unit.dest_y, unit.plane) || !on_map(unit.x, unit.y, unit.plane) ||
            stays(unit))
            continue;
        const OwnerColors& colors = owner_colors(unit.owner, tables);
        out.text("<line class=\"way ");
        out.text(colors.class_name);
        out.text("\" data-table=\"units\" data-index=\"");
        out.number(coordinate(static_cast<int>(index)));
        out.text("\"");
        attribute(out, "x1", square_x(unit.x, unit.plane));
        attribute(out, "y1", square_y(unit.y));
        attribute(out, "x2", square_x(unit.dest_x, unit.plane));
        attribute(out, "y2", square_y(unit.dest_y));
        out.text(" marker-end=\"url(#way-");
        out.text(colors.class_name);
        out.text(")\">");
        const std::array<std::uint16_t, 1> one = {index_of(index)};
        write_title(out, views, GameTable::units, one);
        out.text("</line>\n");
    }
    out.text("</g>\n");
}

// A dashed ring around each square where units are on their way to the square they stand on.
void write_stays(OutputWriter& out, const GameTables& tables, const SectionViews& views,
                 const MapLayout& layout, int plane) {
    out.text("<g class=\"stays\">");
    for (const UnitSquare& units : layout.unit_squares) {
        if (units.plane != plane || units.staying.empty()) continue;
        out.text("<circle class=\"stay ");
        out.text(owner_colors(tables.units[units.staying.front()].owner, tables).class_name);
        out.text("\" data-table=\"units\" data-index=\"");
        bool first = true;
        for (const std::uint16_t index : units.staying) {
            if (!first) out.text(" ");
            first = false;
            out.number(coordinate(index));
        }
        out.text("\"");
        attribute(out, "cx", square_x(units.x, plane));
        attribute(out, "cy", square_y(units.y));
        attribute(out, "r", STAY_RADIUS);
        out.text(">");
        write_title(out, views, GameTable::units, units.staying);
        out.text("</circle>\n");
    }
    out.text("</g>\n");
}

void write_city_labels(OutputWriter& out, const GameTables& tables, const MapLayout& layout, int plane) {
    out.text("<g class=\"labels\">");
    for (std::size_t index = 0; index < CITY_COUNT; ++index) {
        const CityRecord& city = tables.cities[index];
        const PlacedLabel& label = layout.labels[index];
        if (!city_on_map(city) || city.plane != plane || !label.shown) continue;
        const std::string_view name = name_text(city.name);
        out.text(label.shortened ? "<text class=\"label shortened\"" : "<text class=\"label\"");
        attribute(out, "x", label.x);
        attribute(out, "y", label.baseline);
        out.text(">");
        write_markup_text(out, name.substr(0, label.bytes));
        if (label.shortened) {
            out.text(ELLIPSIS);
            out.text("<title>");
            write_markup_text(out, name);
            out.text("</title>");
        }
        out.text("</text>\n");
    }
    out.text("</g>\n");
}

void write_cities(OutputWriter& out, const GameTables& tables, const SectionViews& views, int plane) {
    out.text("<g class=\"cities\">");
    for (std::size_t index = 0; index < CITY_COUNT; ++index) {
        const CityRecord& city = tables.cities[index];
        if (!city_on_map(city) || city.plane != plane) continue;
        const std::array<std::uint16_t, 1> one = {index_of(index)};
        const OwnerColors& colors = owner_colors(city.owner, tables);
        open_marker(out, "city", colors, GameTable::cities, one);
        write_title(out, views, GameTable::cities, one);
        write_mark(out, colors.mark, "mark", square_x(city.x, city.plane), square_y(city.y),
                   city_side(city) / 2.0);
        out.text("</g>\n");
    }
    out.text("</g>\n");
}

void write_circles(OutputWriter& out, const GameTables& tables, const SectionViews& views, int plane) {
    out.text("<g class=\"circles\">");
    for (std::size_t index = 0; index < WIZARD_COUNT; ++index) {
        const WizardRecord& wizard = tables.wizards[index];
        if (wizard.in_use == 0 || wizard.circle_plane != plane ||
            !on_map(wizard.circle_x, wizard.circle_y, wizard.circle_plane))
            continue;
        const std::array<std::uint16_t, 1> one = {index_of(index)};
        open_marker(out, "circle", banner_colors(wizard.banner_color), GameTable::wizards, one);
        write_title(out, views, GameTable::wizards, one);
        for (const std::string_view ring : {"halo", "ring"}) {
            out.text("<circle class=\"");
            out.text(ring);
            out.text("\"");
            attribute(out, "cx", square_x(wizard.circle_x, wizard.circle_plane));
            attribute(out, "cy", square_y(wizard.circle_y));
            attribute(out, "r", CIRCLE_RADIUS);
            out.text("/>");
        }
        out.text("</g>\n");
    }
    out.text("</g>\n");
}

// The slice of a disc from angle `from` to `to` (in turns, clockwise from the top) as a path.
void write_slice(OutputWriter& out, const UnitSquare& units, double from, double to) {
    constexpr double TURN = 2 * 3.14159265358979323846;
    const auto point = [&](double turns) {
        decimal(out, units.cx + units.radius * std::sin(turns * TURN));
        out.text(" ");
        decimal(out, units.cy - units.radius * std::cos(turns * TURN));
    };
    out.text("<path class=\"disc\" d=\"M");
    decimal(out, units.cx);
    out.text(" ");
    decimal(out, units.cy);
    out.text("L");
    point(from);
    out.text("A");
    decimal(out, units.radius);
    out.text(" ");
    decimal(out, units.radius);
    out.text(to - from > 0.5 ? " 0 1 1 " : " 0 0 1 ");
    point(to);
    out.text("Z\"/>");
}

void write_count(OutputWriter& out, const UnitSquare& units, bool shared) {
    out.text(shared ? "<text class=\"count shared\"" : "<text class=\"count\"");
    attribute(out, "x", units.cx);
    attribute(out, "y", units.cy);
    out.text(">");
    out.number(coordinate(static_cast<int>(units.count)));
    out.text("</text>");
}

// A square's units: one owner's a disc with their number; several owners' a disc cut into a
// slice for each, their number added up in the middle.
void write_units(OutputWriter& out, const GameTables& tables, const SectionViews& views,
                 const MapLayout& layout, int plane) {
    out.text("<g class=\"units-layer\">");
    for (const UnitSquare& units : layout.unit_squares) {
        if (units.plane != plane) continue;
        const bool shared = units.groups.size() > 1;
        for (std::size_t g = 0; g < units.groups.size(); ++g) {
            const UnitGroup& group = units.groups[g];
            const OwnerColors& colors = owner_colors(group.owner, tables);
            open_marker(out, "units", colors, GameTable::units, group.indexes);
            write_title(out, views, GameTable::units, group.indexes);
            if (shared) {
                const auto slices = static_cast<double>(units.groups.size());
                const auto slice = static_cast<double>(g);
                write_slice(out, units, slice / slices, (slice + 1) / slices);
            } else {
                // One owner's units in its mark, as wide as the disc is; a circle is the disc.
                write_mark(out, colors.mark, "disc", units.cx, units.cy,
                           units.radius / mark_reach(colors.mark));
                write_count(out, units, false);
            }
            out.text("</g>\n");
        }
        if (shared) {
            write_count(out, units, true);
            out.text("\n");
        }
    }
    out.text("</g>\n");
}

void write_plane_layers(OutputWriter& out, const GameTables& tables, const SectionViews& views,
                        const MapLayout& layout, int plane) {
    write_plane(out, plane);
    write_ways(out, tables, views, plane);
    write_stays(out, tables, views, layout, plane);
    write_city_labels(out, tables, layout, plane);
    write_cities(out, tables, views, plane);
    write_circles(out, tables, views, plane);
    write_units(out, tables, views, layout, plane);
}

// --- The legend ---------------------------------------------------------------------------------

// Who is who, then what the symbols mean, in rows of `columns` entries from (left, top).
class Legend {
public:
    Legend(OutputWriter& out, int left, int top, std::size_t columns)
        : out_(out), left_(left), top_(top), columns_(columns) {}

    void entry(std::string_view symbol, int words_x, std::string_view words, bool saved_words) {
        out_.text("<g class=\"legend\" transform=\"translate(");
        out_.number(coordinate(left_ + static_cast<int>(slot_ % columns_) * LEGEND_SLOT));
        out_.text(" ");
        out_.number(coordinate(top_ + static_cast<int>(row_ + slot_ / columns_) * LEGEND_ROW));
        out_.text(")\">");
        out_.text(symbol);
        out_.text("<text");
        attribute(out_, "x", words_x);
        out_.text(" y=\"0\">");
        if (saved_words) {
            write_markup_text(out_, words);
        } else {
            out_.text(words);
        }
        out_.text("</text></g>");
        ++slot_;
    }
    void owner(const OwnerColors& colors, std::string_view name) {
        std::string symbol = "<g class=\"";
        symbol += colors.class_name;
        symbol += "\">";
        OutputWriter mark(string_sink(symbol), LineEnds::lf);
        write_mark(mark, colors.mark, "mark", 7, 0, 6);
        mark.finish();
        symbol += "</g>";
        entry(symbol, 22, name, true);
    }
    // Starts a new row, unless the last one is empty.
    void next_row() {
        if (slot_ == 0) return;
        row_ += (slot_ + columns_ - 1) / columns_;
        slot_ = 0;
        out_.text("\n");
    }

private:
    OutputWriter& out_;
    int left_, top_;
    std::size_t columns_;
    // row_ counts the rows finished by next_row, slot_ the entries written since then.
    std::size_t row_ = 0, slot_ = 0;
};

// The number of owners the legend names: each wizard in use, and the rebels.
std::size_t legend_owners(const GameTables& tables) {
    // Must count what write_legend lists, as the legend's height is worked out from it before
    // anything is drawn; the 1 stands for the rebels, who are listed in any game.
    return 1 + static_cast<std::size_t>(std::count_if(tables.wizards.begin(), tables.wizards.end(),
                                                      [](const WizardRecord& w) { return w.in_use != 0; }));
}
// The number of entries write_legend writes after next_row. Adding a symbol there means raising
// this too, or the last row may fall outside the picture.
constexpr std::size_t LEGEND_SYMBOLS = 5;
std::size_t legend_rows(const GameTables& tables, std::size_t columns) {
    // Owners and symbols are rounded up separately because the symbols start a new row. Six owners
    // take 1 + 1 = 2 rows in six columns and 2 + 2 = 4 in three.
    return (legend_owners(tables) + columns - 1) / columns + (LEGEND_SYMBOLS + columns - 1) / columns;
}

void write_legend(OutputWriter& out, const GameTables& tables, int left, int top, std::size_t columns) {
    Legend legend(out, left, top, columns);
    for (const WizardRecord& wizard : tables.wizards)
        if (wizard.in_use != 0) legend.owner(banner_colors(wizard.banner_color), name_text(wizard.name));
    legend.owner(owner_colors(REBELS_OWNER, tables), owner_name(REBELS_OWNER, tables));
    legend.next_row();
    legend.entry(
        "<g class=\"key\"><rect x=\"0\" y=\"-4\" width=\"8\" height=\"8\" rx=\"2\"/>"
        "<rect x=\"12\" y=\"-5\" width=\"10\" height=\"10\" rx=\"2\"/>"
        "<rect x=\"26\" y=\"-7\" width=\"14\" height=\"14\" rx=\"2\"/></g>",
        48, CITY_LEGEND, false);
    legend.entry(
        "<g class=\"key\"><circle class=\"disc\" cx=\"7\" cy=\"0\" r=\"6\"/>"
        "<text class=\"count\" x=\"7\" y=\"0\">3</text></g>",
        22, UNITS_LEGEND, false);
    legend.entry(
        "<g class=\"key circle\"><circle class=\"halo\" cx=\"11\" cy=\"0\" r=\"9\"/>"
        "<circle class=\"ring\" cx=\"11\" cy=\"0\" r=\"9\"/></g>",
        28, CIRCLE_LEGEND, false);
    const std::string_view going_to = unit_status_name(UnitRecord::GOING_TO_STATUS);
    legend.entry(
        "<line class=\"way key\" x1=\"0\" y1=\"0\" x2=\"34\" y2=\"0\" marker-end=\"url(#way-key)\"/>", 44,
        going_to, false);
    std::string stay_words(going_to);
    stay_words += STAY_LEGEND;
    legend.entry(
        "<g class=\"key\"><circle class=\"stay key\" cx=\"10\" cy=\"0\" r=\"9.5\"/>"
        "<circle class=\"disc\" cx=\"10\" cy=\"0\" r=\"5\"/></g>",
        28, stay_words, false);
    out.text("\n");
}

// label_more is "" rather than empty of any text: the writer copies with memcpy, which takes no null pointer.
void open_svg(OutputWriter& out, std::string_view classes, int left, int top, int width, int height,
              std::string_view label, std::string_view label_more = "") {
    out.text("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"");
    out.text(classes);
    out.text("\" viewBox=\"");
    out.number(coordinate(left));
    out.text(" ");
    out.number(coordinate(top));
    out.text(" ");
    out.number(coordinate(width));
    out.text(" ");
    out.number(coordinate(height));
    out.text("\" role=\"img\" aria-label=\"");
    out.text(label);
    out.text(label_more);
    out.text("\">\n");
}
}  // namespace

void write_map(OutputWriter& out, const GameTables& tables) {
    constexpr std::array<GameTable, 3> SHOWN = {GameTable::wizards, GameTable::cities, GameTable::units};
    const SectionViews views(tables, write_markup_text, SHOWN, /*keep_codes=*/false);  // a title shows none
    const MapLayout layout = lay_out(tables);
    const int height =
        LEGEND_TOP + static_cast<int>(legend_rows(tables, LEGEND_COLUMNS_BESIDE)) * LEGEND_ROW + PAD;
    open_svg(out, "world-map", 0, 0, WIDTH, height, MAP_LABEL);
    write_style(out);
    write_arrow_heads(out);
    for (int plane = 0; plane < PLANES; ++plane) write_plane_layers(out, tables, views, layout, plane);
    write_legend(out, tables, PAD + AXIS, LEGEND_TOP + LEGEND_ROW / 2, LEGEND_COLUMNS_BESIDE);
    out.text("</svg>\n");
}

void write_map_pieces(OutputWriter& out, const GameTables& tables, const SectionViews& views) {
    const MapLayout layout = lay_out(tables);
    for (int plane = 0; plane < PLANES; ++plane) {
        open_svg(out, "world-map plane-map", plane_left(plane) - AXIS - PAD, 0, PLANE_FRAME_WIDTH,
                 PLANES_BOTTOM + PAD, PLANE_LABEL, plane_name(coordinate(plane)));
        // One style and one set of arrow heads serve every piece of the page.
        if (plane == 0) {
            write_style(out);
            write_arrow_heads(out);
        }
        write_plane_layers(out, tables, views, layout, plane);
        out.text("</svg>\n");
    }
    const int rows = static_cast<int>(legend_rows(tables, LEGEND_COLUMNS_ALONE));
    open_svg(out, "world-map map-legend", 0, 0, PLANE_FRAME_WIDTH, rows * LEGEND_ROW, LEGEND_LABEL);
    write_legend(out, tables, PAD + AXIS, LEGEND_ROW / 2, LEGEND_COLUMNS_ALONE);
    out.text("</svg>\n");
}
