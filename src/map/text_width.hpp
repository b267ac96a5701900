// How wide a line of the map's text is drawn, so that labels can be placed where nothing covers
// them without a browser to measure them.
#pragma once

// Private to map, a piece of the map: other modules call map.hpp.
#if !defined(QMARK_MODULE_MAP) && !defined(QMARK_TESTS)
#error "map/text_width.hpp is private to its module"
#endif

#include <string_view>

// The width of a text from the saved game (code page 437 bytes) in the map's typeface, in ems:
// the advance of each character added up. A character outside printable ASCII counts as a full
// em, as wide as the widest, so that an estimate is never narrower than the text drawn.
double text_width_in_ems(std::string_view saved);

// The width of the ellipsis that ends a shortened label, in ems.
double ellipsis_width_in_ems();
