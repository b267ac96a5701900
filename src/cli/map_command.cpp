// quillmark map: both planes of one saved game as one SVG picture.
#include "cli/command.hpp"
#include "cli/one_game_command.hpp"
#include "map/map.hpp"

CommandRun declare_map_command(CLI::App& command, FilesRun&) {
    return declare_one_game_command(
        command, "The saved game to draw; - is standard input",
        [](ReportWriter& out, const SavedGame& game) { write_map(out, game.tables); });
}
