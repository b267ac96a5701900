// The table of quillmark's commands: one line each.
#include "cli/commands.hpp"

#include <array>

// Builds a constant table that ties each command's name to its run kind, the function that
// declares its options and its help line, and hands it out as a span. A declaring function binds
// the command's options and answers the CommandRun that later carries the command out. The run
// kind decides what add_files_run_arguments adds: history, as files_to_output, gets -j, -o and
// FILE, while diff, as own, gets none of these and declares its own. Row order is the order of the
// help.
CommandRun declare_report_command(CLI::App& command, FilesRun& run);
CommandRun declare_json_command(CLI::App& command, FilesRun& run);
CommandRun declare_check_command(CLI::App& command, FilesRun& run);
CommandRun declare_diff_command(CLI::App& command, FilesRun& run);
CommandRun declare_map_command(CLI::App& command, FilesRun& run);
CommandRun declare_html_command(CLI::App& command, FilesRun& run);
CommandRun declare_history_command(CLI::App& command, FilesRun& run);
CommandRun declare_events_command(CLI::App& command, FilesRun& run);
// Declared in every build, although its row depends on QUILLMARK_SQLITE_COMMAND: a declaration
// that nothing uses needs no definition, so a build without the row links without the command.
CommandRun declare_sqlite_command(CLI::App& command, FilesRun& run);
CommandRun declare_watch_command(CLI::App& command, FilesRun& run);
CommandRun declare_layout_command(CLI::App& command, FilesRun& run);
CommandRun declare_bytes_command(CLI::App& command, FilesRun& run);
#ifdef QUILLMARK_SERVE
// Stands under the same condition as its row in COMMANDS; the two must change together, or the row
// would name an undeclared function.
CommandRun declare_serve_command(CLI::App& command, FilesRun& run);
#endif

namespace {
// clang-format off
constexpr std::array COMMANDS = {
    //      name        what quillmark adds        declared by, and its line of help
    Command{"report",   RunKind::files_to_output,  declare_report_command,
            "Write the text report of each saved game"},
    Command{"json",     RunKind::files_to_output,  declare_json_command,
            "Write the validated tables of each saved game as JSON"},
    Command{"check",    RunKind::files_to_output,  declare_check_command,
            "List the records left out although not empty, and why"},
    Command{"diff",     RunKind::own,              declare_diff_command,
            "Show what changed between two saved games, record by record"},
    Command{"map",      RunKind::own,              declare_map_command,
            "Draw both planes of a saved game as one SVG picture"},
    Command{"html",     RunKind::own,              declare_html_command,
            "Show a saved game as one self-contained web page: its map and its tables"},
    Command{"history",  RunKind::files_to_output,  declare_history_command,
            "Follow each wizard over many saved games: a page with charts, CSV or JSON Lines"},
    Command{"events",   RunKind::files_to_output,  declare_events_command,
            "Tell what happened between each two saved games in turn: cities taken, spells learned..."},
#ifdef QUILLMARK_SQLITE_COMMAND
    Command{"sqlite",   RunKind::files,            declare_sqlite_command,
            "Add saved games to an SQLite database, a table per record kind and per list"},
#endif
    Command{"layout",   RunKind::own,              declare_layout_command,
            "Describe the saved game's layout: its tables, fields and unread bytes (text, JSON, .ksy)"},
    Command{"bytes",    RunKind::own,              declare_bytes_command,
            "Show a saved game's bytes beside the fields they hold"},
    Command{"watch",    RunKind::own,              declare_watch_command,
            "Keep every version of each saved game in a game folder, until ended"},
#ifdef QUILLMARK_SERVE
    Command{"serve",    RunKind::own,              declare_serve_command,
            "Serve a game folder's saved games to a browser on this machine, live as the game saves"},
#endif
};
// clang-format on
}  // namespace

// The span points into a constant array that lasts as long as the program, so callers may keep it.
// Its length follows the rows compiled in, so it differs between builds with and without the
// optional commands.
std::span<const Command> quillmark_commands() { return COMMANDS; }
