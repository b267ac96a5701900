// The rules that decide whether a record read from the file holds a real entry, and why not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "savegame/game_tables.hpp"

bool unit_is_valid(const UnitRecord& unit);
bool wizard_is_valid(const WizardRecord& wizard);
bool item_is_valid(const ItemRecord& item);
bool item_is_blank(const ItemRecord& item);
bool city_is_valid(const CityRecord& city);

// The first condition of a record's rule that fails, as the same rule the *_is_valid functions
// apply finds it: the field it looks at, the value found there, and the whole condition as text
// ("owner 7 is not 0..5", "bonuses[3] -2 is not 0..127", "spellbooks are all 0").
struct FailedCondition {
    std::string field;                  // "owner", "bonuses[3]", "spellbooks"
    std::optional<std::int64_t> value;  // nothing for a condition on a whole array or record
    std::string text;
};

// Nothing when the record is valid.
std::optional<FailedCondition> unit_failed_condition(const UnitRecord& unit);
std::optional<FailedCondition> wizard_failed_condition(const WizardRecord& wizard);
std::optional<FailedCondition> item_failed_condition(const ItemRecord& item);
std::optional<FailedCondition> city_failed_condition(const CityRecord& city);
