// The columns of a section's table: the captions of the section's complete block, the block with
// every field a record of the section can have, in the report's order.
#pragma once

#include <string_view>
#include <vector>

#include "report/report.hpp"

std::vector<std::string_view> complete_block_captions(ReportSection section);
