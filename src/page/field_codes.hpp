// The codes behind the report's values, for the page's tooltips: each field as the record stores
// it ("race 8", "buildings[5] 255"), named as in the record structures.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "report/report.hpp"
#include "savegame/game_tables.hpp"

// A short text of field names and stored values, "x 23, y 41, plane 1".
class CodeText {
public:
    void add(std::string_view field, long value);                       // "field 9"
    void add(std::string_view field, std::size_t element, long value);  // "field[3] 9"
    std::string_view view() const { return {buffer_.data(), used_}; }
    bool empty() const { return used_ == 0; }
    void clear() { used_ = 0; }

private:
    void put(std::string_view text);
    void put_number(long value);

    std::array<char, 128> buffer_{};
    std::size_t used_ = 0;
};

// How one field of a block shows its codes: the field as a whole, and one of its list lines;
// either may be missing (a name, a number, a list of numbers shows no code).
struct FieldCodes {
    void (*field)(CodeText& codes, const GameTables& tables, std::size_t index) = nullptr;
    void (*line)(CodeText& codes, const GameTables& tables, std::size_t index, std::size_t line) = nullptr;
};

// The codes of each field of a section's complete block, the block with every field a record of
// the section can have, in the order the report writes them.
std::span<const FieldCodes> section_field_codes(ReportSection section);
