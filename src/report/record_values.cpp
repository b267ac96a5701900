// What the outputs derive from a record.
#include "report/record_values.hpp"

#include <algorithm>
#include <cmath>

#include "vocabulary/vocabulary.hpp"

namespace {
constexpr std::string_view NO_ITEM_TEXT = "None";
}  // namespace

std::int16_t casting_skill(const WizardRecord& wizard) {
    // Clamped before the root, since a negative count would give NaN, which has no defined
    // conversion to an integer.
    const std::int32_t points = std::max(wizard.skill_points, std::int32_t{0});
    // A double holds every 32-bit value exactly, so the truncated root is the exact one.
    auto skill = static_cast<std::int32_t>(std::sqrt(static_cast<double>(points)));
    // Added after the root: 99 points give 9, or 19 for an Archmage.
    if (holds_ability(wizard, WizardRecord::ARCHMAGE_ABILITY)) skill += WizardRecord::ARCHMAGE_SKILL_BONUS;
    return static_cast<std::int16_t>(skill);
}

std::string_view ItemReference::word() const {
    if (name) return *name;
    // An empty index equals no slot value, so a hero without an entry gets the unknown text, not
    // "None".
    return index == HeroRecord::EMPTY_ITEM_SLOT ? NO_ITEM_TEXT : UNKNOWN_CODE_TEXT;
}

ItemReference item_reference(std::int16_t item_index, const GameTables& tables) {
    // The number is kept even without a name, because word() needs it to tell an empty slot from a
    // bad number.
    if (item_index < 0 || static_cast<std::size_t>(item_index) >= ITEM_COUNT)
        return {item_index, std::nullopt};
    return {item_index, name_text(tables.items[static_cast<std::size_t>(item_index)].name)};
}

ItemReference hero_item(const HeroRecord* hero, std::size_t slot, const GameTables& tables) {
    if (hero == nullptr) return {};
    return item_reference(hero->item_index[slot], tables);
}

const HeroRecord* hero_entry(const UnitRecord& unit, const GameTables& tables) {
    // The pointer leads into tables and is valid only as long as they are.
    const auto entry = hero_entry_index(unit);
    return entry ? &tables.heroes[*entry] : nullptr;
}

std::string_view item_bonus_name(std::int16_t bonus) {
    const std::string_view label = item_bonus_label(bonus);
    // Without a colon, find gives npos and substr keeps the whole label.
    return label.substr(0, label.find(':'));
}
