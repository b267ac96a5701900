// The Host check of a server on loopback.
#include "serve/host_check.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace {
constexpr std::array<std::string_view, 3> LOOPBACK_NAMES = {"localhost", "127.0.0.1", "[::1]"};
constexpr std::uint16_t DEFAULT_HTTP_PORT = 80;

// The lengths must agree too; the casts are needed because tolower is undefined for negative char
// values.
bool same_letters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

bool names_loopback_server(std::string_view host, std::uint16_t port) {
    // The port follows the last colon after any bracketed IPv6 address.
    const std::size_t bracket = host.rfind(']');
    // In [::1] the last colon is at 2, before the bracket at 4, so there is no port; in [::1]:8080
    // it is at 5 and the port follows it.
    const std::size_t colon = host.rfind(':');
    const bool has_port =
        colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket);
    const std::string_view name = has_port ? host.substr(0, colon) : host;
    if (has_port) {
        const std::string_view digits = host.substr(colon + 1);
        std::uint16_t given = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), given);
        // The digits must be used up and fit 16 bits: an empty port, 80a and 70000 all fail.
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || given != port)
            return false;
    } else if (port != DEFAULT_HTTP_PORT) {
        // A browser leaves out only port 80, so a missing port means 80.
        return false;
    }
    return std::any_of(LOOPBACK_NAMES.begin(), LOOPBACK_NAMES.end(),
                       [name](std::string_view loopback) { return same_letters(name, loopback); });
}
