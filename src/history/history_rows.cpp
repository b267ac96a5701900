// Each save's wizards at a glance, the figures followed, and the changes between two saves.
#include <array>

#include "diff/diff.hpp"
#include "history/history.hpp"
#include "map/markup_text.hpp"

namespace {
// Turns a loaded save into a row for each wizard in use, gives the table of figures that can be
// read from such rows, and reports how two saves differ as marked-up text. Each instance of this
// template reads one member as a 64-bit integer, so that one function type serves the whole table.
// The calls share no changing state.
template <auto member>
std::int64_t figure(const WizardSummary& summary) {
    return summary.*member;
}

constexpr std::array<HistoryFigure, 10> FIGURES = {{
    {"fame", "Fame", figure<&WizardSummary::fame>},
    {"gold", "Gold", figure<&WizardSummary::gold>},
    {"mana_crystals", "Mana Crystals", figure<&WizardSummary::mana_crystals>},
    {"casting_skill", "Casting Skill", figure<&WizardSummary::casting_skill>},
    {"cities", "Cities", figure<&WizardSummary::cities>},
    {"population", "Population", figure<&WizardSummary::population>},
    {"units", "Units", figure<&WizardSummary::units>},
    {"heroes", "Heroes", figure<&WizardSummary::heroes>},
    {"items_owned", "Items Owned", figure<&WizardSummary::items_owned>},
    {"spells_castable", "Spells That Can Be Cast", figure<&WizardSummary::spells_castable>},
}};
}  // namespace

std::span<const HistoryFigure> history_figures() { return FIGURES; }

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
        // The writer lives only in this block and is destroyed before text is returned.
        ReportWriter out(string_sink(text), LineEnds::lf);
        out.write_names_with(write_markup_text);
        write_differences(out, older, newer, REPORT_SECTIONS);
        out.finish();
    }
    return text;
}
