// The server's pieces that decide what a request gets, in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "serve/content_policy.hpp"
#include "serve/host_check.hpp"
#include "serve/routes.hpp"

namespace {
// Feeds literal text to three independent functions: find_route turns a request target into a
// resource and slot, names_loopback_server judges a host value against the server's port, and
// content_policy derives a policy from a page's own markup. The first two are tested by tables in
// which refused input outnumbers accepted input, since their task is to match a few exact forms
// and turn down the rest. The policy is compared as a whole string, so its wording and order count
// as well.
TEST(Routes, EachTargetNamesOneRouteOrNone) {
    struct Case {
        std::string_view target;
        std::optional<Route> route;
    };
    // The index and the event stream carry slot 0, which no save can have, as slots run from 1 to
    // 9.
    const Case cases[] = {
        {"/", Route{Resource::index, 0}},
        {"/events", Route{Resource::events, 0}},
        {"/saves/1", Route{Resource::view, 1}},
        {"/saves/9", Route{Resource::view, 9}},
        {"/saves/3/page", Route{Resource::page, 3}},
        {"/saves/3.json", Route{Resource::json, 3}},
        {"/saves/3/changes", Route{Resource::changes, 3}},
        {"/saves/3/history", Route{Resource::history, 3}},
        {"/saves/3?seen=2", Route{Resource::view, 3}},  // a query is ignored
        {"/?", Route{Resource::index, 0}},
        // Nothing else: no slot outside 1 to 9, no encoding, no path of any other form.
        {"", std::nullopt},
        {"/saves", std::nullopt},
        {"/saves/", std::nullopt},
        {"/saves/0", std::nullopt},
        {"/saves/10", std::nullopt},
        {"/saves/1%00", std::nullopt},
        {"/saves/%31", std::nullopt},
        {"/saves/../../etc/passwd", std::nullopt},
        {"/saves/%2e%2e/%2e%2e/etc/passwd", std::nullopt},
        {"/saves/1/", std::nullopt},
        {"/saves/1/page/", std::nullopt},
        {"/saves/1.JSON", std::nullopt},
        {"//saves/1", std::nullopt},
        {"/saves//1", std::nullopt},
        {"http://127.0.0.1/saves/1", std::nullopt},
        {"*", std::nullopt},
        {"/SAVE1.GAM", std::nullopt},
        {"/events/", std::nullopt},
    };
    // A failed row prints its target, and the loop goes on to the rows after it.
    for (const Case& c : cases) EXPECT_EQ(find_route(c.target), c.route) << c.target;
}

TEST(HostCheck, OnlyThisMachinesLoopbackNamesWithThePort) {
    struct Case {
        std::string_view host;
        std::uint16_t port;
        bool served;
    };
    // A host without a port counts as port 80, so plain "localhost" passes for 80 and fails for
    // 8437. Several refused rows start with a loopback name and then go on, which a comparison of
    // the beginning alone would let through. An IPv6 address needs its brackets, which separate
    // its own colons from the one before the port.
    const Case cases[] = {
        {"127.0.0.1:8437", 8437, true},
        {"localhost:8437", 8437, true},
        {"LOCALHOST:8437", 8437, true},
        {"[::1]:8437", 8437, true},
        {"localhost", 80, true},
        {"[::1]", 80, true},
        {"localhost", 8437, false},  // the port is always sent when it is not 80
        {"localhost:8438", 8437, false},
        {"localhost:", 8437, false},
        {"localhost:08437x", 8437, false},
        {"localhost:99999", 8437, false},
        {"", 8437, false},
        {":8437", 8437, false},
        {"attacker.example:8437", 8437, false},  // a name of another site resolving to loopback
        {"127.0.0.1.attacker.example:8437", 8437, false},
        {"localhost.attacker.example:8437", 8437, false},
        {"127.0.0.2:8437", 8437, false},
        {"::1:8437", 8437, false},
        {"[::1]:8437:8437", 8437, false},
        {"user@localhost:8437", 8437, false},
    };
    // The whole text must match, the port included.
    for (const Case& c : cases) EXPECT_EQ(names_loopback_server(c.host, c.port), c.served) << c.host;
}

// A browser hashes the exact text between the tags and runs the element only if the policy lists
// that hash. A single changed space in a style or script thus changes the expected value here.
TEST(ContentPolicy, NamesEachInlineStyleAndScriptByItsHash) {
    // The page has two styles, one of them empty and inside an svg, and one script. The escaped
    // script tag is plain text and must add no hash.
    const std::string page =
        "<html><head><style>a { color: red }</style></head><body><svg><style></style></svg>"
        "<p>&lt;script&gt;</p><script>x</script></body></html>";
    // The style hashes stand in page order, and the caller's own directive comes last.
    EXPECT_EQ(content_policy(page, "img-src data:"),
              "default-src 'none'; "
              "style-src 'sha256-LHvAPItmcc9l4w10oslyz6Nh8tFuoEH5lssCs9WdKIE=' "
              "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='; "
              "script-src 'sha256-LXEWQrcmsEQBYnyp+6wy9chTD7GQPMTbAiWHF5IaSIE='; "
              "base-uri 'none'; form-action 'none'; img-src data:");
    // A page with neither runs nothing; an element left open names nothing.
    EXPECT_EQ(content_policy("<p>text</p><script>unclosed", "img-src data:"),
              "default-src 'none'; base-uri 'none'; form-action 'none'; img-src data:");
}

}  // namespace
