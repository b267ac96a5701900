// The history as CSV for spreadsheets: RFC 4180, a header row, UTF-8, CR LF line ends.
#include <array>
#include <string>

#include "history/history.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// The columns before the figures and after them; a coded value has a column for its code and
// one for its name, as quillmark sqlite stores it.
constexpr std::array<std::string_view, 6> LEADING_COLUMNS = {
    "file", "time", "wizard", "name", "banner_color_code", "banner_color"};
constexpr std::array<std::string_view, 2> TRAILING_COLUMNS = {"researching_code", "researching"};

// A field, quoted when it holds a comma, a quote or a line end, its quotes doubled.
void field(OutputWriter& out, std::string_view utf8, bool first = false) {
    if (!first) out.text(",");
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return out.text(utf8);
    std::string quoted = "\"";
    for (const char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    // A line end within a field is the field's own, written as it is, not as the file's CR LF.
    out.text(quoted);
}

// The first characters that make a spreadsheet read a cell as a formula.
constexpr std::string_view FORMULA_STARTS = "=+-@\t\r";

// A cell of text: guarded, one that a spreadsheet would take for a formula begins with an
// apostrophe, which it shows as text.
void text_field(OutputWriter& out, std::string_view utf8, CsvText text, bool first = false) {
    if (text == CsvText::guarded && !utf8.empty() &&
        FORMULA_STARTS.find(utf8.front()) != std::string_view::npos)
        return field(out, "'" + std::string(utf8), first);
    field(out, utf8, first);
}

// A number never needs quoting.
void number_field(OutputWriter& out, std::int64_t value) {
    out.text(",");
    out.number(value);
}

void row_end(OutputWriter& out) { out.lines("\n"); }
}  // namespace

void write_history_csv_header(OutputWriter& out) {
    bool first = true;
    for (const std::string_view column : LEADING_COLUMNS) {
        field(out, column, first);
        first = false;
    }
    for (const WizardFigure& figure : wizard_figures()) field(out, figure.name);
    for (const std::string_view column : TRAILING_COLUMNS) field(out, column);
    row_end(out);
}

void write_history_csv_rows(OutputWriter& out, const HistorySave& save, CsvText text) {
    const std::string time = utc_time_text(save.modified_ns);
    for (const HistoryWizard& wizard : save.wizards) {
        text_field(out, save.path, text, true);
        field(out, time);
        number_field(out, static_cast<std::int64_t>(wizard.summary.wizard));
        text_field(out, code_page_437_as_utf8(wizard.name), text);
        number_field(out, wizard.banner_color);
        text_field(out, banner_color_name(wizard.banner_color), text);
        for (const WizardFigure& figure : wizard_figures()) number_field(out, figure.value(wizard.summary));
        number_field(out, wizard.summary.researching);
        text_field(out, spell_name(wizard.summary.researching), text);
        row_end(out);
    }
}
