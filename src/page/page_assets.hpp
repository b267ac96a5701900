// The page's style sheet, script and policy, written into every page (and the history's).
#pragma once

#include <string_view>

#include "report/report_writer.hpp"

extern const std::string_view PAGE_STYLE;
extern const std::string_view PAGE_SCRIPT;
// What every page's layout needs of a script, the history's too: the header's height for the
// headings the navigation leads to, and a table wider than its box folded a card a row.
extern const std::string_view PAGE_LAYOUT_SCRIPT;

// Nothing may be fetched: no script, style, font or picture from anywhere, and no connection.
inline constexpr std::string_view PAGE_CONTENT_SECURITY_POLICY =
    "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:";

// Each owner's colours as the custom properties --owner and --owner-ink of its class, the class
// named after `selector_start` ("." for any element, "tr." for table rows only).
void write_owner_colour_rules(ReportWriter& out, std::string_view selector_start);
