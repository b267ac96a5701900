// The server's own pages, written through the output writer like every page of the program.
#include "serve/server_pages.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "archive/save_archive.hpp"
#include "diff/diff.hpp"
#include "report/report.hpp"
#include "report/utc_time.hpp"
#include "report/wizard_summary.hpp"
#include "serve/event_feed.hpp"
#include "vocabulary/vocabulary.hpp"
#include "web/markup_text.hpp"
#include "web/owner_colors.hpp"
#include "web/page_head.hpp"

namespace {
// Handed to write_head's style list before the page's own sheet, so with equal selectors the
// later, page-specific rule wins. Rules meant for the index, view, changes and error pages alike
// belong here.
constexpr std::string_view SHARED_STYLE = R"(:root {
  color-scheme: light;
  font-family: "DejaVu Sans", "Segoe UI", system-ui, Helvetica, Arial, sans-serif;
  font-size: 15px;
  color: #1f2937;
  background: #f6f5f1;
}
body { margin: 0; }
header { padding: 1.2rem 2rem 0.6rem; }
.kicker { margin: 0; color: #6b7280; text-transform: uppercase; letter-spacing: 0.08em; font-size: 0.8rem; }
h1 { margin: 0.2rem 0; font-size: 1.5rem; overflow-wrap: anywhere; }
main { padding: 0 2rem 2rem; }
a { color: #3b4a6b; }
)";

// The wizard table is a block that scrolls sideways within its slot, so a wide one doesn't widen
// the page. A banner mark takes its colour from --owner, which has to come from the owner class
// write_wizards puts on the same span.
constexpr std::string_view INDEX_STYLE = R"(.live { margin: 0.3rem 0 0; color: #6b7280; }
.slot { background: #fff; border: 1px solid #e5e7eb; border-radius: 6px; padding: 0.6rem 1rem; margin: 0 0 0.8rem; }
.slot h2 { margin: 0 0 0.2rem; font-size: 1.1rem; }
.slot.empty { color: #6b7280; }
.slot.empty h2 { font-weight: normal; }
.facts { margin: 0 0 0.4rem; color: #6b7280; }
.facts a { margin-left: 0.6rem; }
.wizards { border-collapse: collapse; font-variant-numeric: tabular-nums; overflow-x: auto; display: block; }
.wizards th, .wizards td { padding: 0.2rem 0.6rem; text-align: right; white-space: nowrap; border-bottom: 1px solid #e5e7eb; }
.wizards th:first-child, .wizards td:first-child, .wizards th:last-child, .wizards td:last-child { text-align: left; }
.wizards th { font-weight: 600; font-size: 0.85rem; color: #6b7280; white-space: normal; vertical-align: bottom; }
@media (max-width: 1000px) {
  main { padding: 0 1rem 1rem; }
  .slot { padding: 0.6rem; }
  .wizards { font-size: 0.9rem; }
  .wizards th, .wizards td { padding: 0.2rem 0.3rem; }
  .wizards td:first-child, .wizards td:last-child { white-space: normal; }
}
.banner { display: inline-block; width: 0.8em; height: 0.8em; border-radius: 2px; margin-right: 0.4em; background: var(--owner); border: 1px solid #0003; vertical-align: -0.05em; }
)";

// Replaces the slots with the server's newer list when a version changes.
constexpr std::string_view INDEX_SCRIPT = R"("use strict";
(() => {
  let versions = document.body.dataset.versions;
  let fetching = false;
  const events = new EventSource("/events");
  events.addEventListener("message", async (event) => {
    if (event.data === versions || fetching) return;
    fetching = true;
    try {
      const response = await fetch("/", {cache: "no-store"});
      const page = new DOMParser().parseFromString(await response.text(), "text/html");
      document.getElementById("slots").replaceWith(page.getElementById("slots"));
      versions = page.body.dataset.versions;
      document.body.dataset.versions = versions;
    } finally {
      fetching = false;
    }
  });
})();
)";

// The body itself never scrolls: the status line takes its height and the frames fill the rest.
// Frames are stacked on one another, so old and new can overlap during a change. A loading frame
// is hidden by visibility, not display, because it must keep its layout for the script to scroll
// it before it is shown.
constexpr std::string_view VIEW_STYLE = R"(html, body { height: 100%; overflow: hidden; }
body { display: flex; flex-direction: column; }
#status { margin: 0; padding: 0.3rem 1rem; border-bottom: 1px solid #e5e7eb; background: #fff; color: #374151; font-size: 0.85rem; overflow-wrap: anywhere; }
#status a { margin-right: 0.8rem; }
#status.changed #written { animation: changed 3s ease-out; }
@keyframes changed { from { background: #fde68a; } to { background: transparent; } }
#frames { position: relative; flex: 1; }
iframe { position: absolute; inset: 0; width: 100%; height: 100%; border: 0; background: #f6f5f1; }
iframe.loading { visibility: hidden; }
@media (prefers-reduced-motion: reduce) { #status.changed #written { animation: none; text-decoration: underline; } }
)";

// Loads the page of a new version in a hidden frame, scrolls it to where the reader was in the
// shown one, then puts it in its place: no flash, no jump. The line above it says when the save
// shown was written, taken from the slot's page of the new version.
constexpr std::string_view VIEW_SCRIPT = R"("use strict";
(() => {
  const slot = Number(document.body.dataset.slot);
  const frames = document.getElementById("frames");
  const status = document.getElementById("status");
  const written = document.getElementById("written");
  let shown = frames.querySelector("iframe");
  let loading = null;
  function load(version, text) {
    if (loading) loading.remove();
    const next = document.createElement("iframe");
    next.className = "loading";
    next.title = shown.title;
    next.dataset.version = version;
    next.addEventListener("load", () => {
      const from = shown.contentWindow;
      next.contentWindow.scrollTo(from ? from.scrollX : 0, from ? from.scrollY : 0);
      next.className = "shown";
      shown.remove();
      shown = next;
      loading = null;
      document.body.dataset.version = version;
      written.textContent = text;
      status.classList.remove("changed");
      void status.offsetWidth;
      status.classList.add("changed");
    });
    next.src = "/saves/" + slot + "/page";
    frames.append(next);
    loading = next;
  }
  async function follow(version) {
    let text = "No saved game in this slot now.";
    try {
      const response = await fetch("/saves/" + slot, {cache: "no-store"});
      const page = new DOMParser().parseFromString(await response.text(), "text/html");
      const line = page.getElementById("written");
      if (response.ok && line) text = line.textContent;
    } catch (error) {
      text = "The server does not answer.";
    }
    load(version, text);
  }
  const events = new EventSource("/events");
  events.addEventListener("message", (event) => {
    const version = event.data.split(" ")[slot - 1];
    if (version === document.body.dataset.version || (loading && loading.dataset.version === version)) return;
    follow(version);
  });
})();
)";

// The pre-wrap on list items is what keeps the runs of spaces inside a change; with normal white
// space the browser would fold each run into one.
constexpr std::string_view CHANGES_STYLE =
    R"(main section { background: #fff; border: 1px solid #e5e7eb; border-radius: 6px; padding: 0.6rem 1rem; margin: 0 0 0.8rem; }
main h2 { margin: 0 0 0.2rem; font-size: 1.2rem; }
main h3 { margin: 0.7rem 0 0.2rem; font-size: 1rem; overflow-wrap: break-word; }
main ul { margin: 0; padding-left: 1.4rem; }
main li { white-space: pre-wrap; overflow-wrap: break-word; }
.back { margin: 0.3rem 0 0; }
.back a { margin-right: 0.8rem; }
)";

// A section per kind of record, a heading per record and a list of its changes. A change keeps
// the spaces the text lines its parts up with.
constexpr DifferenceMarkup CHANGES_MARKUP = {
    .section_open = "<section>\n<h2>",
    .title_close = "</h2>\n",
    .heading_open = "<h3>",
    .heading_close = "</h3>\n",
    .changes_open = "<ul>\n",
    .change_open = "<li>",
    .change_close = "</li>\n",
    .changes_close = "</ul>\n",
    .section_close = "</section>\n",
};

constexpr std::string_view ERROR_STYLE = R"(.back { margin-top: 1.2rem; }
)";

// This and the texts below go into the page body through text(), which escapes nothing, so a
// reworded one with an ampersand or angle bracket has to spell it as an entity.
constexpr std::string_view SERVER_NAME = "quillmark serve";
constexpr std::string_view EMPTY_SLOT = "No saved game in this slot.";
constexpr std::string_view LIVE_NOTE = "This page follows the folder: it changes as the game saves.";
constexpr std::string_view NO_CHANGES = "Nothing changed.";
constexpr std::string_view ALL_SAVES = "All saves";

// Heads the last column, which is written apart from wizard_figures because its cells hold a
// spell's name and not a number.
constexpr std::string_view RESEARCH_HEADING = "Researching";

// Writes the start of the document up to where the caller opens the body. Title and style are
// views, and callers pass strings built in the call itself, so neither may be kept after this
// returns.
void write_head(OutputWriter& out, std::string_view title, std::string_view style) {
    // The policy goes in the response's header; each owner's colour is for the banner marks.
    write_page_head(out, {.title = title,
                          .policy = {},
                          .more_allowed = {},
                          .styles = {SHARED_STYLE, style},
                          .owner_selector = ".",
                          .owner_ink = OwnerInk::left_out});
}

// Joins the slot number and rest into the address: slot 3 with "/history" leads to
// /saves/3/history, and an empty rest leads to the slot's live view. Both rest and words go out
// unescaped, so pass only literals or names known to hold no markup characters.
void write_slot_link(OutputWriter& out, std::size_t slot, std::string_view rest, std::string_view words) {
    out.text("<a href=\"/saves/");
    out.number(slot);
    out.text(rest);
    out.text("\">");
    out.text(words);
    out.text("</a>");
}

// One row per wizard in use. Header and rows walk wizard_figures in the same order, which is what
// keeps each number under its caption; a new figure there gets both without a change here.
void write_wizards(OutputWriter& out, const GameTables& tables) {
    out.text("<table class=\"wizards\"><thead><tr><th>Wizard</th>");
    for (const WizardFigure& figure : wizard_figures()) {
        out.text("<th>");
        out.text(figure.index_caption);
        out.text("</th>");
    }
    out.text("<th>");
    out.text(RESEARCH_HEADING);
    out.text("</th></tr></thead>\n<tbody>\n");
    // Counts by index because the position in the table is the wizard's identity: the summary and
    // the banner colour are both looked up by it. With records 0 and 2 in use, the second row
    // still asks for wizard 2.
    for (std::size_t wizard = 0; wizard < tables.wizards.size(); ++wizard) {
        const WizardRecord& record = tables.wizards[wizard];
        if (record.in_use == 0) continue;
        const WizardSummary summary = summarize_wizard(tables, wizard);
        out.text("<tr><td><span class=\"banner ");
        // The class picks the banner's colour through the owner rules write_head asks for, with
        // "." as their selector.
        out.text(owner_colors(static_cast<std::uint8_t>(wizard), tables).class_name);
        out.text("\"></span>");
        // The name comes out of the save, so it is escaped, unlike the captions and headings
        // around it.
        write_markup_text(out, name_text(record.name));
        out.text("</td>");
        for (const WizardFigure& figure : wizard_figures()) {
            out.text("<td>");
            out.number(figure.value(summary));
            out.text("</td>");
        }
        out.text("<td>");
        out.text(spell_name(summary.researching));
        out.text("</td></tr>\n");
    }
    out.text("</tbody></table>\n");
}

// Writes a section for an empty slot too, so the index keeps every slot in its place. A present
// slot must have its tables loaded, since they are dereferenced at the end.
void write_slot(OutputWriter& out, const GameFolder& games, std::size_t number) {
    const SlotState& slot = games.slot(number);
    out.text("<section class=\"slot");
    if (!slot.present) out.text(" empty");
    out.text("\" id=\"slot-");
    out.number(number);
    out.text("\">\n<h2>");
    // An empty slot ends here: size, time and tables below are read only for a slot that is
    // present.
    if (!slot.present) {
        out.text(slot.name);
        out.text("</h2>\n<p>");
        out.text(EMPTY_SLOT);
        out.text("</p>\n</section>\n");
        return;
    }
    write_slot_link(out, number, "", slot.name);
    out.text("</h2>\n<p class=\"facts\">");
    out.number(slot.size);
    out.text(" bytes, written ");
    out.text(utc_time_text(slot.modified_ns));
    write_slot_link(out, number, ".json", "JSON");
    // Without an archive neither link is written. With one, History appears even for a slot that
    // has no previous version, while Changes needs something to compare with.
    if (games.keeps_archive()) {
        // Changes need a version kept before this one.
        if (slot.previous) write_slot_link(out, number, "/changes", "Changes");
        write_slot_link(out, number, "/history", "History");
    }
    out.text("</p>\n");
    write_wizards(out, *slot.tables);
    out.text("</section>\n");
}
// The newest events of every slot, newest first; events of the same time in slot order.
std::vector<const FeedEvent*> newest_events(const GameFolder& games) {
    // Holds pointers into the slots' feeds, copying no event, so the result is good only until one
    // of those feeds changes; write the page from it at once.
    std::vector<const FeedEvent*> events;
    for (std::size_t number = FIRST_SLOT; number <= LAST_SLOT; ++number)
        for (const FeedEvent& event : games.slot(number).feed.events) events.push_back(&event);
    // The events were gathered in slot order and a stable sort keeps it for equal times: if slots
    // 2 and 5 changed at the same instant, slot 2's event comes first. A plain sort could swap
    // them from one page to the next.
    std::stable_sort(events.begin(), events.end(),
                     [](const FeedEvent* a, const FeedEvent* b) { return a->modified_ns > b->modified_ns; });
    // Cut only after sorting, or late slots would lose events newer than those kept. The size
    // check matters as well: resize on a shorter list would pad it with null pointers.
    if (events.size() > FEED_LENGTH) events.resize(FEED_LENGTH);
    return events;
}
}  // namespace

// Gives one entry per slot, in slot order, parted by single spaces. With a start of "abc", slots
// at versions 4 and 0 begin "abc-4 abc-0". The index script compares the whole string, the view
// script splits it at spaces and takes entry slot - 1, so no slot may be left out. The start must
// hold no space or quote, as the string also goes raw into an attribute. A different start makes
// every entry differ even where the version numbers agree.
std::string slot_versions(const GameFolder& games, std::string_view server_start) {
    std::string versions;
    for (std::size_t number = FIRST_SLOT; number <= LAST_SLOT; ++number) {
        // No space before the first entry: a leading one would give the view script an empty first
        // piece and shift each slot by one.
        if (number != FIRST_SLOT) versions += ' ';
        versions += server_start;
        versions += '-';
        versions += std::to_string(games.slot(number).version);
    }
    return versions;
}

// The page is also its own update: the script fetches it again and takes over the slots element
// and data-versions. Both must therefore come from the same state of games, or the script would
// take a stale list for a current one.
void write_index_page(OutputWriter& out, const GameFolder& games, std::string_view server_start) {
    write_head(out, std::string(SERVER_NAME) + ": " + games.folder(),
               std::string(INDEX_STYLE) + std::string(FEED_STYLE));
    out.text("<body data-versions=\"");
    out.text(slot_versions(games, server_start));
    out.text("\">\n<header><p class=\"kicker\">");
    out.text(SERVER_NAME);
    out.text("</p><h1>");
    // Folder names can hold markup characters, so this is escaped, unlike the fixed texts around
    // it.
    write_markup_utf8(out, games.folder());
    out.text("</h1><p class=\"live\">");
    out.text(LIVE_NOTE);
    out.text("</p></header>\n<main id=\"slots\">\n");
    // The feed stands inside the slots element so that it is replaced together with the slots;
    // outside it, an open page would keep showing old events.
    write_feed(out, newest_events(games), true, false);
    for (std::size_t number = FIRST_SLOT; number <= LAST_SLOT; ++number) write_slot(out, games, number);
    out.text("</main>\n<script>\n");
    out.text(INDEX_SCRIPT);
    out.text("</script>\n</body>\n</html>\n");
}

// Writes only the shell around a saved game: the status line, the slot's feed and a frame that
// loads /saves/N/page by itself. The script later swaps that frame without reloading the shell.
void write_view_page(OutputWriter& out, const GameFolder& games, std::size_t number,
                     std::string_view server_start) {
    const SlotState& slot = games.slot(number);
    write_head(out, slot.path,
               std::string(VIEW_STYLE) + std::string(FEED_STYLE) + std::string(FEED_VIEW_STYLE));
    out.text("<body data-slot=\"");
    out.number(number);
    // Has to match this slot's entry in slot_versions character for character, start, hyphen and
    // number. Any difference would make the script take an unchanged save for a new one and load
    // the frame again.
    out.text("\" data-version=\"");
    out.text(server_start);
    out.text("-");
    out.number(slot.version);
    out.text("\">\n<p id=\"status\" role=\"status\"><a href=\"/\">");
    out.text(ALL_SAVES);
    // The script finds this span by its id twice over: in the open page to change its text, and in
    // a freshly fetched copy of this page to read the new text from.
    out.text("</a><span id=\"written\">");
    out.text(slot.name);
    out.text(", written ");
    out.text(utc_time_text(slot.modified_ns));
    out.text("</span></p>\n");
    // One slot's events stay in the order its feed holds them, with no sorting or cutting as on
    // the index.
    std::vector<const FeedEvent*> events;
    for (const FeedEvent& event : slot.feed.events) events.push_back(&event);
    write_feed(out, events, false, true);
    // The script takes the first frame in this element as the one shown, and copies its title to
    // each frame that follows.
    out.text("<div id=\"frames\"><iframe class=\"shown\" src=\"/saves/");
    out.number(number);
    out.text("/page\" title=\"");
    write_markup_utf8(out, slot.path);
    out.text("\"></iframe></div>\n<script>\n");
    // The script looks up the frames, the status line and the written span as soon as it runs, so
    // it must stand after them in the page.
    out.text(VIEW_SCRIPT);
    out.text("</script>\n<script>\n");
    out.text(FEED_VIEW_SCRIPT);
    out.text("</script>\n</body>\n</html>\n");
}

// Compares before, the older tables, with the slot's present ones, which must be loaded. The
// differences are written straight into the page as they are found, not gathered first.
void write_changes_page(OutputWriter& out, const SlotState& slot, const GameTables& before) {
    write_head(out, slot.path, CHANGES_STYLE);
    out.text("<body>\n<header><p class=\"kicker\">Changes since the version kept before</p><h1>");
    write_markup_utf8(out, slot.path);
    out.text("</h1><p class=\"back\">");
    // The number is worked out from the file name, as the caller passes only the slot's state. If
    // the name gives none, both slot links are left out and only the one to all saves remains.
    if (const std::optional<std::size_t> number = slot_of_file_name(slot.name)) {
        write_slot_link(out, *number, "", slot.name);
        write_slot_link(out, *number, "/history", "History");
    }
    out.text("<a href=\"/\">");
    out.text(ALL_SAVES);
    out.text("</a></p></header>\n<main>\n");
    // Names from the saves are written by the difference code, not here, so the writer is told to
    // escape them as markup. This must be set before the differences are written.
    out.write_names_with(write_markup_text);
    // The result tells whether any difference was written; false means the main part is still
    // empty, so a sentence fills it.
    if (!write_marked_differences(out, before, *slot.tables, REPORT_SECTIONS, CHANGES_MARKUP)) {
        out.text("<p>");
        out.text(NO_CHANGES);
        out.text("</p>\n");
    }
    // Takes the escaping off again, so the setting doesn't outlast the differences on a writer the
    // caller owns.
    out.write_names_with(nullptr);
    out.text("</main>\n</body>\n</html>\n");
}

// All four texts are escaped in the body, the link's address included, so callers pass plain text
// and must not escape it first. The title is used twice: alone as the heading, and after the
// server's name in the head, as in "quillmark serve: Not found".
void write_error_page(OutputWriter& out, std::string_view title, std::string_view text,
                      std::string_view back_href, std::string_view back_words) {
    write_head(out, std::string(SERVER_NAME) + ": " + std::string(title), ERROR_STYLE);
    out.text("<body>\n<header><p class=\"kicker\">");
    out.text(SERVER_NAME);
    out.text("</p><h1>");
    write_markup_utf8(out, title);
    out.text("</h1></header>\n<main>\n<p>");
    write_markup_utf8(out, text);
    out.text("</p>\n<p class=\"back\"><a href=\"");
    write_markup_utf8(out, back_href);
    out.text("\">");
    write_markup_utf8(out, back_words);
    out.text("</a></p>\n</main>\n</body>\n</html>\n");
}
