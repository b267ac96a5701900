// Labels placed among many markers: every label shown is inside the land and clear of every
// marker and every other label, however crowded the plane and wherever the markers lie (some
// beyond the land's edge). Each label is tested here against every box, not through the grid
// the placing files them in: a box the grid missed would show as a label in the way of it.
#include "map/label_placement.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "map/map_geometry.hpp"
#include "map/text_width.hpp"

namespace {
MapBox grown(const MapBox& box, double by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// The box the text of a label placed covers, worked out from where the map draws it: the middle
// of its baseline, and the width of the bytes drawn at the labels' size.
MapBox drawn_box(const PlacedLabel& label, double width_in_ems) {
    using namespace map_geometry;
    const double w = width_in_ems * LABEL_FONT_SIZE;
    return {label.x - w / 2, label.baseline - ASCENT * LABEL_FONT_SIZE, label.x + w / 2,
            label.baseline + DESCENT * LABEL_FONT_SIZE};
}

TEST(LabelPlacement, EveryLabelShownIsInsideAndClearOfEveryMarkerAndLabel) {
    using map_geometry::LABEL_FONT_SIZE;
    const MapBox land = {34, 64, 34 + map_geometry::PLANE_SIZE, 64 + map_geometry::PLANE_SIZE};
    std::mt19937 random(33);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    for (const std::size_t crowd : {std::size_t{20}, std::size_t{150}, std::size_t{600}}) {
        std::vector<std::string> names;
        std::vector<LabelRequest> requests;
        std::vector<MapBox> obstacles;
        std::vector<std::size_t> markers;  // by label: its marker among the obstacles
        for (std::size_t k = 0; k < crowd; ++k) {
            std::string name(static_cast<std::size_t>(between(1, 24)), 'x');
            for (char& c : name) c = static_cast<char>(between('A', 'z'));
            names.push_back(name);
            // Markers a little beyond the land too, and one over a whole corner.
            const double x = between(land.left - 20, land.right + 20);
            const double y = between(land.top - 20, land.bottom + 20);
            const double half = between(2, 7);
            markers.push_back(obstacles.size());
            obstacles.push_back({x - half, y - half, x + half, y + half});
            if (k % 3 == 0) obstacles.push_back({x + half, y - 4, x + half + between(4, 30), y + 4});
        }
        obstacles.push_back({land.left - 50, land.top - 50, land.left + 40, land.top + 40});
        for (std::size_t k = 0; k < crowd; ++k) {
            const MapBox& marker = obstacles[markers[k]];
            requests.push_back({(marker.left + marker.right) / 2, (marker.top + marker.bottom) / 2,
                                (marker.right - marker.left) / 2, names[k]});
        }
        const std::vector<PlacedLabel> placed = place_labels(requests, obstacles, land);
        ASSERT_EQ(placed.size(), requests.size());

        std::vector<MapBox> shown;
        std::size_t shortened = 0;
        for (std::size_t k = 0; k < placed.size(); ++k) {
            if (!placed[k].shown) continue;
            const std::string_view drawn = std::string_view(names[k]).substr(0, placed[k].bytes);
            const double ems =
                text_width_in_ems(drawn) + (placed[k].shortened ? ellipsis_width_in_ems() : 0.0);
            const MapBox box = drawn_box(placed[k], ems);
            if (placed[k].shortened) ++shortened;
            // A hair inside the room, for the rounding of a box worked out again from its middle.
            const MapBox room = grown(box, LABEL_ROOM - 1e-6);
            EXPECT_TRUE(grown(box, -1e-6).inside(land)) << crowd << ": label " << k;
            for (const MapBox& obstacle : obstacles)
                EXPECT_FALSE(room.overlaps(obstacle)) << crowd << ": label " << k;
            for (const MapBox& other : shown) EXPECT_FALSE(room.overlaps(other)) << crowd << ": label " << k;
            shown.push_back(box);
        }
        EXPECT_GT(shown.size(), crowd / 4) << crowd << ": most labels find a place";
        if (crowd == 600) {
            EXPECT_GT(shortened, 0U) << "a crowded plane shortens some names";
        }
    }
}
}  // namespace
