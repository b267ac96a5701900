// The report of a loaded saved game: four sections, each walking one table, through one writer.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// A section of the report is a record kind with a title (RECORD_KINDS): wizards, items, cities and
// units, in the kinds' order. The hero table has none: its entries are written in the Wizards
// and Units sections.
inline constexpr std::size_t REPORT_SECTION_COUNT = [] {
    std::size_t count = 0;
    for (const RecordKind& kind : RECORD_KINDS)
        if (!kind.title.empty()) ++count;
    return count;
}();
inline constexpr std::array<GameTable, REPORT_SECTION_COUNT> REPORT_SECTIONS = [] {
    std::array<GameTable, REPORT_SECTION_COUNT> sections{};
    std::size_t at = 0;
    for (const RecordKind& kind : RECORD_KINDS)
        if (!kind.title.empty()) sections[at++] = kind.table;
    return sections;
}();

// A section's name ("wizards", "items", "cities", "units").
constexpr std::string_view section_name(GameTable section) { return game_table_name(section); }

// The four sections in their fixed order, each with its progress line and header. The caller
// finishes the writer.
void write_report(ReportWriter& out, const GameTables& tables);

// One section: its progress line, its header, then a block for each record in use. The first
// section's header has no line feed before it, the other three begin with one.
void write_section(ReportWriter& out, GameTable section, const GameTables& tables);

// The block of one record of the section's table, whether or not it is in use.
void write_record(ReportWriter& out, GameTable section, std::size_t index, const GameTables& tables);

// The number of records in the section's table.
constexpr std::size_t section_record_count(GameTable section) { return record_kind(section).count; }
// Whether the section writes record index: its in_use is not 0.
inline bool section_writes_record(GameTable section, std::size_t index, const GameTables& tables) {
    return record_kind(section).in_use(tables, index);
}
// Each record of a section's table that the report writes (its in_use is not 0), in table order.
template <typename Each>
void for_each_record_in_use(GameTable section, const GameTables& tables, Each each) {
    for (std::size_t index = 0; index < section_record_count(section); ++index)
        if (section_writes_record(section, index, tables)) each(index);
}
// The number of records a section writes.
std::size_t records_in_use(GameTable section, const GameTables& tables);
// The title a section's header underlines ("Items In The Game").
constexpr std::string_view section_title(GameTable section) { return record_kind(section).title; }
// The section's header as the report writes it: the title and its dashes, each ending its line;
// every header but the first begins with a line feed.
std::string_view section_header(GameTable section);
