// Whom a request on loopback is for, by its Host header: a page of another site that a browser
// reaches through a name of its own resolving to 127.0.0.1 (DNS rebinding) sends that name.
#pragma once

// Private to serve, a piece of its server: other modules call http_server.hpp.
#if !defined(QMARK_MODULE_SERVE) && !defined(QMARK_TESTS)
#error "serve/host_check.hpp is private to its module"
#endif

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Whether host (a Host header's value) names this server at port: localhost, or one of the
// addresses it listens on as a URL writes them ("127.0.0.1", "127.0.0.2", "[::1]"), with the
// port (which may be left out when it is 80). Anything else, an empty value too, is another
// site's name.
bool names_loopback_server(std::string_view host, std::uint16_t port, std::span<const std::string> addresses);
