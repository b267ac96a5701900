// The server's pieces that decide what a request gets, in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "serve/host_check.hpp"
#include "serve/routes.hpp"

namespace {
// The whole target goes to find_route and the whole optional is compared, so the resource and the
// slot must both be right. A refused target is an empty optional; slot 0 stands only beside index
// and events, whose targets carry no slot number.
TEST(Routes, EachTargetNamesOneRouteOrNone) {
    struct Case {
        std::string_view target;
        std::optional<Route> route;
    };
    // Many refused rows are one step from a served one: "/saves/1/" adds a slash and
    // "/saves/1.JSON" changes case, so a match has to be exact once the query is cut off.
    // "/saves/3?seen=2" is matched as "/saves/3".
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
    // EXPECT_EQ goes on after a failure, so one run reports each wrong row by its target.
    for (const Case& c : cases) EXPECT_EQ(find_route(c.target), c.route) << c.target;
}

TEST(HostCheck, OnlyLocalhostOrAnAddressListenedOnWithThePort) {
    // IPv6 addresses are listed in brackets, as a URL writes them: "[::1]:8437" is served and
    // "::1:8437" is not.
    const std::vector<std::string> both = {"127.0.0.1", "[::1]"};  // listened on by default
    const std::vector<std::string> second = {"127.0.0.2"};
    const std::vector<std::string> v6_only = {"[::1]"};
    struct Case {
        std::string_view host;
        std::uint16_t port;
        // A reference to one of the three lists above, which have to outlive the rows.
        const std::vector<std::string>& addresses;
        bool served;
    };
    // A host without a port counts as port 80, so "localhost" passes for 80 and fails for 8437.
    // The number 99999 is above 65535, the most a std::uint16_t holds, and must be refused, not
    // wrapped to 34463.
    const Case cases[] = {
        {"127.0.0.1:8437", 8437, both, true},
        {"localhost:8437", 8437, both, true},
        {"LOCALHOST:8437", 8437, both, true},
        {"[::1]:8437", 8437, both, true},
        {"localhost", 80, both, true},
        {"[::1]", 80, both, true},
        {"localhost", 8437, both, false},  // the port is always sent when it is not 80
        {"localhost:8438", 8437, both, false},
        {"localhost:", 8437, both, false},
        {"localhost:08437x", 8437, both, false},
        {"localhost:99999", 8437, both, false},
        {"", 8437, both, false},
        {":8437", 8437, both, false},
        {"attacker.example:8437", 8437, both, false},  // a name of another site resolving to loopback
        {"127.0.0.1.attacker.example:8437", 8437, both, false},
        {"localhost.attacker.example:8437", 8437, both, false},
        {"127.0.0.2:8437", 8437, both, false},  // not listened on
        {"::1:8437", 8437, both, false},
        {"[::1]:8437:8437", 8437, both, false},
        {"user@localhost:8437", 8437, both, false},
        // The addresses listened on, each by the URL printed for it; no other.
        {"127.0.0.2:8437", 8437, second, true},
        {"localhost:8437", 8437, second, true},
        {"127.0.0.1:8437", 8437, second, false},
        {"127.0.0.20:8437", 8437, second, false},
        {"127.0.0.2", 8437, second, false},
        {"[::1]:8437", 8437, v6_only, true},
        {"[::1]:8437", 8437, second, false},
        {"127.0.0.1:8437", 8437, v6_only, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names_loopback_server(c.host, c.port, c.addresses), c.served)
            << c.host << " " << c.addresses[0];
}
}  // namespace
