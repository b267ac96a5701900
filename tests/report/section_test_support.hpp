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
inline Rendered section_records(GameTable section, const GameTables& tables) {
    Rendered rendered;
    ReportWriter out(string_sink(rendered.report), LineEnds::lf, string_sink(rendered.console));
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

inline std::string section_text(GameTable section, const GameTables& tables) {
    return section_records(section, tables).report;
}

inline std::string section_text(GameTable section, const SaveBuilder& save) {
    return section_text(section, *load(save));
}

// Bytes in the report file, where each line feed is written as carriage return and line feed.
inline std::size_t size_on_disk(std::string_view text) {
    return text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The lines of a block from the line whose label has caption `from` up to the line with the
// caption `to` (excluded), or to the end of the block when `to` is empty; "" when `from` is absent.
inline std::string lines_between(const std::string& block, std::string_view from, std::string_view to = "") {
    const std::size_t start = block.find("\n" + std::string(from));
    if (start == std::string::npos) return "";
    if (to.empty()) return block.substr(start);
    return block.substr(start, block.find("\n" + std::string(to), start + 1) - start);
}
