// Request targets to routes: a fixed table, matched byte for byte.
#include "serve/routes.hpp"

#include <array>

namespace {
// Turns a request target into a Route by comparing its path with two small tables, whole paths
// first, then what follows the slot digit. A target that matches neither gives nothing, and what a
// match hands back is a Resource and a checked slot number, no text of the target.
struct FixedRoute {
    std::string_view path;
    Resource resource;
};
constexpr std::array<FixedRoute, 2> FIXED_ROUTES = {{{"/", Resource::index}, {"/events", Resource::events}}};

// What follows /saves/N.
struct SlotRoute {
    std::string_view rest;
    Resource resource;
};
constexpr std::array<SlotRoute, 5> SLOT_ROUTES = {{
    {"", Resource::view},
    {"/page", Resource::page},
    {".json", Resource::json},
    {"/changes", Resource::changes},
    {"/history", Resource::history},
}};
constexpr std::string_view SLOT_PREFIX = "/saves/";
}  // namespace

std::optional<Route> find_route(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    for (const FixedRoute& fixed : FIXED_ROUTES)
        if (path == fixed.path) return Route{fixed.resource, 0};
    if (!path.starts_with(SLOT_PREFIX) || path.size() <= SLOT_PREFIX.size()) return std::nullopt;
    const char digit = path[SLOT_PREFIX.size()];
    if (digit < '0' || static_cast<std::size_t>(digit - '0') < FIRST_SLOT ||
        static_cast<std::size_t>(digit - '0') > LAST_SLOT)
        return std::nullopt;
    // A single digit is read as the slot, so "/saves/12" leaves "2" here, which is no row of
    // SLOT_ROUTES and names nothing.
    const std::string_view rest = path.substr(SLOT_PREFIX.size() + 1);
    for (const SlotRoute& route : SLOT_ROUTES)
        if (rest == route.rest) return Route{route.resource, static_cast<std::size_t>(digit - '0')};
    return std::nullopt;
}
