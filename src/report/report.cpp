// The whole report: the four sections in their fixed order, each record's block written from its
// description.
#include "report/report.hpp"

#include <algorithm>
#include <string_view>

#include "report/record_descriptions.hpp"
#include "report/record_printer.hpp"

namespace {
using WriteBlock = void (*)(ReportWriter&, std::size_t, const GameTables&);

struct Section {
    std::string_view progress_line;  // on the console
    std::string_view header;         // in the report; each title underlined by as many dashes
    std::size_t record_count;
    WriteBlock write_block;
    bool (*in_use)(const GameTables&, std::size_t);
};

template <GameTable table>
void write_block(ReportWriter& out, std::size_t index, const GameTables& tables) {
    ReportPrinter printer(out);
    describe_table_record<table>(printer, tables, index);
    out.record_end();
}

template <auto table>
bool record_in_use(const GameTables& tables, std::size_t index) {
    return (tables.*table)[index].in_use != 0;
}

template <GameTable table, auto records>
constexpr Section section(std::string_view progress_line, std::string_view header, std::size_t record_count) {
    return {progress_line, header, record_count, write_block<table>, record_in_use<records>};
}

constexpr std::array<Section, REPORT_SECTIONS.size()> SECTIONS = {{
    section<GameTable::wizards, &GameTables::wizards>("\n Writing Wizards", "Wizards\n-------\n",
                                                      WIZARD_COUNT),
    section<GameTable::items, &GameTables::items>("\n Writing Items",
                                                  "\nItems In The Game\n-----------------\n", ITEM_COUNT),
    section<GameTable::cities, &GameTables::cities>("\n Writing Cities", "\nCities\n------\n", CITY_COUNT),
    section<GameTable::units, &GameTables::units>("\n Writing Units", "\nUnits\n-----\n", UNIT_COUNT),
}};

const Section& section_of(ReportSection section) { return SECTIONS[static_cast<std::size_t>(section)]; }
}  // namespace

void write_report(ReportWriter& out, const GameTables& tables) {
    for (const ReportSection section : REPORT_SECTIONS) write_section(out, section, tables);
}

void write_section(ReportWriter& out, ReportSection which, const GameTables& tables) {
    const Section& section = section_of(which);
    if (out.failed()) return;
    out.progress(section.progress_line);
    out.lines(section.header);
    for (std::size_t index = 0; index < section.record_count && !out.failed(); ++index)
        if (section.in_use(tables, index)) section.write_block(out, index, tables);
}

void write_record(ReportWriter& out, ReportSection section, std::size_t index, const GameTables& tables) {
    section_of(section).write_block(out, index, tables);
}

std::size_t section_record_count(ReportSection section) { return section_of(section).record_count; }

bool section_writes_record(ReportSection section, std::size_t index, const GameTables& tables) {
    return section_of(section).in_use(tables, index);
}

std::string_view section_header(ReportSection section) { return section_of(section).header; }

std::string_view section_title(ReportSection section) {
    std::string_view header = section_header(section);
    header.remove_prefix(std::min(header.find_first_not_of('\n'), header.size()));
    return header.substr(0, header.find('\n'));
}

std::size_t records_in_use(ReportSection section, const GameTables& tables) {
    std::size_t count = 0;
    for_each_record_in_use(section, tables, [&](std::size_t) { ++count; });
    return count;
}
