// The table of quillmark's commands: one line each.
#include "cli/commands.hpp"

#include <array>

CommandRun declare_report_command(CLI::App& command);
CommandRun declare_json_command(CLI::App& command);
CommandRun declare_check_command(CLI::App& command);
CommandRun declare_diff_command(CLI::App& command);
CommandRun declare_map_command(CLI::App& command);
CommandRun declare_html_command(CLI::App& command);
CommandRun declare_history_command(CLI::App& command);
CommandRun declare_events_command(CLI::App& command);
CommandRun declare_sqlite_command(CLI::App& command);
CommandRun declare_watch_command(CLI::App& command);
CommandRun declare_layout_command(CLI::App& command);
CommandRun declare_bytes_command(CLI::App& command);
#ifdef QUILLMARK_SERVE
CommandRun declare_serve_command(CLI::App& command);
#endif

namespace {
constexpr std::array COMMANDS = {
    Command{"report", "Write the text report of each saved game", declare_report_command},
    Command{"json", "Write the validated tables of each saved game as JSON", declare_json_command},
    Command{"check", "List the records left out although not empty, and why", declare_check_command},
    Command{"diff", "Show what changed between two saved games, record by record", declare_diff_command},
    Command{"map", "Draw both planes of a saved game as one SVG picture", declare_map_command},
    Command{"html", "Show a saved game as one self-contained web page: its map and its tables",
            declare_html_command},
    Command{"history", "Follow each wizard over many saved games: a page with charts, CSV or JSON Lines",
            declare_history_command},
    Command{"events",
            "Tell what happened between each two saved games in turn: cities taken, spells learned...",
            declare_events_command},
#ifdef QUILLMARK_SQLITE_COMMAND
    Command{"sqlite", "Add saved games to an SQLite database, a table per record kind and per list",
            declare_sqlite_command},
#endif
    Command{"layout",
            "Describe the saved game's layout: its tables, fields and unread bytes (text, JSON, .ksy)",
            declare_layout_command},
    Command{"bytes", "Show a saved game's bytes beside the fields they hold", declare_bytes_command},
    Command{"watch", "Keep every version of each saved game in a game folder, until ended",
            declare_watch_command},
#ifdef QUILLMARK_SERVE
    Command{"serve", "Serve a game folder's saved games to a browser on this machine, live as the game saves",
            declare_serve_command},
#endif
};
}  // namespace

std::span<const Command> quillmark_commands() { return COMMANDS; }
