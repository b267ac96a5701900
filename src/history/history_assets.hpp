// The scripts of the history page: the charting library, copied in when the program is built,
// and the page's own, which draws a chart per figure with it.
#pragma once

// Private to history, the page's script and style: other modules call history.hpp.
#if !defined(QMARK_MODULE_HISTORY) && !defined(QMARK_TESTS)
#error "history/history_assets.hpp is private to its module"
#endif

#include <string_view>

extern const std::string_view CHART_LIBRARY_SCRIPT;
extern const std::string_view HISTORY_SCRIPT;
