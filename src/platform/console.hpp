// Standard output: written through at once on a terminal, gathered otherwise.
#pragma once

#include <string_view>

void console_write(std::string_view text);
// Writes out whatever console_write has gathered; called before reading a key and at exit.
void console_flush();
// The same for the run's last text, once all it did is done: a console that fails then, or a
// pipe whose reader has gone, changes nothing, and no signal ends the program for it.
void console_flush_at_end();
