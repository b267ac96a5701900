// What a request's target names: one of the server's own pages or a part of one slot. Nothing of
// a target is ever used as a path: it either is one of these exactly or names nothing.
#pragma once

// Private to serve, a piece of its server: other modules call http_server.hpp.
#if !defined(QMARK_MODULE_SERVE) && !defined(QMARK_TESTS)
#error "serve/routes.hpp is private to its module"
#endif

#include <cstddef>
#include <optional>
#include <string_view>

#include "archive/save_archive.hpp"

enum class Resource {
    index,    // /               the nine slots
    events,   // /events         the stream of changes every open page listens to
    view,     // /saves/N        a slot's page, kept up to date as the save changes
    page,     // /saves/N/page   the page of the saved game itself, as quillmark html writes it
    json,     // /saves/N.json   its JSON, as quillmark json writes it
    changes,  // /saves/N/changes  what changed since the version kept before it
    history,  // /saves/N/history  the versions kept of it
};

struct Route {
    Resource resource;
    std::size_t slot;  // FIRST_SLOT to LAST_SLOT; 0 for the index and the events
    friend bool operator==(const Route&, const Route&) = default;
};

// The route of a request target (its path and any query, which is ignored); nothing for any
// target that is not exactly one of the routes, percent-encoded or not.
std::optional<Route> find_route(std::string_view target);
