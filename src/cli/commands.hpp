// Every command quillmark has, in the order its help lists them.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/commands.hpp is private to its module"
#endif

#include <span>

#include "cli/command.hpp"

std::span<const Command> quillmark_commands();
