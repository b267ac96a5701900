// The owners' colours: the banners' five, recognisable at a glance on a light map and in a table.
#include "map/owner_colors.hpp"

#include <array>
#include <cstddef>

namespace {
constexpr std::size_t BANNER_COLOR_COUNT = 5;
constexpr std::size_t REBELS_COLORS = BANNER_COLOR_COUNT;
constexpr std::size_t UNKNOWN_OWNER_COLORS = BANNER_COLOR_COUNT + 1;

// Banner colour codes 0..4: blue, green, purple, red, yellow. Yellow and grey carry dark ink.
constexpr std::array<OwnerColors, BANNER_COLOR_COUNT + 2> PALETTE = {{
    {"blue", "#2563eb", "#1e3a8a", "#ffffff"},
    {"green", "#16a34a", "#14532d", "#ffffff"},
    {"purple", "#9333ea", "#4c1d95", "#ffffff"},
    {"red", "#dc2626", "#7f1d1d", "#ffffff"},
    {"yellow", "#facc15", "#854d0e", "#1f2937"},
    {"rebels", "#9ca3af", "#374151", "#111827"},
    {"unknown", "#1f2937", "#000000", "#ffffff"},
}};
}  // namespace

std::span<const OwnerColors> owner_palette() { return PALETTE; }

const OwnerColors& banner_colors(std::uint8_t banner_color) {
    return PALETTE[banner_color < BANNER_COLOR_COUNT ? banner_color : UNKNOWN_OWNER_COLORS];
}

const OwnerColors& owner_colors(std::uint8_t owner, const GameTables& tables) {
    if (owner == REBELS_OWNER) return PALETTE[REBELS_COLORS];
    if (owner >= WIZARD_COUNT || tables.wizards[owner].in_use == 0) return PALETTE[UNKNOWN_OWNER_COLORS];
    return banner_colors(tables.wizards[owner].banner_color);
}
