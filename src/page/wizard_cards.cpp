// Each card: the name, then the figures as terms and their values, in the report's numbers.
#include "page/wizard_cards.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/map.hpp"
#include "report/wizard_summary.hpp"
#include "vocabulary/vocabulary.hpp"
#include "web/markup_text.hpp"
#include "web/owner_colors.hpp"

namespace {
// The cards' own words.
constexpr std::string_view FAME = "Fame";
constexpr std::string_view GOLD = "Gold";
constexpr std::string_view MANA = "Mana";
constexpr std::string_view CASTING_SKILL = "Casting skill";
constexpr std::string_view CITIES = "Cities";
constexpr std::string_view POPULATION = "Population";
constexpr std::string_view UNITS = "Units";
constexpr std::string_view HEROES = "Heroes";
constexpr std::string_view ITEMS = "Items owned";
constexpr std::string_view SPELLS = "Spells it can cast";
constexpr std::string_view RESEARCHING = "Researching";

std::int16_t shown(std::int32_t value) { return static_cast<std::int16_t>(value); }

void figure(ReportWriter& out, std::string_view term, std::string_view key, std::int32_t value) {
    out.text("<div data-figure=\"");
    out.text(key);
    out.text("\"><dt>");
    out.text(term);
    out.text("</dt><dd>");
    out.text(std::to_string(value));
    out.text("</dd></div>");
}
}  // namespace

void write_wizard_cards(ReportWriter& out, const GameTables& tables) {
    out.text("<div class=\"wizard-cards\">\n");
    for (std::size_t wizard = 0; wizard < WIZARD_COUNT; ++wizard) {
        const WizardRecord& record = tables.wizards[wizard];
        if (record.in_use == 0) continue;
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
        figure(out, FAME, "fame", summary.fame);
        figure(out, GOLD, "gold", summary.gold);
        figure(out, MANA, "mana", summary.mana_crystals);
        figure(out, CASTING_SKILL, "casting-skill", summary.casting_skill);
        figure(out, CITIES, "cities", summary.cities);
        figure(out, POPULATION, "population", summary.population);
        figure(out, UNITS, "units", summary.units);
        figure(out, HEROES, "heroes", summary.heroes);
        figure(out, ITEMS, "items", summary.items_owned);
        figure(out, SPELLS, "spells", summary.spells_castable);
        out.text("<div class=\"wide\" data-figure=\"researching\"><dt>");
        out.text(RESEARCHING);
        out.text("</dt><dd>");
        out.text(spell_name(summary.researching));
        out.text("</dd></div></dl></article>\n");
    }
    out.text("</div>\n");
}
