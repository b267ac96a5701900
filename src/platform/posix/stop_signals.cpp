// The stop signals of a POSIX system.
#include "platform/stop_signals.hpp"

#include <array>
#include <csignal>

std::span<const int> stop_signal_numbers() {
    static constexpr std::array<int, 2> NUMBERS{SIGINT, SIGTERM};
    return NUMBERS;
}
