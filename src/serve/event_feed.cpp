// The feed of events: made as each version is taken, written into the index and a slot's view.
#include "serve/event_feed.hpp"

#include <vector>

#include "events/events.hpp"
#include "report/utc_time.hpp"
#include "web/markup_text.hpp"

namespace {
constexpr std::string_view FEED_HEADING = "What happened";
constexpr std::string_view NOTHING_YET = "Nothing has happened in a save since the server started.";
}  // namespace

const std::string_view FEED_STYLE =
    R"(.feed { background: #fff; border: 1px solid #e5e7eb; border-radius: 6px; padding: 0.5rem 1rem; margin: 0 0 0.8rem; }
.feed h2, .feed summary { margin: 0 0 0.2rem; font-size: 1.1rem; font-weight: 600; }
.feed ul { margin: 0; padding-left: 1.4rem; }
.feed li { margin: 0.1rem 0; overflow-wrap: anywhere; }
.feed p { margin: 0; color: #4b5563; }
.feed .when, .feed .save { color: #4b5563; font-variant-numeric: tabular-nums; margin-right: 0.5em; }
)";

// Between the line that says when the save was written and the frame: a strip of its own.
const std::string_view FEED_VIEW_STYLE =
    R"(.feed { flex: none; margin: 0; border-width: 0 0 1px; border-radius: 0; padding: 0.3rem 1rem; font-size: 0.9rem; }
.feed summary { font-size: 1rem; cursor: pointer; }
.feed ul, .feed p { max-height: 6.5em; overflow-y: auto; }
)";

// The view's own script sets the body's data-version once the frame shows a new version: the
// feed is then fetched with the view and put in place, folded or open as the reader left it.
const std::string_view FEED_VIEW_SCRIPT = R"("use strict";
(() => {
  let fetching = false;
  let again = false;
  async function refresh() {
    if (fetching) {
      again = true;
      return;
    }
    fetching = true;
    try {
      const response = await fetch(location.pathname, {cache: "no-store"});
      const page = new DOMParser().parseFromString(await response.text(), "text/html");
      const shown = document.getElementById("feed");
      const next = page.getElementById("feed");
      if (response.ok && shown && next) {
        next.open = shown.open;
        shown.replaceWith(next);
      }
    } catch (error) {
      // The server is gone for now; the next version tries again.
    } finally {
      fetching = false;
      if (again) {
        again = false;
        refresh();
      }
    }
  }
  new MutationObserver(refresh).observe(document.body, {attributes: true, attributeFilter: ["data-version"]});
})();
)";

// The versions the server's event stream sends are "START-COUNT" for each slot in turn.
std::string history_follow_script(std::size_t slot, std::uint64_t version) {
    return "\"use strict\";\n(() => {\n  const slot = " + std::to_string(slot) + ";\n  const version = \"" +
           std::to_string(version) + "\";\n" + R"(  const events = new EventSource("/events");
  events.addEventListener("message", (event) => {
    const now = (event.data.split(" ")[slot - 1] || "").split("-").pop();
    if (now === version) return;
    events.close();
    location.reload();
  });
})();
)";
}

void add_to_feed(EventFeed& feed, std::string_view save, std::int64_t modified_ns, const GameTables& before,
                 const GameTables& now) {
    const std::vector<GameEvent> events = game_events(before, now);
    // The version's own events go in front in their order: the last of them is put in first.
    const std::size_t told = std::min(events.size(), FEED_LENGTH);
    for (std::size_t at = told; at-- > 0;) {
        FeedEvent entry{std::string(save), modified_ns, {}};
        {
            OutputWriter out(string_sink(entry.line), LineEnds::lf);
            out.write_names_with(write_markup_text);
            write_event_line(out, events[at]);
            out.finish();
        }
        feed.events.push_front(std::move(entry));
    }
    while (feed.events.size() > FEED_LENGTH) feed.events.pop_back();
}

void write_feed(OutputWriter& out, std::span<const FeedEvent* const> events, bool name_saves, bool as_fold) {
    if (as_fold) {
        out.text("<details class=\"feed\" id=\"feed\" open aria-live=\"polite\"><summary>");
        out.text(FEED_HEADING);
        out.text("</summary>\n");
    } else {
        out.text("<aside class=\"feed\" id=\"feed\" aria-live=\"polite\"><h2>");
        out.text(FEED_HEADING);
        out.text("</h2>\n");
    }
    if (events.empty()) {
        out.text("<p>");
        out.text(NOTHING_YET);
        out.text("</p>\n");
    } else {
        out.text("<ul>\n");
        for (std::size_t at = 0; at < events.size() && at < FEED_LENGTH; ++at) {
            const FeedEvent& event = *events[at];
            out.text("<li><span class=\"when\">");
            out.text(utc_time_text(event.modified_ns));
            out.text("</span>");
            if (name_saves) {
                out.text("<span class=\"save\">");
                write_markup_utf8(out, event.save);
                out.text("</span>");
            }
            out.text(event.line);  // markup already
            out.text("</li>\n");
        }
        out.text("</ul>\n");
    }
    out.text(as_fold ? "</details>\n" : "</aside>\n");
}
