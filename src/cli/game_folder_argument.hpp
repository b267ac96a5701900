// A game folder named on the command line (watch, serve): there, and a folder.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/game_folder_argument.hpp is private to its module"
#endif

#include <string>

// Whether `path` is a folder; otherwise says "PATH: no such folder" or "PATH: not a folder" on
// standard error. Either is a file that cannot be read, whose status is FAILED in every command.
bool game_folder_is_there(const std::string& path);
