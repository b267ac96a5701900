// The world map as SVG: a light grid for each plane, then the ways, the city labels, the cities,
// the summoning circles and the units, each layer above the one before.
#include "map/map.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "map/markup_text.hpp"
#include "map/owner_colors.hpp"
#include "report/block_reader.hpp"
#include "report/report.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// Geometry, in SVG user units. A square is CELL wide; a plane of 60 squares has its coordinates
// above and to its left, its name above them; the legend runs below both planes.
constexpr int SQUARES = LAST_MAP_COORDINATE + 1;
constexpr int PLANES = LAST_PLANE + 1;
constexpr int CELL = 14;
constexpr int PLANE_SIZE = SQUARES * CELL;
constexpr int PAD = 12;
constexpr int AXIS = 22;
constexpr int TITLE = 30;
constexpr int GAP = 28;
constexpr int PLANES_TOP = PAD + TITLE + AXIS;
constexpr int LEGEND_TOP = PLANES_TOP + PLANE_SIZE + 24;
constexpr int LEGEND_ROW = 26;
constexpr int WIDTH = 2 * PAD + PLANES * (AXIS + PLANE_SIZE) + (PLANES - 1) * GAP;
constexpr int HEIGHT = LEGEND_TOP + 2 * LEGEND_ROW + PAD;
constexpr int COORDINATE_STEP = 10;  // coordinates and the darker grid lines every 10 squares

// A city's marker grows with its size, Outpost to Capital, whose marker is larger than its square.
// Even the smallest is large enough that its colour, not its outline, fills its middle.
constexpr std::array<int, CityRecord::LAST_SIZE + 1> CITY_SIDES = {6, 8, 10, 12, 14, 16};
// A square's units: a disc in the square's middle, or above its right corner when a city stands
// there, clear of the city's middle and of its name below it.
constexpr int UNITS_RADIUS = 6;
constexpr int UNITS_BESIDE_CITY_RADIUS = 5;
constexpr int UNITS_BESIDE_CITY_OFFSET = 7;
constexpr int UNITS_OF_ANOTHER_OWNER_SHIFT = 5;  // a second owner's disc on the same square
constexpr int CIRCLE_RADIUS = 13;                // its halo clear of a Capital's corners

// The legend's own words.
constexpr std::string_view CITY_LEGEND = "city, by size";
constexpr std::string_view UNITS_LEGEND = "units on a square";
constexpr std::string_view CIRCLE_LEGEND = "summoning circle";
constexpr std::string_view MAP_LABEL = "Map of both planes";
// The legend's symbols are drawn in a grey that is no owner's.
constexpr OwnerColors KEY_COLORS = {"key", "#6b7280", "#374151", "#ffffff"};

// Every set of colours the map draws in: the owners', then the legend's.
std::vector<OwnerColors> map_colors() {
    std::vector<OwnerColors> colors(owner_palette().begin(), owner_palette().end());
    colors.push_back(KEY_COLORS);
    return colors;
}
constexpr int LEGEND_SLOT = 250;

bool on_map(int x, int y, int plane) {
    return x >= 0 && x < SQUARES && y >= 0 && y < SQUARES && plane >= 0 && plane < PLANES;
}
int plane_left(int plane) { return PAD + AXIS + plane * (AXIS + PLANE_SIZE + GAP); }
// The middle of a square.
int square_x(int x, int plane) { return plane_left(plane) + x * CELL + CELL / 2; }
int square_y(int y) { return PLANES_TOP + y * CELL + CELL / 2; }

std::int16_t coordinate(int value) { return static_cast<std::int16_t>(value); }

// attribute(out, "x", 12) writes ` x="12"`.
void attribute(ReportWriter& out, std::string_view name, int value) {
    out.text(" ");
    out.text(name);
    out.text("=\"");
    out.number(coordinate(value));
    out.text("\"");
}

void write_style(ReportWriter& out) {
    out.text("<style>");
    out.text(
        ".world-map{font-family:\"DejaVu Sans\",\"Segoe UI\",Helvetica,Arial,sans-serif}"
        ".world-map .plane-name{font-size:20px;font-weight:bold;fill:#1f2937}"
        ".world-map .axis{font-size:10px;fill:#6b7280}"
        ".world-map .axis.x{text-anchor:middle}"
        ".world-map .axis.y{text-anchor:end;dominant-baseline:central}"
        ".world-map .land{stroke:#9ca3af;stroke-width:1}"
        ".world-map .land.plane-0{fill:#eef1e4}"
        ".world-map .land.plane-1{fill:#e9e3f0}"
        ".world-map .grid{fill:none;stroke:#1f2937;stroke-opacity:.07;stroke-width:1}"
        ".world-map .grid.major{stroke-opacity:.18}"
        ".world-map .way{fill:none;stroke-width:1.5;stroke-dasharray:4 3}"
        ".world-map .label{font-size:11px;fill:#111827;stroke:#fff;stroke-width:3px;stroke-opacity:.85;"
        "paint-order:stroke;stroke-linejoin:round;text-anchor:middle;pointer-events:none}"
        ".world-map .city rect{stroke-width:1}"
        ".world-map .circle circle{fill:none;stroke-width:2}"
        ".world-map .circle .halo{stroke:#fff;stroke-width:4.5}"
        ".world-map .units circle{stroke-width:1}"
        ".world-map .units text{font-size:8px;font-weight:bold;text-anchor:middle;dominant-baseline:central;"
        "pointer-events:none}"
        ".world-map .legend{font-size:13px;fill:#1f2937;dominant-baseline:central}"
        ".world-map [data-table]{cursor:pointer}");
    // Each owner's colours: markers filled with them, ways and circles drawn in them.
    for (const OwnerColors& colors : map_colors()) {
        out.text(".world-map .");
        out.text(colors.class_name);
        out.text(" rect,.world-map .");
        out.text(colors.class_name);
        out.text(" .disc{fill:");
        out.text(colors.fill);
        out.text(";stroke:");
        out.text(colors.edge);
        out.text("}.world-map .");
        out.text(colors.class_name);
        out.text(" text{fill:");
        out.text(colors.ink);
        out.text("}.world-map .way.");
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
void write_arrow_heads(ReportWriter& out) {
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

// A plane: its name, its land, the grid of its squares and their coordinates.
void write_plane(ReportWriter& out, int plane) {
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

// What the report says of a record, for a tooltip: each caption with its value, each list line
// under it; lists with a line for every entry of a table are left out.
void write_block_text(ReportWriter& out, BlockReader& reader, ReportSection section, std::size_t index,
                      const GameTables& tables) {
    reader.read(section, index, tables);
    bool first = true;
    for (const BlockField& field : reader.fields()) {
        if (is_long_list(field)) continue;
        if (!first) out.text("\n");
        first = false;
        out.text(field.caption);
        if (!field.value.empty()) {
            out.text(" ");
            out.text(field.value);
        }
        for (const std::string_view line : reader.lines(field)) {
            out.text("\n  ");
            out.text(line);
        }
    }
}

// A marker's group: its class with the owner's colours, its table and index, and its title.
void open_marker(ReportWriter& out, std::string_view kind, const OwnerColors& colors, ReportSection section,
                 std::size_t index) {
    out.text("<g class=\"");
    out.text(kind);
    out.text(" ");
    out.text(colors.class_name);
    out.text("\" data-table=\"");
    out.text(section_name(section));
    out.text("\" data-index=\"");
    out.number(coordinate(static_cast<int>(index)));
}

void write_title(ReportWriter& out, BlockReader& reader, ReportSection section, std::size_t index,
                 const GameTables& tables) {
    out.text("<title>");
    write_block_text(out, reader, section, index, tables);
    out.text("</title>");
}

void write_ways(ReportWriter& out, const GameTables& tables, BlockReader& reader) {
    out.text("<g class=\"ways\">");
    for (std::size_t index = 0; index < UNIT_COUNT; ++index) {
        const UnitRecord& unit = tables.units[index];
        if (unit.in_use == 0 || unit.status != UnitRecord::GOING_TO_STATUS) continue;
        // A destination off the map, or the square the unit stands on, has no way to draw.
        if (!on_map(unit.dest_x, unit.dest_y, unit.plane) || (unit.dest_x == unit.x && unit.dest_y == unit.y))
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
        write_title(out, reader, ReportSection::units, index, tables);
        out.text("</line>\n");
    }
    out.text("</g>\n");
}

int city_side(const CityRecord& city) {
    return CITY_SIDES[std::min<std::size_t>(city.size, CityRecord::LAST_SIZE)];
}

void write_city_labels(ReportWriter& out, const GameTables& tables) {
    out.text("<g class=\"labels\">");
    for (const CityRecord& city : tables.cities) {
        if (city.in_use == 0 || !on_map(city.x, city.y, city.plane)) continue;
        out.text("<text class=\"label\"");
        attribute(out, "x", square_x(city.x, city.plane));
        attribute(out, "y", square_y(city.y) + city_side(city) / 2 + 11);
        out.text(">");
        write_markup_text(out, name_text(city.name));
        out.text("</text>\n");
    }
    out.text("</g>\n");
}

void write_cities(ReportWriter& out, const GameTables& tables, BlockReader& reader) {
    out.text("<g class=\"cities\">");
    for (std::size_t index = 0; index < CITY_COUNT; ++index) {
        const CityRecord& city = tables.cities[index];
        if (city.in_use == 0 || !on_map(city.x, city.y, city.plane)) continue;
        open_marker(out, "city", owner_colors(city.owner, tables), ReportSection::cities, index);
        out.text("\">");
        write_title(out, reader, ReportSection::cities, index, tables);
        const int side = city_side(city);
        out.text("<rect");
        attribute(out, "x", square_x(city.x, city.plane) - side / 2);
        attribute(out, "y", square_y(city.y) - side / 2);
        attribute(out, "width", side);
        attribute(out, "height", side);
        out.text(" rx=\"2\"/></g>\n");
    }
    out.text("</g>\n");
}

void write_circles(ReportWriter& out, const GameTables& tables, BlockReader& reader) {
    out.text("<g class=\"circles\">");
    for (std::size_t index = 0; index < WIZARD_COUNT; ++index) {
        const WizardRecord& wizard = tables.wizards[index];
        if (wizard.in_use == 0 || !on_map(wizard.circle_x, wizard.circle_y, wizard.circle_plane)) continue;
        open_marker(out, "circle", banner_colors(wizard.banner_color), ReportSection::wizards, index);
        out.text("\">");
        write_title(out, reader, ReportSection::wizards, index, tables);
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

// The squares of both planes, numbered plane by plane, row by row.
constexpr std::size_t SQUARE_COUNT = PLANES * SQUARES * SQUARES;
std::size_t square_number(int x, int y, int plane) {
    return static_cast<std::size_t>((plane * SQUARES + y) * SQUARES + x);
}

// The units in use on each square, in table order within a square: square s holds
// indexes[starts[s]] up to indexes[starts[s + 1]].
struct UnitsBySquare {
    std::vector<std::uint32_t> starts;
    std::vector<std::uint16_t> indexes;
};

UnitsBySquare units_by_square(const GameTables& tables) {
    UnitsBySquare squares{std::vector<std::uint32_t>(SQUARE_COUNT + 1, 0), {}};
    const auto square_of = [&](const UnitRecord& unit) -> std::optional<std::size_t> {
        if (unit.in_use == 0 || !on_map(unit.x, unit.y, unit.plane)) return std::nullopt;
        return square_number(unit.x, unit.y, unit.plane);
    };
    for (const UnitRecord& unit : tables.units)
        if (const auto square = square_of(unit)) ++squares.starts[*square + 1];
    for (std::size_t square = 0; square < SQUARE_COUNT; ++square)
        squares.starts[square + 1] += squares.starts[square];
    squares.indexes.resize(squares.starts.back());
    std::vector<std::uint32_t> next(squares.starts.begin(), squares.starts.end() - 1);
    for (std::size_t index = 0; index < UNIT_COUNT; ++index)
        if (const auto square = square_of(tables.units[index]))
            squares.indexes[next[*square]++] = static_cast<std::uint16_t>(index);
    return squares;
}

// One owner's units on a square: a disc with their number, listing their indexes.
struct UnitGroup {
    std::span<const std::uint16_t> indexes;
    int x, y, plane;
    bool beside_city;
    int shift;  // leftwards, for a second owner on the same square
};

void write_unit_group(ReportWriter& out, const GameTables& tables, BlockReader& reader,
                      const UnitGroup& group) {
    const OwnerColors& colors = owner_colors(tables.units[group.indexes.front()].owner, tables);
    open_marker(out, "units", colors, ReportSection::units, group.indexes.front());
    for (const std::uint16_t index : group.indexes.subspan(1)) {
        out.text(" ");
        out.number(coordinate(index));
    }
    out.text("\"><title>");
    bool first = true;
    for (const std::uint16_t index : group.indexes) {
        if (!first) out.text("\n\n");
        first = false;
        write_block_text(out, reader, ReportSection::units, index, tables);
    }
    out.text("</title>");
    const int offset = group.beside_city ? UNITS_BESIDE_CITY_OFFSET : 0;
    const int cx = square_x(group.x, group.plane) + offset - group.shift;
    const int cy = square_y(group.y) - offset;
    out.text("<circle class=\"disc\"");
    attribute(out, "cx", cx);
    attribute(out, "cy", cy);
    attribute(out, "r", group.beside_city ? UNITS_BESIDE_CITY_RADIUS : UNITS_RADIUS);
    out.text("/><text");
    attribute(out, "x", cx);
    attribute(out, "y", cy);
    out.text(">");
    out.number(coordinate(static_cast<int>(group.indexes.size())));
    out.text("</text></g>\n");
}

void write_units(ReportWriter& out, const GameTables& tables, BlockReader& reader) {
    const UnitsBySquare squares = units_by_square(tables);
    std::vector<bool> city_there(SQUARE_COUNT, false);
    for (const CityRecord& city : tables.cities)
        if (city.in_use != 0 && on_map(city.x, city.y, city.plane))
            city_there[square_number(city.x, city.y, city.plane)] = true;

    out.text("<g class=\"units-layer\">");
    std::vector<std::uint16_t> group;
    for (int plane = 0; plane < PLANES; ++plane) {
        for (int y = 0; y < SQUARES; ++y) {
            for (int x = 0; x < SQUARES; ++x) {
                const std::size_t square = square_number(x, y, plane);
                const std::span<const std::uint16_t> here(
                    squares.indexes.data() + squares.starts[square],
                    squares.starts[square + 1] - squares.starts[square]);
                // Owners in the order their first unit here comes in the table.
                int shift = 0;
                for (std::size_t first = 0; first < here.size(); ++first) {
                    const std::uint8_t owner = tables.units[here[first]].owner;
                    const auto same_owner = [&](std::uint16_t index) {
                        return tables.units[index].owner == owner;
                    };
                    if (std::any_of(here.begin(), here.begin() + static_cast<std::ptrdiff_t>(first),
                                    same_owner))
                        continue;
                    group.clear();
                    std::copy_if(here.begin() + static_cast<std::ptrdiff_t>(first), here.end(),
                                 std::back_inserter(group), same_owner);
                    write_unit_group(out, tables, reader, {group, x, y, plane, city_there[square], shift});
                    shift += UNITS_OF_ANOTHER_OWNER_SHIFT;
                }
            }
        }
    }
    out.text("</g>\n");
}

// A legend entry's group, placed in its slot of its row.
void open_legend_entry(ReportWriter& out, int slot, int row) {
    out.text("<g class=\"legend\" transform=\"translate(");
    out.number(coordinate(PAD + AXIS + slot * LEGEND_SLOT));
    out.text(" ");
    out.number(coordinate(LEGEND_TOP + row * LEGEND_ROW));
    out.text(")\">");
}

void close_legend_entry(ReportWriter& out, int words_x, std::string_view words) {
    out.text("<text");
    attribute(out, "x", words_x);
    out.text(" y=\"0\">");
    write_markup_text(out, words);
    out.text("</text></g>");
}

// Who is who: each wizard in use and the rebels in their colours; below, what the symbols mean,
// drawn in a grey that is no owner's.
void write_legend(ReportWriter& out, const GameTables& tables) {
    int slot = 0;
    const auto owner_entry = [&](const OwnerColors& colors, std::string_view name) {
        open_legend_entry(out, slot++, 0);
        out.text("<g class=\"");
        out.text(colors.class_name);
        out.text("\"><rect x=\"0\" y=\"-7\" width=\"14\" height=\"14\" rx=\"2\"/></g>");
        close_legend_entry(out, 22, name);
    };
    for (std::size_t wizard = 0; wizard < WIZARD_COUNT; ++wizard)
        if (tables.wizards[wizard].in_use != 0)
            owner_entry(banner_colors(tables.wizards[wizard].banner_color),
                        name_text(tables.wizards[wizard].name));
    owner_entry(owner_colors(REBELS_OWNER, tables), owner_name(REBELS_OWNER, tables));
    out.text("\n");

    open_legend_entry(out, 0, 1);
    out.text(
        "<g class=\"key\"><rect x=\"0\" y=\"-3\" width=\"6\" height=\"6\" rx=\"2\"/>"
        "<rect x=\"10\" y=\"-5\" width=\"10\" height=\"10\" rx=\"2\"/>"
        "<rect x=\"24\" y=\"-8\" width=\"16\" height=\"16\" rx=\"2\"/></g>");
    close_legend_entry(out, 48, CITY_LEGEND);
    open_legend_entry(out, 1, 1);
    out.text(
        "<g class=\"key units\"><circle class=\"disc\" cx=\"7\" cy=\"0\" r=\"6\"/><text x=\"7\" "
        "y=\"0\">3</text></g>");
    close_legend_entry(out, 22, UNITS_LEGEND);
    open_legend_entry(out, 2, 1);
    out.text(
        "<g class=\"key circle\"><circle class=\"halo\" cx=\"11\" cy=\"0\" r=\"9\"/>"
        "<circle class=\"ring\" cx=\"11\" cy=\"0\" r=\"9\"/></g>");
    close_legend_entry(out, 28, CIRCLE_LEGEND);
    open_legend_entry(out, 3, 1);
    out.text("<line class=\"way key\" x1=\"0\" y1=\"0\" x2=\"34\" y2=\"0\" marker-end=\"url(#way-key)\"/>");
    close_legend_entry(out, 44, unit_status_name(UnitRecord::GOING_TO_STATUS));
    out.text("\n");
}
}  // namespace

void write_map(ReportWriter& out, const GameTables& tables) {
    BlockReader reader(write_markup_text);
    out.text("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"world-map\"");
    out.text(" viewBox=\"0 0 ");
    out.number(coordinate(WIDTH));
    out.text(" ");
    out.number(coordinate(HEIGHT));
    out.text("\"");
    attribute(out, "width", WIDTH);
    attribute(out, "height", HEIGHT);
    out.text(" role=\"img\" aria-label=\"");
    out.text(MAP_LABEL);
    out.text("\">\n");
    write_style(out);
    write_arrow_heads(out);
    for (int plane = 0; plane < PLANES; ++plane) write_plane(out, plane);
    write_ways(out, tables, reader);
    write_city_labels(out, tables);
    write_cities(out, tables, reader);
    write_circles(out, tables, reader);
    write_units(out, tables, reader);
    write_legend(out, tables);
    out.text("</svg>\n");
}
