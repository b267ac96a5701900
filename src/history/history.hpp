// A campaign over time: each saved game's wizards at a glance, one row per save and wizard in
// use, as a page with a chart per figure, as CSV or as JSON Lines. Rows in, text out through the
// output writer: no file, no console.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/output_writer.hpp"
#include "report/utc_time.hpp"
#include "report/wizard_summary.hpp"
#include "savegame/game_tables.hpp"

// One wizard in use in one saved game.
struct HistoryWizard {
    WizardSummary summary;
    std::string name;  // as saved: code page 437
    std::uint8_t banner_color;
};

// One saved game of the campaign.
struct HistorySave {
    std::string path;              // as the user gave it (UTF-8)
    std::int64_t modified_ns = 0;  // when it was written, nanoseconds since 1970-01-01 00:00 UTC
    std::vector<HistoryWizard> wizards;
    // What changed since the save before it, in quillmark diff's words, as markup: a section per
    // kind of record, a heading per record, a list of its changes (empty for the first, and once
    // let go of: see let_go_of_changes_not_shown).
    std::string changes;
    // Once its changes are let go of, how many records they named.
    std::optional<std::size_t> records_changed;
    // What happened since the save before it, as quillmark events tells it: one list item an
    // event, as markup (empty for the first, where nothing happened, and once let go of with the
    // changes); once let go of, how many events it told.
    std::string events;
    std::size_t events_told = 0;
};

// The page shows in full the changes of the newest pairs of saves only, at most CHANGES_SHOWN of
// them and at most CHANGES_SHOWN_BYTES of changes, as many as fit; every pair before them by how
// many records changed. So the page stays readable, and its size bounded, whatever the saves.
inline constexpr std::size_t CHANGES_SHOWN = 50;
inline constexpr std::size_t CHANGES_SHOWN_BYTES = std::size_t{4} << 20;
// The page's table holds the rows of the newest TABLE_SAVES saves; the charts show every save.
inline constexpr std::size_t TABLE_SAVES = 100;

// How many records `changes` (as campaign_changes writes them) names: its records' headings,
// rather than its sections' titles or its changes.
std::size_t records_changed_in(std::string_view changes);
// The place of the first save among `saves` whose changes from the one before the page shows in
// full; saves.size() when there is none.
std::size_t first_changes_shown(std::span<const HistorySave> saves);
// Counts the records changed of every save whose changes the page will not show in full, and
// lets go of its text. Called after each save is added, it keeps the memory of the changes
// within the page's bound, whatever the number of saves: a pair once left out is never shown.
void let_go_of_changes_not_shown(std::span<HistorySave> saves);

// The save's wizards in use, summarized.
HistorySave summarize_save(std::string_view path, std::int64_t modified_ns, const GameTables& tables);
// What changed from `older` to `newer`, every section, in the words of quillmark diff, as markup:
// an <h3> section per kind of record, an <h4> heading per record by its name, and an <li> for
// each of its changes; the names in it escaped and read as code page 437, the program's own
// texts as they are.
std::string campaign_changes(const GameTables& older, const GameTables& newer);
// What happened from `older` to `newer`, in the words of quillmark events, as markup: an <li>
// for each event, its names escaped and read as code page 437.
std::string campaign_events(const GameTables& older, const GameTables& newer);
// How many events `events` (as campaign_events writes them) tells.
std::size_t events_in(std::string_view events);

// CSV (RFC 4180): the header row, then each save's rows. The writer must write LineEnds::crlf.
// A text cell (a file's or a wizard's name) that begins with =, +, -, @, a tab or a carriage
// return, which a spreadsheet would run as a formula, begins with an apostrophe first, as OWASP
// recommends, unless the text is wanted as stored; numbers are never changed.
enum class CsvText { guarded, as_stored };
void write_history_csv_header(OutputWriter& out);
void write_history_csv_rows(OutputWriter& out, const HistorySave& save, CsvText text = CsvText::guarded);

// JSON Lines: one compact object a wizard, under the names quillmark json gives its fields
// (json/json_output.hpp, which callers include to make the writer).
class JsonOutput;
void write_history_json_lines(JsonOutput& json, const HistorySave& save);

// The page: a chart per figure with a line per wizard in its banner colour, the table beneath,
// what happened from each save to the next and each save's changes from the one before, folded
// (the newest in full, the others counted; see CHANGES_SHOWN). Self-contained: it fetches
// nothing. Written straight through `out`. follow_script, when given, is run after the page's
// own: what a server that keeps the page up to date has it do.
void write_history_page(OutputWriter& out, std::span<const HistorySave> saves,
                        std::string_view follow_script = {});
