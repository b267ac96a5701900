// The history as JSON Lines: one object a wizard of a save, its fields named as quillmark json
// names them.
#include "history/history.hpp"
#include "json/game_json.hpp"
#include "json/json_output.hpp"
#include "vocabulary/vocabulary.hpp"

void write_history_json_lines(JsonOutput& json, const HistorySave& save) {
    const std::string time = utc_time_text(save.modified_ns);
    for (const HistoryWizard& wizard : save.wizards) {
        json.start_object();
        json.key("file");
        json.system_text(save.path);
        json.key("time");
        json.text(time);
        json.field("wizard", static_cast<std::int64_t>(wizard.summary.wizard));
        json.key("name");
        json.saved_text(wizard.name);
        json.coded("banner_color", wizard.banner_color, banner_color_name(wizard.banner_color));
        for (const WizardFigure& figure : wizard_figures())
            json.field(figure.name, figure.value(wizard.summary));
        json.coded("researching", wizard.summary.researching, spell_name(wizard.summary.researching));
        json.end_object();
        json.end_text();
    }
}
