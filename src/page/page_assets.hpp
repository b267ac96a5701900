// The page's style sheet and script, written into every page (and the history's).
#pragma once

#include <string_view>

extern const std::string_view PAGE_STYLE;
extern const std::string_view PAGE_SCRIPT;
// What every page's layout needs of a script, the history's too: the header's height for the
// headings the navigation leads to, and a table wider than its box folded a card a row.
extern const std::string_view PAGE_LAYOUT_SCRIPT;
