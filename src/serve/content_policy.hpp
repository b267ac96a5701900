// The Content-Security-Policy of a page the server sends: nothing may be fetched, and only the
// page's own style sheets and scripts run, each named by the SHA-256 of its text, so that markup
// slipped into the page could run nothing.
#pragma once

// Private to serve, a piece of its server: other modules call http_server.hpp.
#if !defined(QMARK_MODULE_SERVE) && !defined(QMARK_TESTS)
#error "serve/content_policy.hpp is private to its module"
#endif

#include <string>
#include <string_view>

// The policy for html, which holds its style sheets and scripts inline as <style> and <script>
// elements without attributes (as every page of the program's own does). `allowed` is added as
// it stands: what the page may do besides (connect-src 'self', frame-src 'self', img-src data:).
std::string content_policy(std::string_view html, std::string_view allowed);

// The policy of a response that is no page (JSON, plain text): nothing at all.
inline constexpr std::string_view NOTHING_ALLOWED = "default-src 'none'; frame-ancestors 'none'";
