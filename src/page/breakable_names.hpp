// Names in the page's tables, written so that a long run of letters can wrap.
#pragma once

// Private to page, a piece of the page: other modules call page.hpp.
#if !defined(QMARK_MODULE_PAGE) && !defined(QMARK_TESTS)
#error "page/breakable_names.hpp is private to its module"
#endif

#include <cstddef>
#include <string_view>

#include "output/output_writer.hpp"

// A text from the saved game as markup (write_markup_text), with a WORD_BREAK after every
// LONGEST_UNBROKEN_RUN bytes of a run without a space: a name a game writes wraps between its
// words only ("Brindlemere" stays whole; a table too wide for it folds instead), and a run of
// letters longer than any word still fits a folded table's cell.
inline constexpr std::size_t LONGEST_UNBROKEN_RUN = 20;
void write_breakable_name(OutputWriter& out, std::string_view saved);
