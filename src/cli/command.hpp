// What a quillmark command is: a name, a line of help, and the options it declares.
//
// Adding a command (see README.md beside this file):
//   1. Write src/cli/NAME_command.cpp defining
//          CommandRun declare_NAME_command(CLI::App& command);
//      which adds the command's options and arguments to `command` (CLI11), bound to storage it
//      owns, and returns the function that runs the command once they are parsed.
//   2. Add the file to quillmark's sources in src/cli/CMakeLists.txt.
//   3. Add one line to the table in src/cli/commands.cpp (and the declaration above it).
#pragma once

#include <functional>
#include <string_view>

namespace CLI {
class App;
}

// The run of a command whose command line has been parsed: answers the exit status.
using CommandRun = std::function<int()>;

struct Command {
    std::string_view name;
    std::string_view summary;  // one line in `quillmark --help`
    CommandRun (*declare)(CLI::App& command);
};
