/*
 * The names offered to the option and the choice made from them both come from REPORT_SECTIONS
 * through section_name, so a name accepted is a name found.
 */
#include "cli/sections_option.hpp"

#include <algorithm>

#include "cli/list_option.hpp"

void add_sections_option(CLI::App& command, std::vector<std::string>& names) {
    std::vector<std::string> known;
    for (const GameTable section : REPORT_SECTIONS) known.emplace_back(section_name(section));
    add_list_option(command, "--sections", names, std::move(known),
                    "Only these sections, always in the report's order");
}

std::vector<GameTable> wanted_sections(const std::vector<std::string>& names) {
    std::vector<GameTable> sections;
    // Walks the report's list rather than names, so a name given twice adds its section no second
    // time.
    for (const GameTable section : REPORT_SECTIONS)
        if (names.empty() || std::find(names.begin(), names.end(), section_name(section)) != names.end())
            sections.push_back(section);
    return sections;
}
