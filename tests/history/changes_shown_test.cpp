// Which pairs of saves the history page shows in full: the newest, at most CHANGES_SHOWN of them
// and at most CHANGES_SHOWN_BYTES of changes; the others counted, their texts let go of as the
// saves come in, so that the same pairs are shown as if every text had been kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "history/history.hpp"

namespace {
// Saves whose changes from the one before are `sizes` bytes long (the first save's are empty).
std::vector<HistorySave> saves_with_changes(const std::vector<std::size_t>& sizes) {
    std::vector<HistorySave> saves(sizes.size());
    for (std::size_t at = 1; at < sizes.size(); ++at) {
        // A record's heading, and as many changes as fill the size.
        std::string changes = "<h4>A</h4>\n";
        changes.resize(std::max(sizes[at], changes.size()), ' ');
        saves[at].changes = changes;
    }
    return saves;
}

TEST(ChangesShown, TheNewestPairsThatFitAndTheSameWhenTextsAreLetGoOfOnTheWay) {
    constexpr std::size_t KIB = 1024;
    constexpr std::size_t MIB = 1024 * KIB;
    struct Case {
        const char* what;
        std::vector<std::size_t> sizes;
        std::size_t first_shown;
    };
    const std::vector<Case> cases = {
        {"one save: no pair", {0}, 1},
        {"a few small pairs: all", {0, 10, 20, 30}, 1},
        {"as many pairs as shown: all", std::vector<std::size_t>(CHANGES_SHOWN + 1, 100), 1},
        {"one pair more: the first counted", std::vector<std::size_t>(CHANGES_SHOWN + 2, 100), 2},
        {"many pairs: the newest", std::vector<std::size_t>(1000, 100), 1000 - CHANGES_SHOWN},
        {"large pairs: as many as fit", std::vector<std::size_t>(20, MIB), 20 - CHANGES_SHOWN_BYTES / MIB},
        {"a pair too large for the page: none", {0, 10, CHANGES_SHOWN_BYTES + 1}, 3},
        {"a large pair among small ones: those after it", {0, 10, 10, CHANGES_SHOWN_BYTES, 10, 10}, 4},
    };
    for (const Case& test : cases) {
        std::vector<HistorySave> kept = saves_with_changes(test.sizes);
        EXPECT_EQ(first_changes_shown(kept), test.first_shown) << test.what;

        // The same saves added one at a time, letting go of what will not be shown.
        std::vector<HistorySave> added;
        std::size_t most_held = 0;
        for (HistorySave& save : kept) {
            const std::size_t records = save.changes.empty() ? 0 : 1;
            added.push_back(save);
            let_go_of_changes_not_shown(added);
            std::size_t held = 0;
            for (const HistorySave& each : added) held += each.changes.size();
            most_held = std::max(most_held, held);
            for (std::size_t at = 0; at + 1 < added.size(); ++at)
                if (added[at].records_changed) {
                    EXPECT_EQ(added[at].changes, "") << test.what;
                }
            EXPECT_EQ(added.back().records_changed.value_or(records), records) << test.what;
        }
        EXPECT_EQ(first_changes_shown(added), test.first_shown) << test.what;
        for (std::size_t at = 1; at < added.size(); ++at) {
            EXPECT_EQ(added[at].records_changed.has_value(), at < test.first_shown)
                << test.what << ", " << at;
            if (at >= test.first_shown) {
                EXPECT_EQ(added[at].changes, kept[at].changes) << test.what;
            }
        }
        EXPECT_LE(most_held, CHANGES_SHOWN_BYTES + *std::max_element(test.sizes.begin(), test.sizes.end()))
            << test.what;
    }
}

TEST(ChangesShown, RecordsAreTheHeadingsThatNameARecord) {
    EXPECT_EQ(records_changed_in(""), 0U);
    EXPECT_EQ(
        records_changed_in("<section>\n<h3>Wizards</h3>\n<h4>Veyra</h4>\n<ul>\n<li>Fame: 12 -&gt; 13</li>\n"
                           "</ul>\n<h4>Selwyn</h4>\n<ul>\n<li>Gold Coins: 1 -&gt; 2</li>\n</ul>\n"
                           "</section>\n<section>\n<h3>Cities</h3>\n<h4>Stonegate (new)</h4>\n</section>\n"),
        3U);
}
}  // namespace
