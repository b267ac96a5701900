// What a quillmark command is: a name, a line of help, what kind of run it is, and the options it
// declares.
//
// Adding a command (see README.md beside this file):
//   1. Write src/cli/NAME_command.cpp defining
//          CommandRun declare_NAME_command(CLI::App& command, FilesRun& run);
//      which adds the command's own options and arguments to `command` (CLI11), bound to storage
//      it owns, and returns the function that runs the command once they are parsed. A command
//      over files finds its files, -j and -o in `run` (files_run.hpp).
//   2. Add the file to quillmark's sources in src/cli/CMakeLists.txt.
//   3. Add one line to the table in src/cli/commands.cpp (and the declaration above it).
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/command.hpp is private to its module"
#endif

#include <functional>
#include <string_view>

namespace CLI {
class App;
}
struct FilesRun;

// The run of a command whose command line has been parsed: answers the exit status.
using CommandRun = std::function<int()>;

// What quillmark adds to a command beside its own options (files_run.hpp).
enum class RunKind {
    own,              // nothing: the command declares all it takes
    files,            // FILE... (saved games, "-" once at most) and -j N
    files_to_output,  // the same and -o OUT, which its run writes through write_over_files
};

struct Command {
    std::string_view name;
    RunKind kind;
    // Declares the command's own options; `run` receives what its kind adds, parsed with them.
    CommandRun (*declare)(CLI::App& command, FilesRun& run);
    std::string_view summary;  // one line in `quillmark --help`
};
