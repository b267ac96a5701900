// The codes behind the report's values, for the page's tooltips: each field as the record stores
// it ("race 8", "buildings[5] 255"), named as in the record structures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "report/report.hpp"
#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// The codes of a cell or a list line as its title attribute, written straight through the page's
// writer: ` title="x 23, y 41, plane 1"`, or nothing at all when no code is added.
class CodeTitle {
public:
    explicit CodeTitle(ReportWriter& out) : out_(out) {}
    CodeTitle(const CodeTitle&) = delete;
    CodeTitle& operator=(const CodeTitle&) = delete;

    void add(std::string_view field, std::int32_t value);                       // "field 9"
    void add(std::string_view field, std::size_t element, std::int32_t value);  // "field[3] 9"
    // Ends the attribute, when one was begun.
    void close();

private:
    void next_code();
    void number(std::int32_t value);

    ReportWriter& out_;
    bool open_ = false;
};

// How one field of a block shows its codes: the field as a whole, and its list lines one after
// the other; either may be missing (a name, a number, a list of numbers shows no code). A list's
// lines are found again from the entries of the record's array they come from: `entry` is 0 for
// a list's first line, and each line's codes move it past the entry that line is made from.
struct FieldCodes {
    void (*field)(CodeTitle& title, const GameTables& tables, std::size_t index) = nullptr;
    void (*line)(CodeTitle& title, const GameTables& tables, std::size_t index, std::size_t& entry) = nullptr;
};

// The codes of each field of a section's complete block, the block with every field a record of
// the section can have, in the order the report writes them.
std::span<const FieldCodes> section_field_codes(ReportSection section);
