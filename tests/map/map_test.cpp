// The map of games built for it: which markers it draws, where, in whose colours, and what
// their titles say.
#include "map/map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "savegame/loaded_tables.hpp"
#include "svg_elements.hpp"

namespace {
std::string map_of(const SaveBuilder& save) {
    std::string svg;
    ReportWriter out(string_sink(svg), LineEnds::lf);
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
    save.city(3, {.name = "<b>&\"", .race = 6, .x = 0, .y = 0, .owner = 5, .size = 0});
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

// The middle of a marker's shape: a rect's or a circle's.
struct Point {
    double x, y;
};
Point middle(const std::string& element) {
    if (element.find("<rect") != std::string::npos) {
        const std::string rect = element.substr(element.find("<rect"));
        return {attribute_number(rect, "x") + attribute_number(rect, "width") / 2,
                attribute_number(rect, "y") + attribute_number(rect, "height") / 2};
    }
    const std::string circle = element.substr(element.find("<circle"));
    return {attribute_number(circle, "cx"), attribute_number(circle, "cy")};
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
    EXPECT_EQ(element_text(veyras, "text"), "2");
    const std::string title = element_text(veyras, "title");
    EXPECT_EQ(title.find("Owner: Veyra\nUnit Icon: Trireme\n"), 0U) << title;
    EXPECT_NE(title.find("\n\nOwner: Veyra\n"), std::string::npos) << "one block after the other";
    EXPECT_NE(title.find("Moves Left: 0 of 4 Halve Moves"), std::string::npos) << "the second is unit 9";

    const std::string orgrims = marker(svg, "units", "8");
    EXPECT_EQ(orgrims.rfind("<g class=\"units yellow\" ", 0), 0U) << orgrims;
    EXPECT_EQ(element_text(orgrims, "text"), "1");
    EXPECT_NE(middle(orgrims).x, middle(veyras).x) << "two owners' markers on one square both show";

    // Beside a city the units keep clear of its middle; on a square of their own they are in it.
    const Point city = middle(marker(svg, "cities", "0"));
    EXPECT_NE(middle(veyras).x, city.x);
    EXPECT_NE(middle(veyras).y, city.y);
    EXPECT_EQ(elements_with(svg, "data-table=\"units\" data-index=\"5\"").size(), 0U);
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
    const Point at = middle(circle), city = middle(marker(svg, "cities", "0"));
    EXPECT_EQ(at.x, city.x);
    EXPECT_EQ(at.y, city.y);
    EXPECT_EQ(elements_with(svg, "data-table=\"wizards\"").size(), 1U) << "Orgrim's circle lies off the map";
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
