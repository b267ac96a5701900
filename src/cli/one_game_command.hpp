// What the commands that show one saved game share: their FILE and -o OUT, and their run.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/one_game_command.hpp is private to its module"
#endif

#include <string_view>

#include "cli/command.hpp"
#include "cli/saved_game_input.hpp"
#include "report/report_writer.hpp"

// Writes what a command shows of one saved game.
using GameWriter = void (*)(ReportWriter& out, const SavedGame& game);

// Adds -o OUT and FILE (one saved game, - for standard input; `file_help` says what is done
// with it) to `command`. Its run reads FILE, then opens the output and writes the game to it
// with `write`; what it writes is a page or a picture, which it writes to a terminal only when
// -o - says so.
CommandRun declare_one_game_command(CLI::App& command, std::string_view file_help, GameWriter write);
