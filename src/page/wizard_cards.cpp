// Each card: the name, then the figures as terms and their values, in the report's numbers.
#include "page/wizard_cards.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "report/wizard_summary.hpp"
#include "vocabulary/vocabulary.hpp"
#include "web/markup_text.hpp"
#include "web/owner_colors.hpp"
#include "web/owner_marks.hpp"

namespace {
constexpr std::string_view RESEARCHING = "Researching";

// Narrows to 16 bits, so a value above 32767 would wrap (32768 becomes -32768); the calls here
// pass only wizard indices below WIZARD_COUNT.
std::int16_t shown(std::int32_t value) { return static_cast<std::int16_t>(value); }

// The number is worked out here by calling figure.value on the card's summary, so an entry added
// to wizard_figures() appears on each card without a change to this function.
void write_figure(OutputWriter& out, const WizardFigure& figure, const WizardSummary& summary) {
    out.text("<div data-figure=\"");
    out.text(figure.card_name);
    out.text("\"><dt>");
    out.text(figure.card_caption);
    out.text("</dt><dd>");
    out.text(std::to_string(figure.value(summary)));
    out.text("</dd></div>");
}
}  // namespace

void write_wizard_cards(OutputWriter& out, const GameTables& tables) {
    out.text("<div class=\"wizard-cards\">\n");
    for (std::size_t wizard = 0; wizard < WIZARD_COUNT; ++wizard) {
        const WizardRecord& record = tables.wizards[wizard];
        // A skipped record still uses up its index: with records 0 and 2 in use and 1 not, the ids
        // are summary-0 and summary-2.
        if (record.in_use == 0) continue;
        // Computed once per card, then shared by the figures and the research line.
        const WizardSummary summary = summarize_wizard(tables, wizard);
        const OwnerColors& colors = banner_colors(record.banner_color);
        out.text("<article class=\"wizard-card ");
        out.text(colors.class_name);
        out.text("\" id=\"summary-");
        out.number(shown(static_cast<std::int32_t>(wizard)));
        out.text("\"><h3>");
        write_owner_mark(out, colors);
        out.text("<a href=\"#wizards-");
        out.number(shown(static_cast<std::int32_t>(wizard)));
        out.text("\">");
        write_markup_text(out, name_text(record.name));
        out.text("</a></h3><dl>");
        for (const WizardFigure& figure : wizard_figures()) write_figure(out, figure, summary);
        // Written apart from the loop because its value is a spell's name, while write_figure
        // passes its value through std::to_string.
        out.text("<div class=\"wide\" data-figure=\"researching\"><dt>");
        out.text(RESEARCHING);
        out.text("</dt><dd>");
        out.text(spell_name(summary.researching));
        out.text("</dd></div></dl></article>\n");
    }
    out.text("</div>\n");
}
