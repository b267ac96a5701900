// The map of games built for it: which markers it draws, where, in whose colours, and what
// their titles say.
#include "map/map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "savegame/loaded_tables.hpp"
#include "svg_elements.hpp"

namespace {
std::string map_of(const SaveBuilder& save) {
    std::string svg;
    OutputWriter out(string_sink(svg), LineEnds::lf);
    write_map(out, *load(save));
    EXPECT_TRUE(out.finish());
    return svg;
}

constexpr std::uint8_t GOING_TO = 3;

// Two wizards in use, Veyra (purple) and Orgrim (yellow), whose summoning circle lies off the
// map; cities of Veyra, of the rebels and of a wizard who is not in use; units standing
// together, of two owners on one square, and on their way.
SaveBuilder small_world() {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra", .banner_color = 2, .circle_x = 23, .circle_y = 41, .circle_plane = 1});
    save.wizard(1, {.name = "Orgrim", .banner_color = 4, .circle_x = 200, .circle_y = 3});
    save.city(0, {.name = "Tarn Hollow",
                  .race = 8,
                  .x = 23,
                  .y = 41,
                  .plane = 1,
                  .owner = 0,
                  .size = 5,
                  .population = 18,
                  .farmers = 9});
    save.city(3, {.name = "<b>&\"", .race = 6, .x = 5, .y = 30, .owner = 5, .size = 0});
    save.city(4, {.name = "Caf\x82", .race = 6, .x = 59, .y = 59, .owner = 2, .size = 1, .population = 2});
    save.unit(5, {.x = 23, .y = 41, .plane = 1, .owner = 0, .total_moves = 2});
    save.unit(8, {.x = 23, .y = 41, .plane = 1, .owner = 1, .total_moves = 2});
    save.unit(9, {.x = 23, .y = 41, .plane = 1, .owner = 0, .total_moves = 4});
    save.unit(7, {.x = 10, .y = 12, .owner = 5, .dest_x = 14, .dest_y = 15, .status = GOING_TO});
    save.unit(11, {.x = 1, .y = 1, .owner = 0, .dest_x = 200, .dest_y = 3, .status = GOING_TO});
    save.unit(12, {.x = 2, .y = 2, .owner = 1, .dest_x = 2, .dest_y = 2, .status = GOING_TO});
    return save;
}

// The marker group of a table's records; a way has the same attributes but is a line.
std::string marker(const std::string& svg, std::string_view table, std::string_view indexes) {
    std::vector<std::string> groups;
    const std::string attributes =
        "data-table=\"" + std::string(table) + "\" data-index=\"" + std::string(indexes) + "\"";
    for (std::string& element : elements_with(svg, attributes))
        if (element.rfind("<g ", 0) == 0) groups.push_back(std::move(element));
    return groups.size() == 1 ? groups.front() : "(" + std::to_string(groups.size()) + " markers)";
}

// A marker's shape, the first element after its title (a legend entry's first).
std::string shape_element(const std::string& element) {
    const std::size_t title_end = element.find("</title>");
    return element.substr(element.find_first_of('<', title_end == std::string::npos ? 1 : title_end + 1));
}

// The points of a path of straight lines.
std::vector<std::pair<double, double>> path_points(const std::string& path) {
    std::string points = path.substr(path.find(" d=\"") + 4);
    points = points.substr(0, points.find('"'));
    std::replace_if(
        points.begin(), points.end(), [](char c) { return c == 'M' || c == 'L' || c == 'Z'; }, ' ');
    std::istringstream numbers(points);
    std::vector<std::pair<double, double>> found;
    double x = 0, y = 0;
    while (numbers >> x >> y) found.emplace_back(x, y);
    return found;
}

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};
Box box_around(const std::vector<std::pair<double, double>>& points) {
    Box box;
    for (const auto& [x, y] : points) {
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
    return box;
}

// The middle of a marker's shape: a rect's, a circle's, or that of the box around a path's points.
struct Point {
    double x, y;
};
Point middle(const std::string& element) {
    const std::string first = shape_element(element);
    if (first.rfind("<rect", 0) == 0)
        return {attribute_number(first, "x") + attribute_number(first, "width") / 2,
                attribute_number(first, "y") + attribute_number(first, "height") / 2};
    if (first.rfind("<path", 0) == 0) {
        const Box box = box_around(path_points(first));
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    return {attribute_number(first, "cx"), attribute_number(first, "cy")};
}

// The kind of a marker's shape, or of a legend entry's, whatever its place and size: "<rect",
// "<circle", or a path's points in quarters of the box around them, "<path 2,0 4,4 0,4".
std::string shape_of(const std::string& element) {
    const std::string first = shape_element(element);
    if (first.rfind("<path", 0) != 0) return first.substr(0, first.find(' '));
    const auto points = path_points(first);
    const Box box = box_around(points);
    std::string shape = "<path";
    for (const auto& [x, y] : points) {
        const auto quarters = [](double at, double from, double to) {
            return std::to_string(std::lround((at - from) / (to - from) * 4));
        };
        shape += " " + quarters(x, box.left, box.right) + "," + quarters(y, box.top, box.bottom);
    }
    return shape;
}

TEST(Map, DrawsEachCityInItsOwnersColours) {
    const std::string svg = map_of(small_world());
    const struct {
        std::string_view index;
        std::string_view starts;
    } cases[] = {
        {"0", "<g class=\"city purple\" "},   // Veyra's banner colour
        {"3", "<g class=\"city rebels\" "},   // the rebels' grey
        {"4", "<g class=\"city unknown\" "},  // a wizard who is not in use
    };
    for (const auto& c : cases)
        EXPECT_EQ(marker(svg, "cities", c.index).rfind(c.starts, 0), 0U) << marker(svg, "cities", c.index);
    EXPECT_EQ(elements_with(svg, "data-table=\"cities\"").size(), 3U);
}

TEST(Map, TitlesACityWithWhatTheReportSaysOfItButItsBuildings) {
    const std::string svg = map_of(small_world());
    EXPECT_EQ(element_text(marker(svg, "cities", "0"), "title"),
              "Name: Tarn Hollow\nRace: High Men\nMayor: Veyra\nSize: Capital\nPopulation: 18 (9 Farmers)\n"
              "Location: 23X 41Y Myrror\nEnchantments:");
}

TEST(Map, EscapesNamesAndReadsThemAsCodePage437) {
    const std::string svg = map_of(small_world());
    EXPECT_NE(svg.find(">&lt;b&gt;&amp;&quot;</text>"), std::string::npos);
    EXPECT_NE(element_text(marker(svg, "cities", "3"), "title").find("Name: &lt;b&gt;&amp;&quot;\n"),
              std::string::npos);
    EXPECT_EQ(svg.find("<b>"), std::string::npos);
    EXPECT_NE(svg.find(">Caf\u00E9</text>"), std::string::npos);
}

// Cities of every size on one row of Arcanus, and one on Myrror's first square.
TEST(Map, SizesCitiesBySizeAndPlacesThemBySquareAndPlane) {
    SaveBuilder save;
    for (std::uint8_t size = 0; size <= 5; ++size)
        save.city(size, {.race = 6,
                         .x = static_cast<std::uint8_t>(10 + size),
                         .y = 20,
                         .owner = 5,
                         .size = size,
                         .population = static_cast<std::uint8_t>(size == 0 ? 0 : 1)});
    save.city(6, {.race = 6, .x = 10, .y = 21, .owner = 5, .size = 1, .population = 1});
    save.city(7, {.race = 6, .x = 59, .y = 20, .owner = 5, .size = 1, .population = 1});
    save.city(8, {.race = 6, .x = 0, .y = 20, .plane = 1, .owner = 5, .size = 1, .population = 1});
    const std::string svg = map_of(save);

    double last_width = 0;
    for (int size = 0; size <= 5; ++size) {
        const std::string city = marker(svg, "cities", std::to_string(size));
        const double width = attribute_number(city.substr(city.find("<rect")), "width");
        EXPECT_GT(width, last_width) << "size " << size;
        last_width = width;
    }
    const Point first = middle(marker(svg, "cities", "0")), second = middle(marker(svg, "cities", "1"));
    const Point below = middle(marker(svg, "cities", "6"));
    const Point east_edge = middle(marker(svg, "cities", "7")), myrror = middle(marker(svg, "cities", "8"));
    const double square = second.x - first.x;
    EXPECT_GT(square, 0);
    EXPECT_EQ(first.y, second.y);
    EXPECT_EQ(below.x, first.x);
    EXPECT_EQ(below.y - first.y, square);
    EXPECT_EQ(east_edge.x - first.x, 49 * square);
    EXPECT_GT(myrror.x, east_edge.x);
    EXPECT_EQ(myrror.y, first.y);
}

TEST(Map, GathersEachOwnersUnitsOnASquareInOneMarker) {
    const std::string svg = map_of(small_world());
    const std::string veyras = marker(svg, "units", "5 9");
    EXPECT_EQ(veyras.rfind("<g class=\"units purple\" ", 0), 0U) << veyras;
    const std::string title = element_text(veyras, "title");
    EXPECT_EQ(title.find("Owner: Veyra\nUnit Icon: Trireme\n"), 0U) << title;
    EXPECT_NE(title.find("\n\nOwner: Veyra\n"), std::string::npos) << "one block after the other";
    EXPECT_NE(title.find("Moves Left: 0 of 4 Halve Moves"), std::string::npos) << "the second is unit 9";

    // Two owners share the square's disc, a slice each, and their number is added up.
    const std::string orgrims = marker(svg, "units", "8");
    EXPECT_EQ(orgrims.rfind("<g class=\"units yellow\" ", 0), 0U) << orgrims;
    EXPECT_NE(veyras.find("<path class=\"disc\""), std::string::npos) << veyras;
    EXPECT_NE(orgrims.find("<path class=\"disc\""), std::string::npos) << orgrims;
    const auto slice = [](const std::string& group) { return group.substr(group.find("<path")); };
    EXPECT_NE(slice(veyras), slice(orgrims));
    const std::size_t shared = svg.find("<text class=\"count shared\"", svg.find(orgrims));
    EXPECT_EQ(element_text(svg.substr(shared), "text"), "3");
    EXPECT_EQ(elements_with(svg, "data-table=\"units\" data-index=\"5\"").size(), 0U);

    // On a square of their own the units' disc is in its middle, with their number.
    const std::string alone = marker(svg, "units", "7");
    EXPECT_EQ(element_text(alone, "text"), "1");
}

// Up to six owners on one square, with and without a city there: every slice of the disc lies
// inside the square, and beside a city the disc keeps clear of the whole city, off its corner.
TEST(Map, KeepsEveryOwnersSliceInsideItsSquareOrBesideItsCity) {
    for (const bool city : {false, true}) {
        for (std::uint8_t owners = 1; owners <= 6; ++owners) {
            SaveBuilder save;
            for (std::uint8_t w = 0; w < 5; ++w) save.wizard(w, {.name = "W", .banner_color = w});
            if (city) save.city(0, {.race = 6, .x = 30, .y = 30, .owner = 5, .size = 5, .population = 1});
            for (std::uint8_t owner = 0; owner < owners; ++owner)
                save.unit(owner, {.x = 30, .y = 30, .owner = owner, .total_moves = 1});
            const std::string svg = map_of(save);
            SCOPED_TRACE(std::to_string(owners) + (city ? " owners beside a city" : " owners"));
            // The square: from the first land's corner, 30 squares of 14 units in.
            const std::string land = element_with(svg, "class=\"land plane-0\"");
            const double left = attribute_number(land, "x") + 30 * 14,
                         top = attribute_number(land, "y") + 30 * 14;
            const auto discs = elements_with(svg, "class=\"disc\"");
            ASSERT_EQ(discs.size(), owners + 2U);  // and the legend's two
            for (std::size_t d = 0; d + 2 < discs.size(); ++d) {
                const std::string& disc = discs[d];
                // A circle's extent, or every point of a slice's path with the radius around its middle.
                double cx = attribute_number(disc, "cx"), cy = attribute_number(disc, "cy"),
                       r = attribute_number(disc, "r");
                if (disc.rfind("<path", 0) == 0) {
                    const std::string d_text = disc.substr(disc.find("d=\"M") + 4);
                    cx = std::stod(d_text);
                    cy = std::stod(d_text.substr(d_text.find(' ')));
                    r = std::stod(d_text.substr(d_text.find('A') + 1));
                }
                const double outline = 0.5;
                if (!city) {
                    EXPECT_GE(cx - r - outline, left) << disc;
                    EXPECT_LE(cx + r + outline, left + 14) << disc;
                    EXPECT_GE(cy - r - outline, top) << disc;
                    EXPECT_LE(cy + r + outline, top + 14) << disc;
                } else {
                    // A Capital's square mark fills its square: the disc keeps off every point of
                    // it, and stays by its corner, within the next square up and to the right.
                    const double nearest_x = std::clamp(cx, left, left + 14),
                                 nearest_y = std::clamp(cy, top, top + 14);
                    EXPECT_GT(std::hypot(cx - nearest_x, cy - nearest_y), r + outline) << disc;
                    EXPECT_LE(cx + r + outline, left + 28) << disc;
                    EXPECT_GE(cy - r - outline, top - 14) << disc;
                    EXPECT_GE(r, 5) << disc;
                }
            }
        }
    }
}

// Beside a city the disc takes the upper right corner, unless a city of a square around it is
// there or the map ends there: then the first corner that is clear of both.
TEST(Map, PutsTheDiscBesideACityOffTheFirstCornerClearOfTheCitiesAroundAndOnTheMap) {
    struct Neighbour {
        std::uint8_t x, y;
    };
    const struct {
        const char* why;
        std::uint8_t x, y;
        std::vector<Neighbour> cities;
        int across, down;  // the corner the disc is off: +1 right or down, -1 left or up
    } cases[] = {
        {"nothing around", 30, 30, {}, 1, -1},
        {"a city to the upper right", 30, 30, {{31, 29}}, -1, -1},
        {"a city directly above, clear of the corner", 30, 30, {{30, 29}}, 1, -1},
        {"cities to the upper right and left", 30, 30, {{31, 29}, {29, 29}}, 1, 1},
        {"the map's right edge", 59, 30, {}, -1, -1},
        {"the map's top edge", 30, 0, {}, 1, 1},
        {"cities all around", 30, 30, {{29, 29}, {30, 29}, {31, 29}, {29, 31}, {30, 31}, {31, 31}}, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SaveBuilder save;
        save.city(0, {.race = 6, .x = c.x, .y = c.y, .owner = 5, .size = 5, .population = 1});
        std::uint16_t index = 1;
        for (const Neighbour& n : c.cities)
            save.city(index++, {.race = 6, .x = n.x, .y = n.y, .owner = 5, .size = 5, .population = 1});
        save.unit(0, {.x = c.x, .y = c.y, .owner = 5, .total_moves = 1});
        const std::string svg = map_of(save);
        const Point city = middle(marker(svg, "cities", "0")), disc = middle(marker(svg, "units", "0"));
        EXPECT_EQ(disc.x > city.x ? 1 : -1, c.across);
        EXPECT_EQ(disc.y > city.y ? 1 : -1, c.down);
        // The box around the disc (radius 5 at least) past the box around the city's mark, 7 units
        // from its middle either way.
        EXPECT_GT(std::abs(disc.x - city.x), 7 + 5);
        EXPECT_GT(std::abs(disc.y - city.y), 7 + 5);
    }
}

// A unit on its way to the square it stands on has no way to draw: a ring marks its square, in
// its owner's colour, and the legend says what the ring is.
TEST(Map, MarksAUnitGoingToTheSquareItStandsOn) {
    const std::string svg = map_of(small_world());
    const std::string stay =
        element_with(svg, "<circle class=\"stay yellow\" data-table=\"units\" data-index=\"12\"");
    ASSERT_EQ(stay.rfind("<circle", 0), 0U) << stay;
    EXPECT_EQ(attribute_number(stay, "cx"), middle(marker(svg, "units", "12")).x);
    EXPECT_EQ(attribute_number(stay, "cy"), middle(marker(svg, "units", "12")).y);
    EXPECT_NE(element_text(stay, "title").find("Status: Going To"), std::string::npos);
    EXPECT_NE(svg.find(">Going To its own square</text>"), std::string::npos);
    EXPECT_EQ(elements_with(svg, "class=\"stay ").size(), 2U);  // and the legend's
}

// A name with no room for all of it is shortened, and its title holds the whole of it.
TEST(Map, ShortensANameThatHasNoRoomAndTitlesItWithTheWholeName) {
    SaveBuilder save;
    // A city in the corner, walled in by units on every square around it but two short rows below.
    save.city(0,
              {.name = "Longname Hold", .race = 6, .x = 0, .y = 0, .owner = 5, .size = 1, .population = 1});
    std::size_t unit = 0;
    for (std::uint8_t x = 0; x < 10; ++x)
        for (std::uint8_t y = 0; y < 10; ++y)
            if ((x != 0 || y != 0) && !((y == 1 || y == 2) && x < 3))
                save.unit(unit++, {.x = x, .y = y, .owner = 5, .total_moves = 1});
    const std::string svg = map_of(save);
    const std::string label = element_with(svg, "class=\"label shortened\"");
    ASSERT_EQ(label.rfind("<text", 0), 0U) << label;
    EXPECT_EQ(element_text(label, "title"), "Longname Hold");
    const std::string shown = label.substr(label.find('>') + 1, label.find("<title>") - label.find('>') - 1);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
    EXPECT_EQ(std::string("Longname Hold").rfind(shown.substr(0, shown.size() - 3), 0), 0U) << shown;
}

TEST(Map, DrawsAWayForEachUnitGoingToASquareOfTheMap) {
    const std::string svg = map_of(small_world());
    const std::string way =
        element_with(svg, "<line class=\"way rebels\" data-table=\"units\" data-index=\"7\"");
    ASSERT_EQ(way.rfind("<line", 0), 0U) << way;
    const Point from = middle(marker(svg, "units", "7"));
    EXPECT_EQ(attribute_number(way, "x1"), from.x);
    EXPECT_EQ(attribute_number(way, "y1"), from.y);
    EXPECT_EQ(element_text(way, "title").find("Owner: Rebels\nUnit Icon: Trireme\n"), 0U) << way;
    const double square = (attribute_number(way, "x2") - from.x) / 4;  // 10 to 14
    EXPECT_GT(square, 0);
    EXPECT_EQ(attribute_number(way, "y2") - from.y, 3 * square);  // 12 to 15
    // Unit 11 goes off the map, unit 12 to where it stands, the others nowhere.
    const auto ways = elements_with(svg, "data-table=\"units\"");
    EXPECT_EQ(std::count_if(ways.begin(), ways.end(),
                            [](const std::string& element) { return element.rfind("<line", 0) == 0; }),
              1);
}

TEST(Map, MarksEachSummoningCircleOnTheMap) {
    const std::string svg = map_of(small_world());
    const std::string circle = marker(svg, "wizards", "0");
    EXPECT_EQ(circle.rfind("<g class=\"circle purple\" ", 0), 0U) << circle;
    EXPECT_EQ(element_text(circle, "title").find("Name: Veyra\nPortrait: Merlin\nBanner Color: Purple\n"),
              0U);
    // The city's mark is drawn to a tenth of a unit.
    const Point at = middle(circle), city = middle(marker(svg, "cities", "0"));
    EXPECT_NEAR(at.x, city.x, 0.1);
    EXPECT_NEAR(at.y, city.y, 0.1);
    EXPECT_EQ(elements_with(svg, "data-table=\"wizards\"").size(), 1U) << "Orgrim's circle lies off the map";
}

// Colour is never the only cue: each of the five banner colours, the rebels and an owner not in
// use has a shape of its own, and its cities, its units and its entry in the legend are in it.
TEST(Map, DrawsEachOwnersCitiesUnitsAndLegendEntryInAShapeOfItsOwn) {
    SaveBuilder save;
    const std::vector<std::string> names = {"Ann", "Bel", "Cyr", "Dov", "Eno"};
    for (std::uint8_t w = 0; w < 5; ++w) save.wizard(w, {.name = names[w], .banner_color = w});
    for (std::uint8_t owner = 0; owner <= 5; ++owner) {
        const auto x = static_cast<std::uint8_t>(5 + 4 * owner);
        save.city(owner, {.race = 6, .x = x, .y = 10, .owner = owner, .size = 3, .population = 1});
        save.unit(owner, {.x = x, .y = 20, .owner = owner, .total_moves = 1});
    }
    const std::string svg = map_of(save);
    std::set<std::string> shapes;
    for (std::uint8_t owner = 0; owner <= 5; ++owner) {
        const std::string index = std::to_string(owner);
        const std::string city = shape_of(marker(svg, "cities", index));
        SCOPED_TRACE("owner " + index + ": " + city);
        EXPECT_EQ(shape_of(marker(svg, "units", index)), city);
        shapes.insert(city);
        const std::string name = owner == 5 ? "Rebels" : names[owner];
        const std::size_t words = svg.find(">" + name + "</text>");
        ASSERT_NE(words, std::string::npos);
        const std::size_t entry = svg.rfind("<g class=\"legend\"", words);
        EXPECT_EQ(shape_of(svg.substr(svg.find("\"><g class=", entry) + 2)), city);
    }
    // A city of a wizard not in use, whom no legend names.
    shapes.insert(shape_of(marker(map_of(small_world()), "cities", "4")));
    EXPECT_EQ(shapes.size(), 7U);
}

TEST(Map, NamesInItsLegendEachWizardInUseAndTheRebels) {
    const std::string svg = map_of(small_world());
    const std::string legend = svg.substr(svg.find("<g class=\"legend\""));
    EXPECT_NE(legend.find(">Veyra</text>"), std::string::npos);
    EXPECT_NE(legend.find(">Orgrim</text>"), std::string::npos);
    EXPECT_NE(legend.find(">Rebels</text>"), std::string::npos);
    EXPECT_EQ(legend.find("Error"), std::string::npos);
}

TEST(Map, OfAnEmptyGameIsBothPlanesWithoutMarkers) {
    const std::string svg = map_of(SaveBuilder());
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0U);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_NE(svg.find(">Arcanus</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Myrror</text>"), std::string::npos);
    EXPECT_EQ(svg.find("data-index"), std::string::npos);
}
}  // namespace
