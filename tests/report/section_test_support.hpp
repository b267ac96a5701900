// Loading a built saved game and running one report section over it.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.hpp"
#include "save_builder.hpp"
#include "savegame/loaded_tables.hpp"

// What a writer wrote: the report text, and the progress it showed.
struct Rendered {
    std::string report;
    std::string console;
};

// The record blocks one section writes for the records in use, without its progress line and
// header, with line feeds as they are.
inline Rendered section_records(GameTable section, const GameTables& tables,
                                LineEnds line_ends = LineEnds::lf) {
    Rendered rendered;
    ReportWriter out(string_sink(rendered.report), line_ends, string_sink(rendered.console));
    for_each_record_in_use(section, tables,
                           [&](std::size_t index) { write_record(out, section, index, tables); });
    EXPECT_TRUE(out.finish());
    return rendered;
}

// The whole report with its progress, as a dump writes it but with the line ends chosen.
inline Rendered render_report(const GameTables& tables, LineEnds line_ends = LineEnds::lf) {
    Rendered rendered;
    ReportWriter out(string_sink(rendered.report), line_ends, string_sink(rendered.console));
    write_report(out, tables);
    EXPECT_TRUE(out.finish());
    return rendered;
}

inline std::string section_text(GameTable section, const GameTables& tables,
                                LineEnds line_ends = LineEnds::lf) {
    return section_records(section, tables, line_ends).report;
}

inline std::string section_text(GameTable section, const SaveBuilder& save,
                                LineEnds line_ends = LineEnds::lf) {
    return section_text(section, *load(save), line_ends);
}

// The lines of the field of that caption in a block: its caption's line and its list lines (those
// indented by five blanks), each after a line feed, or only the first `list_lines` of its list;
// "" when the block has no such field.
inline std::string field_lines(std::string_view block, std::string_view caption,
                               std::size_t list_lines = std::string_view::npos) {
    const std::size_t start = block.find("\n" + std::string(caption));
    if (start == std::string_view::npos) return "";
    std::size_t end = block.find('\n', start + 1);
    for (std::size_t taken = 0;
         taken < list_lines && end != std::string_view::npos && block.substr(end + 1, 5) == "     "; ++taken)
        end = block.find('\n', end + 1);
    return std::string(block.substr(start, end - start));
}

// The lines of the fields of those captions, one after another.
inline std::string lines_of_fields(std::string_view block, const std::vector<std::string_view>& captions) {
    std::string lines;
    for (std::string_view caption : captions) lines += field_lines(block, caption);
    return lines;
}
