// The report of a loaded saved game: four sections, each walking one table, through one writer.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

enum class ReportSection { wizards, items, cities, units };
inline constexpr std::array<ReportSection, 4> REPORT_SECTIONS = {ReportSection::wizards, ReportSection::items,
                                                                 ReportSection::cities, ReportSection::units};

// The table a section walks, and its name ("wizards", "items", "cities", "units").
constexpr GameTable section_table(ReportSection section) {
    constexpr std::array<GameTable, REPORT_SECTIONS.size()> TABLES = {GameTable::wizards, GameTable::items,
                                                                      GameTable::cities, GameTable::units};
    return TABLES[static_cast<std::size_t>(section)];
}
constexpr std::string_view section_name(ReportSection section) {
    return game_table_name(section_table(section));
}

// The four sections in their fixed order, each with its progress line and header. The caller
// finishes the writer.
void write_report(ReportWriter& out, const GameTables& tables);

// One section: its progress line, its header, then a block for each record in use. The first
// section's header has no line feed before it, the other three begin with one.
void write_section(ReportWriter& out, ReportSection section, const GameTables& tables);

// The block of one record of the section's table, whether or not it is in use.
void write_record(ReportWriter& out, ReportSection section, std::size_t index, const GameTables& tables);

// The number of records in the section's table.
std::size_t section_record_count(ReportSection section);
// Whether the section writes record index: its in_use is not 0.
bool section_writes_record(ReportSection section, std::size_t index, const GameTables& tables);
// Each record of a section's table that the report writes (its in_use is not 0), in table order.
template <typename Each>
void for_each_record_in_use(ReportSection section, const GameTables& tables, Each each) {
    for (std::size_t index = 0; index < section_record_count(section); ++index)
        if (section_writes_record(section, index, tables)) each(index);
}
// The number of records a section writes.
std::size_t records_in_use(ReportSection section, const GameTables& tables);
// The title a section's header underlines ("Items In The Game").
std::string_view section_title(ReportSection section);
// The section's header as the report writes it: the title and its dashes, each ending its line;
// every header but the first begins with a line feed.
std::string_view section_header(ReportSection section);
