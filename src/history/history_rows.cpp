// Each save's wizards at a glance, the figures followed, and the changes between two saves.
#include "diff/diff.hpp"
#include "events/events.hpp"
#include "history/history.hpp"
#include "web/markup_text.hpp"

namespace {
// Under the page's heading and a pair's fold: a section per kind of record, a heading per record
// by its name and a list of its changes.
constexpr DifferenceMarkup CHANGES_MARKUP = {
    .section_open = "<section>\n<h3>",
    .title_close = "</h3>\n",
    .heading_open = "<h4>",
    .heading_close = "</h4>\n",
    .changes_open = "<ul>\n",
    .change_open = "<li>",
    .change_close = "</li>\n",
    .changes_close = "</ul>\n",
    .section_close = "</section>\n",
};
}  // namespace

HistorySave summarize_save(std::string_view path, std::int64_t modified_ns, const GameTables& tables) {
    HistorySave save;
    save.path = path;
    save.modified_ns = modified_ns;
    for (std::size_t wizard = 0; wizard < WIZARD_COUNT; ++wizard) {
        const WizardRecord& record = tables.wizards[wizard];
        // Records not in use leave no gap: with only wizards 0 and 2 in use, wizard 2 becomes
        // save.wizards[1], so a place in the list is not the wizard's number.
        if (record.in_use == 0) continue;
        save.wizards.push_back(
            {summarize_wizard(tables, wizard), std::string(name_text(record.name)), record.banner_color});
    }
    return save;
}

std::string campaign_changes(const GameTables& older, const GameTables& newer) {
    std::string text;
    {
        OutputWriter out(string_sink(text), LineEnds::lf);
        out.write_names_with(write_markup_text);
        write_marked_differences(out, older, newer, REPORT_SECTIONS, CHANGES_MARKUP);
        out.finish();
    }
    return text;
}

std::size_t records_changed_in(std::string_view changes) {
    std::size_t records = 0;
    for (std::size_t at = changes.find(CHANGES_MARKUP.heading_open); at != std::string_view::npos;
         at = changes.find(CHANGES_MARKUP.heading_open, at + 1))
        ++records;
    return records;
}

std::size_t first_changes_shown(std::span<const HistorySave> saves) {
    std::size_t first = saves.size();
    std::size_t bytes = 0;
    // The first save has no save before it; a save whose changes were let go of is never shown
    // in full again, nor is any before it.
    while (first > 1 && saves.size() - first < CHANGES_SHOWN && !saves[first - 1].records_changed) {
        bytes += saves[first - 1].changes.size();
        if (bytes > CHANGES_SHOWN_BYTES) break;
        --first;
    }
    return first;
}

void let_go_of_changes_not_shown(std::span<HistorySave> saves) {
    for (std::size_t at = first_changes_shown(saves); at-- > 1 && !saves[at].records_changed;) {
        saves[at].records_changed = records_changed_in(saves[at].changes);
        std::string().swap(saves[at].changes);
        saves[at].events_told = events_in(saves[at].events);
        std::string().swap(saves[at].events);
    }
}

std::size_t events_in(std::string_view events) {
    std::size_t told = 0;
    for (std::size_t at = events.find("<li>"); at != std::string_view::npos; at = events.find("<li>", at + 1))
        ++told;
    return told;
}

std::string campaign_events(const GameTables& older, const GameTables& newer) {
    std::string text;
    {
        OutputWriter out(string_sink(text), LineEnds::lf);
        out.write_names_with(write_markup_text);
        for (const GameEvent& event : game_events(older, newer)) {
            out.text("<li>");
            write_event_line(out, event);
            out.text("</li>\n");
        }
        out.finish();
    }
    return text;
}
