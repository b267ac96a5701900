// The stop signals of Windows: the C runtime gives a console's Ctrl-C as SIGINT and its
// Ctrl-Break as SIGBREAK.
#include "platform/stop_signals.hpp"

#include <array>
#include <csignal>

std::span<const int> stop_signal_numbers() {
    static constexpr std::array<int, 3> NUMBERS{SIGINT, SIGTERM, SIGBREAK};
    return NUMBERS;
}
