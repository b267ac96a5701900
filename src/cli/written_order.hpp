// The order a command that follows a campaign takes its saved games in.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/written_order.hpp is private to its module"
#endif

#include <string>
#include <vector>

// The files in the order they were written, oldest first; files written at the same time, and
// files that cannot be looked at (their reading says why later), keep the command line's order.
std::vector<std::string> in_order_written(const std::vector<std::string>& files);
