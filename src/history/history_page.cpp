// The history as one self-contained page: a chart per figure, the table beneath, the changes
// between each two saves folded. The charts are drawn by Chart.js, which is in the page.
#include <algorithm>
#include <memory>
#include <string>

#include "history/history.hpp"
#include "history/history_assets.hpp"
#include "json/json_output.hpp"
#include "page/page_assets.hpp"
#include "vocabulary/vocabulary.hpp"
#include "web/content_policy.hpp"
#include "web/markup_text.hpp"
#include "web/owner_colors.hpp"
#include "web/page_head.hpp"

namespace {
// The page's own words.
constexpr std::string_view KICKER = "Campaign";
// The count of saves is written between this and one of the two endings below, which therefore
// begin with a space: "History of 1 saved game", "History of 12 saved games".
constexpr std::string_view TITLE_START = "History of ";
constexpr std::string_view TITLE_ONE_SAVE = " saved game";
constexpr std::string_view TITLE_SAVES = " saved games";
constexpr std::string_view CHARTS_HEADING = "Figures";
constexpr std::string_view TABLE_HEADING = "Saves";
constexpr std::string_view CHANGES_HEADING = "Changes";
constexpr std::string_view NO_CHANGES = "Nothing changed.";
// These five pieces make one sentence above a shortened table. With 250 saves it reads "The newest
// 100 of the 250 saves; quillmark history --csv gives the rows of every save."
constexpr std::string_view TABLE_NEWEST = "The newest ";
constexpr std::string_view TABLE_OF = " of the ";
constexpr std::string_view TABLE_REST_START = " saves; ";
constexpr std::string_view TABLE_COMMAND = "quillmark history --csv";
constexpr std::string_view TABLE_REST_END = " gives the rows of every save.";
constexpr std::string_view EVENTS_HEADING = "What happened";
constexpr std::string_view NOTHING_HAPPENED = "Nothing happened.";
// The earlier pairs of saves, each by how many of something lies between its two: the lead-in
// around the command that shows a pair in full, and the count's words.
struct CountedWords {
    // The lead-in, the command and the rest of the lead-in are written as they are, without
    // escaping, so they must be valid markup themselves.
    std::string_view start;
    std::string_view command;
    std::string_view end;
    // Stands in place of both number and words when the count is 0, so it is a whole sentence; the
    // two after it follow a number and begin with a space: "Nothing happened." but "1 event" and
    // "7 events".
    std::string_view none;
    std::string_view one;
    std::string_view many;
};
constexpr CountedWords COUNTED_CHANGES = {
    .start = "The earlier pairs of saves, by how many records changed (",
    .command = "quillmark diff OLDER NEWER",
    .end = " shows what changed between two):",
    .none = NO_CHANGES,
    .one = " record changed",
    .many = " records changed",
};
constexpr CountedWords COUNTED_EVENTS = {
    .start = "The earlier pairs of saves, by how many events (",
    .command = "quillmark events OLDER NEWER",
    .end = " tells them):",
    .none = NOTHING_HAPPENED,
    .one = " event",
    .many = " events",
};
constexpr std::string_view FILE_COLUMN = "File";
constexpr std::string_view TIME_COLUMN = "Time";
constexpr std::string_view WIZARD_COLUMN = "Wizard";
constexpr std::string_view RESEARCHING_COLUMN = "Researching";
constexpr std::string_view BETWEEN = " \u2192 ";

// The chart's div has a fixed height and is positioned because Chart.js, told not to keep an
// aspect ratio, sizes the canvas to its parent. A grid column is at least 26rem wide, or the full
// width where the page is narrower, so that it never overflows a small screen. The pre-wrap on
// changes keeps the line breaks and runs of spaces of their text.
constexpr std::string_view HISTORY_STYLE = R"css(.charts {
  display: grid; grid-template-columns: repeat(auto-fill, minmax(min(100%, 26rem), 1fr)); gap: 1rem;
}
figure.chart { margin: 0; padding: .75rem; background: var(--paper); border: 1px solid var(--line); border-radius: 8px; }
figure.chart figcaption { font-weight: 700; margin-bottom: .35rem; }
figure.chart div { position: relative; height: 16rem; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
td.wizard { border-left: 6px solid var(--owner, transparent); }
.events h3 { margin: .8rem 0 .2rem; font-size: 1rem; overflow-wrap: anywhere; }
.events ul { margin: 0 0 .5rem; padding-left: 1.4rem; list-style: disc; }
.events ul.counted { padding-left: 1.25rem; }
.events p { margin: 0 0 .5rem; color: var(--muted); }
.changes details { margin: .35rem 0; }
.changes ul.counted { padding-left: 1.25rem; }
.changes section { margin: .25rem 0 .75rem; padding: .2rem .8rem; background: var(--paper); border: 1px solid var(--line); }
.changes h3 { margin: .4rem 0 .2rem; font-size: 1rem; }
.changes h4 { margin: .5rem 0 .1rem; font-size: .95rem; overflow-wrap: anywhere; }
.changes section ul { margin: 0 0 .3rem; padding-left: 1.4rem; list-style: disc; }
.changes section li { white-space: pre-wrap; overflow-wrap: anywhere; }
)css";

// A page that follows its saves connects to the server it came from, and to nothing else.
void write_head(OutputWriter& out, std::size_t saves, bool follows) {
    // The same words as the page's h1, which write_history_page puts together itself: a change to
    // one needs the other changed too.
    const std::string title = std::string(TITLE_START) + std::to_string(saves) +
                              std::string(saves == 1 ? TITLE_ONE_SAVE : TITLE_SAVES);
    write_page_head(out, {.title = title,
                          .policy = PAGE_CONTENT_SECURITY_POLICY,
                          .more_allowed = follows ? "; connect-src 'self'" : "",
                          .styles = {PAGE_STYLE, HISTORY_STYLE},
                          .owner_selector = "tr.",
                          .owner_ink = OwnerInk::given});
}

// Writes only empty canvases; the page's script fills them later from the JSON data. It finds each
// by its data-figure attribute and looks that name up among a wizard's values, so the name here
// and the key in write_chart_data must be the same figure.name.
void write_charts(OutputWriter& out) {
    out.text("<section id=\"figures\">\n<h2>");
    out.text(CHARTS_HEADING);
    out.text("</h2>\n<div class=\"charts\">\n");
    for (const WizardFigure& figure : wizard_figures()) {
        out.text("<figure class=\"chart\"><figcaption>");
        out.text(figure.caption);
        out.text("</figcaption><div><canvas id=\"chart-");
        out.text(figure.name);
        out.text("\" data-figure=\"");
        out.text(figure.name);
        out.text("\"></canvas></div></figure>\n");
    }
    out.text("</div>\n</section>\n");
}

// Expects the saves oldest first: the newest are taken from the end of the span, and the rows keep
// that order.
void write_table(OutputWriter& out, std::span<const HistorySave> saves) {
    out.text("<section id=\"saves\">\n<h2>");
    out.text(TABLE_HEADING);
    out.text("</h2>\n");
    if (saves.size() > TABLE_SAVES) {
        out.text("<p>");
        out.text(TABLE_NEWEST);
        out.number(TABLE_SAVES);
        out.text(TABLE_OF);
        out.number(saves.size());
        out.text(TABLE_REST_START);
        out.text("<code>");
        out.text(TABLE_COMMAND);
        out.text("</code>");
        out.text(TABLE_REST_END);
        out.text("</p>\n");
        // Narrows only this function's own view of the saves, and only after the full count is
        // written above; the charts, events and changes still get every save.
        saves = saves.last(TABLE_SAVES);
    }
    out.text("<div class=\"table-wrap\"><table class=\"history\">\n<thead><tr><th>");
    out.text(FILE_COLUMN);
    out.text("</th><th>");
    out.text(TIME_COLUMN);
    out.text("</th><th>");
    out.text(WIZARD_COLUMN);
    out.text("</th>");
    // The heading cells and the cells of each row both follow wizard_figures(), which keeps every
    // figure under its own caption.
    for (const WizardFigure& figure : wizard_figures()) {
        out.text("<th data-figure=\"");
        out.text(figure.name);
        out.text("\">");
        out.text(figure.caption);
        out.text("</th>");
    }
    out.text("<th>");
    out.text(RESEARCHING_COLUMN);
    out.text("</th></tr></thead>\n<tbody>\n");
    for (const HistorySave& save : saves) {
        const std::string time = utc_time_text(save.modified_ns);
        for (const HistoryWizard& wizard : save.wizards) {
            out.text("<tr class=\"");
            // The class gives the row its banner colour: write_head asks for the owner colours
            // under the selector "tr.", and the wizard's cell draws its left border from --owner,
            // transparent where none is set.
            out.text(banner_colors(wizard.banner_color).class_name);
            out.text("\" data-wizard=\"");
            out.number(wizard.summary.wizard);
            out.text("\"><td>");
            // The path is UTF-8 as the user gave it, while the wizard's name below is code page
            // 437 as saved, hence two different escaping functions. Swapping them would garble any
            // letter outside ASCII.
            write_markup_utf8(out, save.path);
            out.text("</td><td>");
            out.text(time);
            out.text("</td><td class=\"wizard\">");
            write_markup_text(out, wizard.name);
            out.text("</td>");
            for (const WizardFigure& figure : wizard_figures()) {
                out.text("<td class=\"number\">");
                out.number(figure.value(wizard.summary));
                out.text("</td>");
            }
            out.text("<td>");
            write_markup_text(out, spell_name(wizard.summary.researching));
            out.text("</td></tr>\n");
        }
    }
    out.text("</tbody>\n</table></div>\n</section>\n");
}

// Names a pair by its two files, both escaped, with an arrow from the older to the newer.
void write_pair(OutputWriter& out, const HistorySave& older, const HistorySave& newer) {
    write_markup_utf8(out, older.path);
    out.text(BETWEEN);
    write_markup_utf8(out, newer.path);
}

// The pairs of `saves` in turn, each by what `count` finds in its newer save, under the words'
// lead-in; nothing for fewer than two saves.
template <class Count>
void write_counted(OutputWriter& out, std::span<const HistorySave> saves, const CountedWords& words,
                   Count count) {
    if (saves.size() < 2) return;
    out.text("<p>");
    out.text(words.start);
    out.text("<code>");
    out.text(words.command);
    out.text("</code>");
    out.text(words.end);
    out.text("</p>\n<ul class=\"counted\">\n");
    // Starts at 1 because a save holds what changed since the one before it; the first save only
    // lends its name to the first pair.
    for (std::size_t at = 1; at < saves.size(); ++at) {
        const std::size_t counted = count(saves[at]);
        out.text("<li>");
        write_pair(out, saves[at - 1], saves[at]);
        out.text(": ");
        if (counted == 0) {
            out.text(words.none);
        } else {
            out.number(counted);
            out.text(counted == 1 ? words.one : words.many);
        }
        out.text("</li>\n");
    }
    out.text("</ul>\n");
}

// What happened from each save to the next under the two files' names, for the pairs whose
// changes are shown in full; the pairs before them by how many events they told.
void write_events(OutputWriter& out, std::span<const HistorySave> saves) {
    if (saves.size() < 2) return;
    out.text("<section class=\"events\" id=\"events\">\n<h2>");
    out.text(EVENTS_HEADING);
    out.text("</h2>\n");
    // The split depends on the number of pairs and the size of their changes, not of their events,
    // so this section and write_changes show the same pairs in full. With 60 saves and small
    // changes it is 10: the pairs ending at places 1 to 9 are counted, those ending at 10 to 59
    // are shown in full.
    const std::size_t first_shown = first_changes_shown(saves);
    write_counted(out, saves.first(first_shown), COUNTED_EVENTS, [](const HistorySave& save) {
        // Text that was let go of is empty and its count is kept in events_told; text still held
        // is counted now. Where nothing ever happened, the text is empty and events_told is still
        // 0, so the answer is 0 too.
        return save.events.empty() ? save.events_told : events_in(save.events);
    });
    // Goes on where the counted list ended: the older save of the first pair here is the newer
    // save of the last counted one. The lower bound of 1 keeps at - 1 within the span.
    for (std::size_t at = std::max<std::size_t>(first_shown, 1); at < saves.size(); ++at) {
        out.text("<h3>");
        write_pair(out, saves[at - 1], saves[at]);
        out.text("</h3>\n");
        // Empty here means that nothing happened, not that the text was let go of:
        // first_changes_shown stops at the first save, from the newest back, whose records_changed
        // is set.
        if (saves[at].events.empty()) {
            out.text("<p>");
            out.text(NOTHING_HAPPENED);
            out.text("</p>\n");
        } else {
            out.text("<ul>\n");
            out.text(saves[at].events);  // markup already
            out.text("</ul>\n");
        }
    }
    out.text("</section>\n");
}

void write_changes(OutputWriter& out, std::span<const HistorySave> saves) {
    if (saves.size() < 2) return;
    out.text("<section class=\"changes\" id=\"changes\">\n<h2>");
    out.text(CHANGES_HEADING);
    out.text("</h2>\n");
    const std::size_t first_shown = first_changes_shown(saves);
    write_counted(out, saves.first(first_shown), COUNTED_CHANGES, [](const HistorySave& save) {
        // A count that is set, even 0, wins over counting the text. The argument of value_or is
        // worked out either way, but once a count is kept the text is empty and the search ends at
        // once.
        return save.records_changed.value_or(records_changed_in(save.changes));
    });
    // Each pair is a details element, folded until the reader opens it, so that even fifty long
    // lists of changes leave the page short.
    for (std::size_t at = std::max<std::size_t>(first_shown, 1); at < saves.size(); ++at) {
        out.text("<details><summary>");
        write_pair(out, saves[at - 1], saves[at]);
        out.text("</summary>");
        if (saves[at].changes.empty()) {
            out.text("<p>");
            out.text(NO_CHANGES);
            out.text("</p>");
        } else {
            out.text("\n");
            out.text(saves[at].changes);  // markup already
        }
        out.text("</details>\n");
    }
    out.text("</section>\n");
}

// Hands bytes on to the page's writer with every < written as JSON's \u003c: inside a script
// element no "</script" may appear.
bool write_script_safe(void* context, std::string_view bytes) {
    // The context is the page's writer, as write_chart_data passes it in its OutputSink.
    OutputWriter& page = *static_cast<OutputWriter*>(context);
    // Copies the run up to the next <, or to the end when there is none. For "a<b" it writes "a",
    // the escape and then "b"; the place then lies past the end and the loop stops. One character
    // is replaced at a time, so it does not matter where the bytes are split between calls.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t less = std::min(bytes.find('<', at), bytes.size());
        page.text(bytes.substr(at, less - at));
        // In JSON a < can only stand within a string, where this escape means the same character,
        // so JSON.parse gives the text back unchanged.
        if (less < bytes.size()) page.text("\\u003c");
        at = less + 1;
    }
    // Tells the inner writer when the page's own writer has failed.
    return !page.failed();
}

// Each wizard's line: its name and colour as in the last save it is in, its figures in each save
// (null where it is not in use). Composed straight into the page.
void write_chart_data(OutputWriter& page, std::span<const HistorySave> saves) {
    // A second writer in front of the page's: the JSON goes through write_script_safe and from
    // there into the page, without the whole text being built in memory first.
    const auto out = std::make_unique<OutputWriter>(OutputSink{write_script_safe, &page}, LineEnds::lf);
    JsonOutput json(*out, JsonOutput::Layout::compact);
    json.start_object();
    json.key("times");
    json.start_array();
    // The times, the files and each figure's values all have one entry per save in the same order,
    // because the script uses one index for all three.
    for (const HistorySave& save : saves) json.text(utc_time_text(save.modified_ns));
    json.end_array();
    json.key("files");
    json.start_array();
    for (const HistorySave& save : saves) json.system_text(save.path);
    json.end_array();
    json.key("wizards");
    json.start_array();
    for (std::size_t wizard = 0; wizard < WIZARD_COUNT; ++wizard) {
        // Points into the saves, which are not changed here. The loops run to the end without
        // stopping, so the newest save with this wizard wins; a wizard in none of them gets no
        // line at all.
        const HistoryWizard* last = nullptr;
        for (const HistorySave& save : saves)
            for (const HistoryWizard& entry : save.wizards)
                if (entry.summary.wizard == wizard) last = &entry;
        if (last == nullptr) continue;
        json.start_object();
        json.field("wizard", static_cast<std::int64_t>(wizard));
        json.key("name");
        json.saved_text(last->name);
        json.key("color");
        json.text(banner_colors(last->banner_color).fill);
        json.key("mark");
        // The script turns this name into a Chart.js point shape through its POINT_STYLES table
        // and draws a circle for a name it does not find there, so a new mark needs an entry in
        // that table.
        json.text(mark_name(banner_colors(last->banner_color).mark));
        json.key("values");
        json.start_object();
        for (const WizardFigure& figure : wizard_figures()) {
            json.key(figure.name);
            json.start_array();
            for (const HistorySave& save : saves) {
                const auto entry =
                    std::find_if(save.wizards.begin(), save.wizards.end(),
                                 [wizard](const HistoryWizard& w) { return w.summary.wizard == wizard; });
                // A null keeps the place of a save without this wizard: one in use in the first
                // and third of three saves may give [12,null,9]. Leaving it out would move later
                // figures to the wrong save. The script also skips nulls at the end to find where
                // to put the wizard's name.
                if (entry == save.wizards.end())
                    json.null();
                else
                    json.number(figure.value(entry->summary));
            }
            json.end_array();
        }
        json.end_object();
        json.end_object();
    }
    json.end_array();
    json.end_object();
    // Flush the JSON into the inner writer first, then finish that writer, so that everything
    // reaches the page before the caller writes the closing script tag.
    json.flush();
    out->finish();
}
}  // namespace

void write_history_page(OutputWriter& out, std::span<const HistorySave> saves,
                        std::string_view follow_script) {
    write_head(out, saves.size(), !follow_script.empty());
    out.text("<body>\n<header class=\"top\"><p class=\"kicker\">");
    out.text(KICKER);
    out.text("</p><h1>");
    out.text(TITLE_START);
    out.number(saves.size());
    out.text(saves.size() == 1 ? TITLE_ONE_SAVE : TITLE_SAVES);
    out.text("</h1>\n<nav><a href=\"#figures\">");
    out.text(CHARTS_HEADING);
    out.text("</a><a href=\"#saves\">");
    out.text(TABLE_HEADING);
    out.text("</a>");
    // The same condition under which write_events and write_changes write their sections; without
    // it a page of one save would have links that lead nowhere.
    if (saves.size() > 1) {
        out.text("<a href=\"#events\">");
        out.text(EVENTS_HEADING);
        out.text("</a>");
        out.text("<a href=\"#changes\">");
        out.text(CHANGES_HEADING);
        out.text("</a>");
    }
    out.text("</nav>\n</header>\n<main>\n");
    write_charts(out);
    write_table(out, saves);
    write_events(out, saves);
    write_changes(out, saves);
    // A data block, which the browser does not run. It comes before the scripts because the page's
    // own reads it, and the canvases above, as soon as it is run. Character references are not
    // decoded inside a script element, so markup escaping would not do here.
    out.text("</main>\n<script type=\"application/json\" id=\"history-data\">");
    write_chart_data(out, saves);
    out.text("</script>\n<script>\n");
    // The library comes first because the page's script uses its Chart object. Scripts are written
    // without escaping, so none of them may contain a closing script tag.
    out.lines(CHART_LIBRARY_SCRIPT);
    out.text("\n</script>\n<script>\n");
    // These two share one script element, so the "use strict" that HISTORY_SCRIPT begins with
    // holds for the layout script as well, and it must stay the first statement there to have any
    // effect.
    out.lines(HISTORY_SCRIPT);
    out.lines(PAGE_LAYOUT_SCRIPT);
    out.text("</script>\n");
    // The same test decides in write_head whether the page may connect to its server. The script
    // has an element of its own, so it still runs if one before it throws an error.
    if (!follow_script.empty()) {
        out.text("<script>\n");
        out.lines(follow_script);
        out.text("</script>\n");
    }
    out.text("</body>\n</html>\n");
}
