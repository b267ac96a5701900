// quillmark's command line: the commands, their options, help, version and usage errors.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/command_line.hpp is private to its module"
#endif

// Parses the command line and runs the command it names; answers the exit status.
int run_quillmark(int argc, char** argv);
