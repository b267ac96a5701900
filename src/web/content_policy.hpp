// The pages' Content-Security-Policy. A page written to a file holds its policy in its head:
// nothing may be fetched. A page the server sends has it in a header: nothing may be fetched, and
// only the page's own style sheets and scripts run, each named by the SHA-256 of its text, so
// that markup slipped into the page could run nothing.
#pragma once

#include <string>
#include <string_view>

// The policy of a page written to a file: nothing may be fetched, no script, style, font or
// picture from anywhere, and no connection.
inline constexpr std::string_view PAGE_CONTENT_SECURITY_POLICY =
    "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:";

// The policy of a page the server sends, for html, which holds its style sheets and scripts inline as <style>
// and <script> elements without attributes (as every page of the program's own does). `allowed` is added as
// it stands: what the page may do besides (connect-src 'self', frame-src 'self', img-src data:).
// Built where Nettle is, with the server (qmark_web_policy).
std::string content_policy(std::string_view html, std::string_view allowed);

// The policy of a response that is no page (JSON, plain text): nothing at all.
inline constexpr std::string_view NOTHING_ALLOWED = "default-src 'none'; frame-ancestors 'none'";
