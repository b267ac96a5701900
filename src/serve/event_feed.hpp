// The last events of each slot, as the server's pages show them: what happened between each
// version the server saw and the one before it, newest first.
#pragma once

// Private to serve, a piece of its server: other modules call http_server.hpp.
#if !defined(QMARK_MODULE_SERVE) && !defined(QMARK_TESTS)
#error "serve/event_feed.hpp is private to its module"
#endif

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>

#include "output/output_writer.hpp"
#include "savegame/game_tables.hpp"

// How many events a slot's feed keeps, and the index shows.
inline constexpr std::size_t FEED_LENGTH = 20;

struct FeedEvent {
    std::string save;              // SAVEn.GAM
    std::int64_t modified_ns = 0;  // when the version that told it was written
    std::string line;              // the event's line as markup
};

// A slot's last events, newest first: a version's own in the order quillmark events tells them.
struct EventFeed {
    std::deque<FeedEvent> events;
};

// Adds what happened from `before` to `now` (a version of `save` written at modified_ns) at the
// front of the feed, which keeps its FEED_LENGTH newest.
void add_to_feed(EventFeed& feed, std::string_view save, std::int64_t modified_ns, const GameTables& before,
                 const GameTables& now);

// The feed as part of a page: an element with the id "feed", headed "What happened", each event
// with its time and, when name_saves, its save. `events` newest first; at most FEED_LENGTH shown.
void write_feed(OutputWriter& out, std::span<const FeedEvent* const> events, bool name_saves, bool as_fold);

// Style for the feed on the index and on a slot's view, where it stands above the frame.
extern const std::string_view FEED_STYLE;
extern const std::string_view FEED_VIEW_STYLE;
// The view's script that puts the newer feed in place once the frame shows a new version.
extern const std::string_view FEED_VIEW_SCRIPT;
// The script that has the history page of slot `slot`, made at the slot's version `version`,
// load itself again once the slot shows another version.
std::string history_follow_script(std::size_t slot, std::uint64_t version);
