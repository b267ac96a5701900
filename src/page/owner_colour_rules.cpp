// The style rules that give each owner's markers, rows and cards its colours.
#include "map/owner_colors.hpp"
#include "page/page_assets.hpp"

void write_owner_colour_rules(ReportWriter& out, std::string_view selector_start) {
    for (const OwnerColors& colors : owner_palette()) {
        out.text(selector_start);
        out.text(colors.class_name);
        out.text("{--owner:");
        out.text(colors.fill);
        out.text(";--owner-ink:");
        out.text(colors.ink);
        out.text("}\n");
    }
}
