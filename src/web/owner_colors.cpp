// The owners' colours: the banners' five, recognisable at a glance on a light map and in a table,
// and told apart by a reader of any of the common kinds of colour vision.
#include "web/owner_colors.hpp"

#include <array>
#include <cstddef>

namespace {
constexpr std::size_t BANNER_COLOR_COUNT = 5;
constexpr std::size_t REBELS_COLORS = BANNER_COLOR_COUNT;
constexpr std::size_t UNKNOWN_OWNER_COLORS = BANNER_COLOR_COUNT + 1;

// Banner colour codes 0..4: blue, green, purple, red, yellow, as Okabe and Ito's palette for
// every kind of colour vision has them (its blue, bluish green, reddish purple, vermillion and
// yellow); the rebels a dark grey that a missing red or green cone does not turn into the reddish
// purple. Seen without red cones, without green ones or without blue ones (Machado's simulation),
// every two of the seven stay at least 12 apart by CIEDE2000. Each ink is the one of black and
// white that reads best on its fill; each owner's marks have a shape of its own besides.
constexpr std::array<OwnerColors, BANNER_COLOR_COUNT + 2> PALETTE = {{
    {"blue", "#0072b2", "#003f63", "#ffffff", OwnerMark::circle},
    {"green", "#009e73", "#00573f", "#000000", OwnerMark::diamond},
    {"purple", "#cc79a7", "#7a3a5f", "#000000", OwnerMark::triangle},
    {"red", "#d55e00", "#6e3000", "#000000", OwnerMark::inverted_triangle},
    {"yellow", "#f0e442", "#7a7000", "#000000", OwnerMark::star},
    {"rebels", "#5f5f5f", "#262626", "#ffffff", OwnerMark::square},
    {"unknown", "#1f2937", "#000000", "#ffffff", OwnerMark::cross},
}};
}  // namespace

std::span<const OwnerColors> owner_palette() { return PALETTE; }

std::string_view mark_name(OwnerMark mark) {
    constexpr std::array<std::string_view, 7> NAMES = {
        "circle", "square", "diamond", "triangle", "inverted-triangle", "star", "cross"};
    return NAMES[static_cast<std::size_t>(mark)];
}

const OwnerColors& banner_colors(std::uint8_t banner_color) {
    return PALETTE[banner_color < BANNER_COLOR_COUNT ? banner_color : UNKNOWN_OWNER_COLORS];
}

const OwnerColors& owner_colors(std::uint8_t owner, const GameTables& tables) {
    if (owner == REBELS_OWNER) return PALETTE[REBELS_COLORS];
    if (owner >= WIZARD_COUNT || tables.wizards[owner].in_use == 0) return PALETTE[UNKNOWN_OWNER_COLORS];
    return banner_colors(tables.wizards[owner].banner_color);
}

void write_owner_colour_rules(OutputWriter& out, std::string_view selector_start, OwnerInk ink) {
    for (const OwnerColors& colors : owner_palette()) {
        out.text(selector_start);
        out.text(colors.class_name);
        out.text("{--owner:");
        out.text(colors.fill);
        if (ink == OwnerInk::given) {
            out.text(";--owner-ink:");
            out.text(colors.ink);
        }
        out.text("}\n");
    }
}
