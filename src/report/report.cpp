// The whole report: the four sections in their fixed order.
#include "report/report.hpp"

#include <string_view>

#include "report/section_blocks.hpp"

namespace {
struct Section {
    std::string_view progress_line;  // on the console
    std::string_view header;         // in the report; each title underlined by as many dashes
    std::size_t record_count;
    void (*write_block)(ReportWriter&, std::size_t, const GameTables&);
    bool (*in_use)(const GameTables&, std::size_t);
};

template <auto table>
bool record_in_use(const GameTables& tables, std::size_t index) {
    return (tables.*table)[index].in_use != 0;
}

constexpr std::array<Section, REPORT_SECTIONS.size()> SECTIONS = {{
    {"\n Writing Wizards", "Wizards\n-------\n", WIZARD_COUNT, write_wizard_block,
     record_in_use<&GameTables::wizards>},
    {"\n Writing Items", "\nItems In The Game\n-----------------\n", ITEM_COUNT, write_item_block,
     record_in_use<&GameTables::items>},
    {"\n Writing Cities", "\nCities\n------\n", CITY_COUNT, write_city_block,
     record_in_use<&GameTables::cities>},
    {"\n Writing Units", "\nUnits\n-----\n", UNIT_COUNT, write_unit_block, record_in_use<&GameTables::units>},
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
