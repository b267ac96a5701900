// The records that differ between two saved games, matched by their place in their tables.
#pragma once

// Private to diff, its walk over two records: other modules call diff.hpp and json_differences.hpp.
#if !defined(QMARK_MODULE_DIFF) && !defined(QMARK_TESTS)
#error "diff/record_differences.hpp is private to its module"
#endif

#include <cstddef>
#include <span>
#include <string_view>

#include "diff/block_changes.hpp"
#include "output/output_writer.hpp"
#include "report/report.hpp"
#include "savegame/game_tables.hpp"

enum class RecordState {
    changed,  // in use in both, with changes
    came,     // in use in the new game only
    went,     // in use in the old game only
};

// "changed", "new", "gone": the word each output uses for a record's state.
std::string_view state_word(RecordState state);

struct RecordDifference {
    GameTable section;
    std::size_t index;
    RecordState state;
    const GameTables& old_tables;
    const GameTables& new_tables;
    std::span<const Change> changes;  // empty unless changed

    // The game whose record names it: the new one, unless the record went.
    const GameTables& naming_tables() const { return state == RecordState::went ? old_tables : new_tables; }
};

// Called for each record that differs; answers whether to go on.
struct DifferenceVisitor {
    bool (*visit)(void* context, const RecordDifference& difference) = nullptr;
    void* context = nullptr;
    // How the records compared write the texts read from the saved game, and so how the changes
    // hold them: as they are (nullptr), or as the output shows them.
    OutputWriter::NameWriter names = nullptr;
};

// Visits every record that differs, section by section in the order given (the report's), each
// section's records in table order. Two records in use are compared by their views; a record
// in use in one game only is a record that came or went. Answers how many differ.
std::size_t visit_differences(const GameTables& old_tables, const GameTables& new_tables,
                              std::span<const GameTable> sections, DifferenceVisitor visitor);

// The name a difference gives its record: a wizard's, a hero's, an item's or a city's name; for a unit its
// owner and its type, with a hero's name, when it has one, before the type ("Veyra, Aldric The Sage").
void write_record_name(OutputWriter& out, GameTable section, std::size_t index, const GameTables& tables);
