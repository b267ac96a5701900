// The left-out records as a table in the page's style; the words are check's.
#include "page/left_out_section.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "savegame/file_length.hpp"
#include "savegame/left_out.hpp"
#include "web/markup_text.hpp"

namespace {
// The section's own words.
constexpr std::string_view HEADING = "Left out";
// Stands in place of both the note and the table when the list is empty.
constexpr std::string_view NOTHING_LEFT_OUT = "No record was left out.";
// Written above the table, and outside the fold, so the reason for the list can be read before the
// rows are opened.
constexpr std::string_view EXPLANATION =
    "Records that are not in use although they hold something: the report, the map and the tables "
    "leave them out.";
// The space at the end is needed: the number of records follows directly, as in "Show all 11".
constexpr std::string_view SHOW_ALL = "Show all ";
// The order here has to match the order of the four cells written for each record, since the
// layout script labels a cell by its position when it folds the table into cards.
constexpr std::array<std::string_view, 4> COLUMNS = {"Table", "Index", "Offset", "Why"};
// More rows than this are folded away until asked for.
constexpr std::size_t MOST_ROWS_SHOWN = 10;
}  // namespace

// Asks file_length_text for the wording and takes an empty answer to mean that the length calls
// for no warning. The decision about lengths therefore stays in savegame, and the page only wraps
// the words.
void write_file_warning(OutputWriter& out, std::uint64_t file_bytes) {
    const std::string words = file_length_text(file_bytes);
    // Returning before the opening tag keeps an empty alert box off the page.
    if (words.empty()) return;
    out.text("<p class=\"file-warning\" role=\"alert\">");
    write_markup_utf8(out, words);
    out.text("</p>\n");
}

// Builds the whole list and takes its size, so the number in the navigation comes from the same
// source as the rows of the section. The list is not kept: write_left_out_section builds its own,
// and a page therefore gathers the records twice.
std::size_t left_out_count(const GameTables& tables) { return left_out_records(tables).size(); }

// Gathers the list once and uses it for the count, the choice between the empty text and the
// table, the fold and the rows, so these cannot disagree. The section and its id are written even
// when the list is empty, because the navigation links to #left-out in either case.
void write_left_out_section(OutputWriter& out, const GameTables& tables) {
    const std::vector<LeftOutRecord> records = left_out_records(tables);
    out.text("<section class=\"left-out\" id=\"left-out\">\n<div class=\"section-head\"><h2>");
    out.text(HEADING);
    out.text(" <span class=\"count\">");
    // Written from the full size, as the navigation does for the same count, with no narrowing to
    // 16 bits.
    out.text(std::to_string(records.size()));
    out.text("</span></h2></div>\n");
    // This branch closes the section itself and returns, so nothing below has to handle an empty
    // list.
    if (records.empty()) {
        out.text("<p class=\"empty\">");
        out.text(NOTHING_LEFT_OUT);
        out.text("</p>\n</section>\n");
        return;
    }
    out.text("<p class=\"note\">");
    out.text(EXPLANATION);
    out.text("</p>\n");
    // Ten records are still shown open; with eleven the table goes into a closed details element.
    // The flag is kept because the closing tag after the table has to follow the same decision.
    const bool folded = records.size() > MOST_ROWS_SHOWN;
    if (folded) {
        out.text("<details><summary>");
        out.text(SHOW_ALL);
        out.text(std::to_string(records.size()));
        out.text("</summary>\n");
    }
    // The layout script finds its tables by a table-wrap box with the table directly inside, and
    // reads the first heading row and the first body, so this nesting has to stay. The table is
    // not of class "sortable": the sorting script expects a button in each heading of such a
    // table, and these headings are plain text.
    out.text("<div class=\"table-wrap\"><table id=\"left-out-table\"><thead><tr>");
    for (const std::string_view column : COLUMNS) {
        out.text("<th scope=\"col\">");
        out.text(column);
        out.text("</th>");
    }
    out.text("</tr></thead>\n<tbody>\n");
    // Rows keep the order in which left_out_records returns them.
    for (const LeftOutRecord& record : records) {
        out.text("<tr><td>");
        out.text(game_table_name(record.table));
        out.text("</td><td class=\"number\">");
        out.text(std::to_string(record.index));
        out.text("</td><td class=\"number\">");
        out.text(std::to_string(record.offset));
        out.text("</td><td>");
        // The reason goes through the markup writer, unlike the table name and the numbers beside
        // it, which are written as they are.
        write_markup_utf8(out, record.why.text);
        out.text("</td></tr>\n");
    }
    out.text("</tbody></table></div>\n");
    // Closed after the table's box and before the section, the reverse of the order in which they
    // were opened.
    if (folded) out.text("</details>\n");
    out.text("</section>\n");
}
