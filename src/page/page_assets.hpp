// The page's style sheet and script, written into every page.
#pragma once

#include <string_view>

extern const std::string_view PAGE_STYLE;
extern const std::string_view PAGE_SCRIPT;
