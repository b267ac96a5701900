// Values the sections write alike: map squares, and item names reached through an item number.
#include "report/section_values.hpp"

#include "vocabulary/vocabulary.hpp"

void write_coordinates(ReportWriter& out, std::uint8_t x, std::uint8_t y) {
    out.number(x);
    out.text("X ");
    out.number(y);
    out.text("Y");
}

void write_location(ReportWriter& out, std::uint8_t x, std::uint8_t y, std::uint8_t plane) {
    write_coordinates(out, x, y);
    out.text(" ");
    out.text(plane_name(plane));
}

std::string_view item_name_at(std::int16_t item_index, const GameTables& tables) {
    if (item_index < 0 || static_cast<std::size_t>(item_index) >= ITEM_COUNT) return UNKNOWN_CODE_TEXT;
    return name_text(tables.items[static_cast<std::size_t>(item_index)].name);
}
