// quillmark html: one saved game as one self-contained web page, its map above its tables.
#include <string_view>

#include "cli/command.hpp"
#include "cli/one_game_command.hpp"
#include "page/page.hpp"

namespace {
// The page's title is its saved game's path as given, or this for standard input.
constexpr std::string_view STANDARD_INPUT_TITLE = "standard input";

void write_game_page(ReportWriter& out, const SavedGame& game) {
    write_page(out, game.tables, game.path == STANDARD_INPUT_PATH ? STANDARD_INPUT_TITLE : game.path,
               game.length);
}
}  // namespace

CommandRun declare_html_command(CLI::App& command, FilesRun&) {
    return declare_one_game_command(command, "The saved game to show; - is standard input", write_game_page);
}
