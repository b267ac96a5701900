// What differs between two records of the same kind, line by line in the report's words.
#pragma once

// Private to diff, the comparison's pieces: other modules call diff.hpp or json_differences.hpp.
#if !defined(QMARK_MODULE_DIFF) && !defined(QMARK_TESTS)
#error "diff/block_changes.hpp is private to its module"
#endif

#include <span>
#include <string_view>
#include <vector>

#include "report/record_view.hpp"

// One difference, written as one line.
struct Change {
    enum class Kind {
        field,    // a label whose value differs: old_text and new_text are the two values
        entry,    // a list line that changed: both share `entry`, then old_text and new_text
        removed,  // a list line only the old block has: old_text
        added,    // a list line only the new block has: new_text
    };
    Kind kind;
    std::string_view caption;  // of the label or list heading, with its colon
    std::string_view entry;
    std::string_view old_text;
    std::string_view new_text;
};

// Appends the differences between two records' views to changes, in the order of their fields.
//
// Fields are matched by caption. A list's lines are compared as a set, each line with as many
// copies as it has; a line that went and one that came which name the same entry (their keys,
// as the record's description gives them: a spell and its state, a building and its state, an
// enchantment and its caster, a realm and its books, a bonus, a hero's item slot) are one change
// of that entry.
// A list's changes come in the order of the old list's lines, then the lines that came in the
// order of the new list.
void compare_views(std::span<const ViewField> old_fields, std::span<const ViewField> new_fields,
                   std::vector<Change>& changes);
