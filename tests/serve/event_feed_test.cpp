// The feed of a slot's last events, in memory: newest first, a version's own in their order, and
// never more than it keeps.
#include "serve/event_feed.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "savegame/loaded_tables.hpp"

namespace {
SaveBuilder with_cities(std::size_t cities) {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra", .spellbooks = {1, 0, 0, 0, 0}});
    for (std::size_t c = 0; c < cities; ++c)
        save.city(c, {.name = "Town",
                      .x = static_cast<std::uint8_t>(c % 60),
                      .y = static_cast<std::uint8_t>(c / 60),
                      .size = 1,
                      .population = 2});
    return save;
}

std::vector<std::string> lines(const EventFeed& feed) {
    std::vector<std::string> shown;
    for (const FeedEvent& event : feed.events) shown.push_back(event.save + " " + event.line);
    return shown;
}

TEST(EventFeed, NewestFirstAndBounded) {
    EventFeed feed;
    add_to_feed(feed, "SAVE1.GAM", 1, *load(with_cities(0)), *load(with_cities(2)));
    EXPECT_EQ(lines(feed), (std::vector<std::string>{"SAVE1.GAM Veyra founded Town (Arcanus, 0X 0Y)",
                                                     "SAVE1.GAM Veyra founded Town (Arcanus, 1X 0Y)"}));
    // A version with nothing to tell leaves the feed as it was.
    add_to_feed(feed, "SAVE1.GAM", 2, *load(with_cities(2)), *load(with_cities(2)));
    EXPECT_EQ(feed.events.size(), 2U);
    // A version of more events than the feed keeps: its first ones, in their order, in front.
    add_to_feed(feed, "SAVE2.GAM", 3, *load(with_cities(2)), *load(with_cities(2 + FEED_LENGTH + 5)));
    ASSERT_EQ(feed.events.size(), FEED_LENGTH);
    EXPECT_EQ(lines(feed).front(), "SAVE2.GAM Veyra founded Town (Arcanus, 2X 0Y)");
    EXPECT_EQ(lines(feed).back(), "SAVE2.GAM Veyra founded Town (Arcanus, 21X 0Y)");
    // The names are markup, escaped.
    SaveBuilder odd = with_cities(0);
    odd.city(0, {.name = "<b>&", .x = 1, .y = 1, .size = 1, .population = 2});
    add_to_feed(feed, "SAVE3.GAM", 4, *load(with_cities(0)), *load(odd));
    EXPECT_EQ(lines(feed).front(), "SAVE3.GAM Veyra founded &lt;b&gt;&amp; (Arcanus, 1X 1Y)");
}
}  // namespace
