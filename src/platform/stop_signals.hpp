// The signals by which a user or the system asks a command that runs until it is stopped to stop.
#pragma once

#include <span>

// SIGINT (Ctrl-C) and SIGTERM everywhere; SIGBREAK (Ctrl-Break) too on Windows.
std::span<const int> stop_signal_numbers();
