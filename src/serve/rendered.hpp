// What the server sends: a body made once, its type and its Content-Security-Policy.
#pragma once

// Private to serve, a piece of its server: other modules call http_server.hpp.
#if !defined(QMARK_MODULE_SERVE) && !defined(QMARK_TESTS)
#error "serve/rendered.hpp is private to its module"
#endif

#include <memory>
#include <string>
#include <string_view>

#include "output/output_writer.hpp"
#include "web/content_policy.hpp"

inline constexpr std::string_view HTML_TYPE = "text/html; charset=utf-8";
inline constexpr std::string_view JSON_TYPE = "application/json";

// A response body made once and sent to every request for it until what it shows changes.
struct Rendered {
    std::string body;
    std::string policy;  // its Content-Security-Policy
    std::string_view type;
};

// Makes a body through a writer of its own: write(OutputWriter&) writes it. `allowed` is what a
// page may do besides running its own style sheets and scripts (content_policy); an empty one
// allows nothing at all, for a body that is no page.
template <typename Write>
std::shared_ptr<const Rendered> render(std::string_view type, std::string_view allowed, Write write) {
    auto rendered = std::make_shared<Rendered>();
    {
        const auto out = std::make_unique<OutputWriter>(string_sink(rendered->body), LineEnds::lf);
        write(*out);
        out->finish();
    }
    rendered->type = type;
    rendered->policy =
        allowed.empty() ? std::string(NOTHING_ALLOWED) : content_policy(rendered->body, allowed);
    return rendered;
}
