// Loading a built saved game and running one report section over it.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "report/report.hpp"
#include "save_builder.hpp"
#include "savegame/loader.hpp"

using SectionWriter = void (*)(ReportWriter&, const GameTables&);

// The tables as the loader fills them from the saved game; on the heap, as they are large.
inline std::unique_ptr<GameTables> loaded(const SaveBuilder& save) {
    auto tables = std::make_unique<GameTables>();
    load_game_tables(SavedGameFile{save.bytes()}, *tables);
    return tables;
}

// The record blocks one section writes for the tables.
inline std::string section_text(SectionWriter write_records, const GameTables& tables) {
    ReportWriter out;
    write_records(out, tables);
    return out.report;
}

inline std::string section_text(SectionWriter write_records, const SaveBuilder& save) {
    return section_text(write_records, *loaded(save));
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
