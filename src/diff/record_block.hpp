// Which lines of two records' blocks may differ, found before the blocks are taken apart.
#pragma once

// Private to diff, the comparison's pieces: other modules call diff.hpp or json_differences.hpp.
#if !defined(QMARK_MODULE_DIFF) && !defined(QMARK_TESTS)
#error "diff/record_block.hpp is private to its module"
#endif

#include <cstddef>

#include "report/block_reader.hpp"

// The lines two rendered blocks may differ in: lines first to old_end of the old block and first
// to new_end of the new one. Each starts a field (a label or a list heading) or ends its block;
// the fields before and after them are the same in both, bytes and marks, and comparing the
// blocks' fields between them finds what comparing all of them would.
struct DifferingLines {
    std::size_t first = 0;
    std::size_t old_end = 0;
    std::size_t new_end = 0;
};
DifferingLines differing_lines(const RecordBlock& old_block, const RecordBlock& new_block);
