// --sections LIST, which the report and the diff take: some of the report's sections, by name.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/sections_option.hpp is private to its module"
#endif

#include <string>
#include <vector>

#include "report/report.hpp"

namespace CLI {
class App;
}

// Adds --sections LIST to `command`: names of sections, comma-separated, stored in `names`.
void add_sections_option(CLI::App& command, std::vector<std::string>& names);

// The sections named, in the report's order whatever the order named; all of them when none was.
std::vector<GameTable> wanted_sections(const std::vector<std::string>& names);
