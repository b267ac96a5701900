// Walking two games' tables side by side, and comparing the records in use in both.
#include "diff/record_differences.hpp"

#include <array>
#include <memory>
#include <vector>

#include "diff/diff.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// The word of each RecordState, as the text and the JSON write it.
constexpr std::array<std::string_view, 3> STATE_WORDS = {"changed", "new", "gone"};

// Kept across records so that their storage is reused.
struct Workspace {
    explicit Workspace(OutputWriter::NameWriter names) : old_view(names), new_view(names) {
        old_view.keep_codes(false);
        new_view.keep_codes(false);
    }
    RecordView old_view;
    RecordView new_view;
    std::vector<Change> changes;
};

// Puts a unit's name together from its owner's name, a comma, its hero's name where there is one,
// and its type.
void write_unit_name(OutputWriter& out, const UnitRecord& unit, const GameTables& tables) {
    out.name(owner_name(unit.owner, tables));
    out.text(", ");
    // A unit without a hero entry, or whose hero's name is empty, skips the name and its space
    // together, so the type follows the comma directly.
    if (const auto entry = hero_entry_index(unit); entry && !name_text(tables.heroes[*entry].name).empty()) {
        out.name(name_text(tables.heroes[*entry].name));
        out.text(" ");
    }
    out.text(unit_type_name(unit.type));
}
}  // namespace

// The state's numeric value is the index, so STATE_WORDS must keep the enumerators' order and a
// new state needs its own word there.
std::string_view state_word(RecordState state) { return STATE_WORDS[static_cast<std::size_t>(state)]; }

// The index is not checked here: it must lie within the section's table in the game passed.
void write_record_name(OutputWriter& out, GameTable section, std::size_t index, const GameTables& tables) {
    switch (section) {
        case GameTable::wizards:
            return out.name(name_text(tables.wizards[index].name));
        case GameTable::heroes:
            return out.name(name_text(tables.heroes[index].name));
        case GameTable::items:
            return out.name(name_text(tables.items[index].name));
        case GameTable::cities:
            return out.name(name_text(tables.cities[index].name));
        case GameTable::units:
            return write_unit_name(out, tables.units[index], tables);
    }
}

// Records are paired by index alone, so a slot in use in both games that now holds another record
// comes out as changed. Answers how many differences were visited.
std::size_t visit_differences(const GameTables& old_tables, const GameTables& new_tables,
                              std::span<const GameTable> sections, DifferenceVisitor visitor) {
    const auto work = std::make_unique<Workspace>(visitor.names);
    std::size_t count = 0;
    for (const GameTable section : sections) {
        for (std::size_t index = 0; index < section_record_count(section); ++index) {
            const bool in_old = section_writes_record(section, index, old_tables);
            const bool in_new = section_writes_record(section, index, new_tables);
            if (!in_old && !in_new) continue;
            // Holds for a record in one game only; one in both becomes changed below or is
            // skipped.
            RecordState state = in_old ? RecordState::went : RecordState::came;
            // Cleared before the states part, so a new or gone record never carries the changes of
            // the one before it.
            work->changes.clear();
            if (in_old && in_new) {
                work->old_view.read(section, index, old_tables);
                work->new_view.read(section, index, new_tables);
                // Most records of two turns are alike.
                if (same_view(work->old_view, work->new_view)) continue;
                compare_views(work->old_view.fields(), work->new_view.fields(), work->changes);
                // A list whose lines only changed places is the same list.
                if (work->changes.empty()) continue;
                state = RecordState::changed;
            }
            ++count;
            const RecordDifference difference{section, index, state, old_tables, new_tables, work->changes};
            // A visitor answering false ends the whole walk, and its record is already counted:
            // stopping at the first difference answers 1.
            if (!visitor.visit(visitor.context, difference)) return count;
        }
    }
    return count;
}
