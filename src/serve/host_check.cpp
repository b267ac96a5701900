// The Host check of a server on loopback.
#include "serve/host_check.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
constexpr std::string_view LOOPBACK_NAME = "localhost";
constexpr std::uint16_t DEFAULT_HTTP_PORT = 80;

// The four-iterator std::equal also compares lengths, so a mere prefix such as "local" does not
// match "localhost".
bool same_letters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower is undefined for negative values, which a plain char above 127 may have;
        // hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

bool names_loopback_server(std::string_view host, std::uint16_t port,
                           std::span<const std::string> addresses) {
    // The port follows the last colon after any bracketed IPv6 address.
    const std::size_t bracket = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    // In "[::1]" the last colon (3) comes before the bracket (4), so there is no port; in
    // "[::1]:8080" it comes after (5), so 8080 is the port.
    const bool has_port =
        colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket);
    const std::string_view name = has_port ? host.substr(0, colon) : host;
    if (has_port) {
        const std::string_view digits = host.substr(colon + 1);
        std::uint16_t given = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), given);
        // from_chars stops at the first non-digit, so the end check refuses "80x"; 65616 is an
        // out-of-range error rather than wrapping to 80.
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || given != port)
            return false;
    } else if (port != DEFAULT_HTTP_PORT) {
        return false;
    }
    // The name keeps its brackets here, so an IPv6 entry in addresses must have them too.
    return same_letters(name, LOOPBACK_NAME) ||
           std::any_of(addresses.begin(), addresses.end(),
                       [name](const std::string& address) { return same_letters(name, address); });
}
