// The whole report: the four sections in their fixed order, each record's block written from its
// description.
#include "report/report.hpp"

#include <string_view>

#include "report/record_descriptions.hpp"
#include "report/record_printer.hpp"

namespace {
using WriteBlock = void (*)(ReportWriter&, std::size_t, const GameTables&);

// The report's own texts of a section, and how it writes a block of its kind.
struct Section {
    std::string_view progress_line;  // on the console
    std::string_view header;         // in the report: the kind's title underlined by as many dashes
    WriteBlock write_block;
};

template <GameTable table>
void write_block(ReportWriter& out, std::size_t index, const GameTables& tables) {
    ReportPrinter printer(out);
    describe_table_record<table>(printer, tables, index);
    out.record_end();
}

// In the order of the record kinds; the heroes have no section.
constexpr std::array<Section, RECORD_KINDS.size()> SECTIONS = {{
    {"\n Writing Wizards", "Wizards\n-------\n", write_block<GameTable::wizards>},
    {{}, {}, nullptr},
    {"\n Writing Items", "\nItems In The Game\n-----------------\n", write_block<GameTable::items>},
    {"\n Writing Cities", "\nCities\n------\n", write_block<GameTable::cities>},
    {"\n Writing Units", "\nUnits\n-----\n", write_block<GameTable::units>},
}};

// Each header is its kind's title and its dashes, after a line feed but for the first.
constexpr bool headers_underline_titles() {
    for (std::size_t k = 0; k < RECORD_KINDS.size(); ++k) {
        std::string_view header = SECTIONS[k].header;
        const std::string_view title = RECORD_KINDS[k].title;
        if (title.empty() != header.empty()) return false;
        if (title.empty()) continue;
        if (RECORD_KINDS[k].table != REPORT_SECTIONS[0]) {
            if (!header.starts_with('\n')) return false;
            header.remove_prefix(1);
        }
        if (header.size() != 2 * title.size() + 2 || !header.starts_with(title) ||
            header[title.size()] != '\n' || header.back() != '\n')
            return false;
        for (std::size_t d = title.size() + 1; d + 1 < header.size(); ++d)
            if (header[d] != '-') return false;
    }
    return true;
}
static_assert(headers_underline_titles());

const Section& section_of(GameTable section) { return SECTIONS[static_cast<std::size_t>(section)]; }
}  // namespace

void write_report(ReportWriter& out, const GameTables& tables) {
    for (const GameTable section : REPORT_SECTIONS) write_section(out, section, tables);
}

void write_section(ReportWriter& out, GameTable which, const GameTables& tables) {
    const Section& section = section_of(which);
    const RecordKind& kind = record_kind(which);
    if (out.failed()) return;
    out.progress(section.progress_line);
    out.lines(section.header);
    for (std::size_t index = 0; index < kind.count && !out.failed(); ++index)
        if (kind.in_use(tables, index)) section.write_block(out, index, tables);
}

void write_record(ReportWriter& out, GameTable section, std::size_t index, const GameTables& tables) {
    section_of(section).write_block(out, index, tables);
}

std::string_view section_header(GameTable section) { return section_of(section).header; }

std::size_t records_in_use(GameTable section, const GameTables& tables) {
    std::size_t count = 0;
    for_each_record_in_use(section, tables, [&](std::size_t) { ++count; });
    return count;
}
