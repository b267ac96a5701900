// The whole report: the four sections in their fixed order.
#include "report/report.hpp"

#include <array>
#include <string_view>

namespace {
struct Section {
    std::string_view progress_line;  // on the console
    std::string_view header;         // in the report; each title underlined by as many dashes
    void (*write_records)(ReportWriter&, const GameTables&);
};

constexpr std::array<Section, 4> SECTIONS = {{
    {"\n Writing Wizards", "Wizards\n-------\n", write_wizard_records},
    {"\n Writing Items", "\nItems In The Game\n-----------------\n", write_item_records},
    {"\n Writing Cities", "\nCities\n------\n", write_city_records},
    {"\n Writing Units", "\nUnits\n-----\n", write_unit_records},
}};
}  // namespace

void write_report(ReportWriter& out, const GameTables& tables) {
    for (const Section& section : SECTIONS) {
        out.progress(section.progress_line);
        out.text(section.header);
        section.write_records(out, tables);
    }
}
