// The scripts of the history page: the charting library, copied in when the program is built,
// and the page's own, which draws a chart per figure with it.
#pragma once

#include <string_view>

extern const std::string_view CHART_LIBRARY_SCRIPT;
extern const std::string_view HISTORY_SCRIPT;
