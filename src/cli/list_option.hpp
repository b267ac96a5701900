// Options that take a list of names, such as --sections LIST: one rule for every command.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/list_option.hpp is private to its module"
#endif

#include <string>
#include <vector>

namespace CLI {
class App;
}

// Adds --NAME LIST to `command`: exactly one argument, the names separated by commas, given as
// `--NAME LIST` or `--NAME=LIST`, as often as wanted; the names land in `chosen` in the order
// given. A name that is empty or not one of `known` is wrong usage, and the message lists the
// known ones. The option never takes the words after its argument, so the files that follow
// are files, and `--` ends the options as always.
void add_list_option(CLI::App& command, const std::string& name, std::vector<std::string>& chosen,
                     std::vector<std::string> known, const std::string& help);
