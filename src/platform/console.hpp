// Standard output: written through at once on a terminal, gathered otherwise.
#pragma once

#include <string_view>

void console_write(std::string_view text);
// Writes out whatever console_write has gathered; called before reading a key and at exit.
void console_flush();
