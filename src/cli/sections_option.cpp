#include "cli/sections_option.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>

void add_sections_option(CLI::App& command, std::vector<std::string>& names) {
    std::vector<std::string> known;
    for (const ReportSection section : REPORT_SECTIONS) known.emplace_back(section_name(section));
    command.add_option("--sections", names, "Only these sections, always in the report's order")
        ->type_name("LIST")
        ->delimiter(',')
        ->check(CLI::IsMember(known));
}

std::vector<ReportSection> wanted_sections(const std::vector<std::string>& names) {
    std::vector<ReportSection> sections;
    for (const ReportSection section : REPORT_SECTIONS)
        if (names.empty() || std::find(names.begin(), names.end(), section_name(section)) != names.end())
            sections.push_back(section);
    return sections;
}
