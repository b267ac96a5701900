// Every command quillmark has, in the order its help lists them.
#pragma once

#include <span>

#include "cli/command.hpp"

std::span<const Command> quillmark_commands();
