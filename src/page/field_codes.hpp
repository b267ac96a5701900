// The codes behind the report's values, for the page's tooltips: each as the record's view holds it
// for the value's line ("race 8", "spell 0, state 2"), named as JSON names them.
#pragma once

// Private to page, a piece of the page: other modules call page.hpp.
#if !defined(QMARK_MODULE_PAGE) && !defined(QMARK_TESTS)
#error "page/field_codes.hpp is private to its module"
#endif

#include <span>

#include "output/output_writer.hpp"
#include "report/record_view.hpp"

// The codes of a cell or a list line as its title attribute, written straight through the page's
// writer: ` title="race 8, plane 1"`, or nothing at all when there is no code.
void write_code_title(OutputWriter& out, std::span<const FieldCode> codes);
