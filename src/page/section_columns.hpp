// The columns of a section's table: the captions of the section's complete block, the block with
// every field a record of the section can have, in the report's order.
#pragma once

// Private to page, a piece of the page: other modules call page.hpp.
#if !defined(QMARK_MODULE_PAGE) && !defined(QMARK_TESTS)
#error "page/section_columns.hpp is private to its module"
#endif

#include <string_view>
#include <vector>

#include "report/report.hpp"

std::vector<std::string_view> complete_block_captions(ReportSection section);
