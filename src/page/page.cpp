// The page: its head with the style, the title and a line of links, the map, the four tables and
// the script.
#include "page/page.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "map/map.hpp"
#include "page/breakable_names.hpp"
#include "page/left_out_section.hpp"
#include "page/page_assets.hpp"
#include "page/record_bytes.hpp"
#include "page/record_tables.hpp"
#include "page/wizard_cards.hpp"
#include "report/record_view.hpp"
#include "report/report.hpp"
#include "web/content_policy.hpp"
#include "web/markup_text.hpp"
#include "web/page_head.hpp"

namespace {
// The page's own words.
constexpr std::string_view KICKER = "Saved game";
// Used for both the link and the heading it leads to, so the two always read the same.
constexpr std::string_view MAP_HEADING = "Map";
// Shared by the navigation and the summary's heading in write_page.
constexpr std::string_view SUMMARY_HEADING = "At a glance";
// The section's heading is a separate constant in left_out_section.cpp, so a change of wording has
// to be made in both places.
constexpr std::string_view LEFT_OUT_LINK = "Left out";

// Passes the page's own style and that of the bytes panel together. The selector start "." turns
// an owner's class name into a class selector, which fits the class that write_record_table puts
// on a row; the style sheet then reads the owner's colour from --owner.
void write_head(OutputWriter& out, std::string_view title) {
    // Each owner's colours for the rows of the tables and the wizards' cards.
    write_page_head(out, {.title = title,
                          .policy = PAGE_CONTENT_SECURITY_POLICY,
                          .more_allowed = {},
                          .styles = {PAGE_STYLE, BYTES_STYLE},
                          .owner_selector = ".",
                          .owner_ink = OwnerInk::given});
}

// Each link's target is an id written elsewhere: "summary" and "map" by write_page, a section's
// name by write_record_table, and "left-out" by write_left_out_section. Changing an id on one side
// alone leaves a link that goes nowhere.
void write_navigation(OutputWriter& out, const GameTables& tables) {
    out.text("<nav><a href=\"#summary\">");
    out.text(SUMMARY_HEADING);
    out.text("</a><a href=\"#map\">");
    out.text(MAP_HEADING);
    out.text("</a>");
    // The same list drives the loop over the tables in write_page, so the links stand in the order
    // of the sections.
    for (const GameTable section : REPORT_SECTIONS) {
        out.text("<a href=\"#");
        out.text(section_name(section));
        out.text("\">");
        out.text(section_title(section));
        out.text(" <span class=\"count\">");
        // The count has to fit a signed 16-bit number, at most 32767; the heading of the section's
        // table narrows its count in the same way.
        out.number(static_cast<std::int16_t>(records_in_use(section, tables)));
        out.text("</span></a>");
    }
    out.text("<a href=\"#left-out\">");
    out.text(LEFT_OUT_LINK);
    out.text(" <span class=\"count\">");
    // Walks the tables for the left-out records once here, ahead of the section that lists them.
    out.text(std::to_string(left_out_count(tables)));
    out.text("</span></a></nav>\n");
}
}  // namespace

// Writes the document from top to bottom in one pass. write_head comes first, and from there this
// function opens the body and closes both the body and the html element. The panel and the scripts
// come last because the scripts look up their elements as soon as they run, without waiting for
// the page to load.
void write_page(OutputWriter& out, const GameTables& tables, std::string_view title,
                std::uint64_t file_bytes) {
    write_head(out, title);
    out.text("<body>\n<header class=\"top\"><p class=\"kicker\">");
    out.text(KICKER);
    out.text("</p><h1>");
    // The title is a path as given, which may hold characters such as "&" that mean something in
    // HTML, so it is not written with plain text().
    write_markup_utf8(out, title);
    out.text("</h1>\n");
    write_navigation(out, tables);
    out.text("</header>\n<main>\n");
    // Placed first in main, so a warning about the length is seen before any content drawn from
    // the file.
    write_file_warning(out, file_bytes);
    out.text("<section class=\"summary\" id=\"summary\">\n<h2>");
    out.text(SUMMARY_HEADING);
    out.text("</h2>\n");
    write_wizard_cards(out, tables);
    out.text("</section>\n<section class=\"map\" id=\"map\">\n<h2>");
    out.text(MAP_HEADING);
    out.text("</h2>\n<figure class=\"planes\">\n");
    // Each record in use is read once, for its title on the map and its row in its table.
    const SectionViews views(tables, write_breakable_name);
    // The map and the tables below draw on the same views, which is why these are built before the
    // map and have to live until the last table is written.
    write_map_pieces(out, tables, views);
    out.text("</figure>\n</section>\n");
    // A section with no record in use is still written, with a heading and an empty text, so its
    // navigation link keeps a target.
    for (const GameTable section : REPORT_SECTIONS) write_record_table(out, section, tables, views[section]);
    write_left_out_section(out, tables);
    out.text("</main>\n");
    // Has to come before the scripts: BYTES_SCRIPT looks for the layout data and the panel once,
    // and does nothing at all if either is not there yet.
    write_bytes_panel(out);
    out.text("<script>\n");
    // The three scripts share one element. Each wraps its names in a function of its own, so
    // constants such as "table" or "title" do not clash. The "use strict" at the very start covers
    // the whole element, and an uncaught error in one script would keep those after it from
    // running.
    out.lines(PAGE_SCRIPT);
    // Takes off the "folded" class before it measures, since a folded table fits its box and would
    // otherwise never unfold. One pixel of excess is allowed: in a box 800 wide a table of 801
    // stays a table and one of 802 folds. The labels are stored on the cells themselves, so they
    // stay right when sorting moves the rows.
    out.lines(PAGE_LAYOUT_SCRIPT);
    out.lines(BYTES_SCRIPT);
    out.text("</script>\n</body>\n</html>\n");
}
