// The rules that decide whether a record read from the file holds a real entry.
//
// Each rule is written once, as the sequence of its conditions in the order they are tested. A
// rule is a template over what is done with each condition: the *_is_valid functions only take
// whether it holds (and compile to the plain tests), the *_failed_condition functions keep the
// first that fails, with its field and the value found.
#include "savegame/validity.hpp"

#include <limits>
#include <string_view>

namespace {
// One condition: a field's value must lie in low..high, or (with no value) the phrase says what
// is wrong. A condition that depends on another field names it with its value in the context.
struct Condition {
    bool holds;
    std::string_view field;
    std::int64_t value = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::string_view context = {};  // "although status is": followed by context_value
    std::int64_t context_value = 0;
    std::string_view context_end = {};
    int element = -1;  // the index in an array field, or -1
    bool has_value = true;
    std::string_view phrase = {};  // for a condition without a value: "are all 0"
};

Condition in_range(std::int64_t value, std::string_view field, std::int64_t low, std::int64_t high) {
    return {.holds = low <= value && value <= high, .field = field, .value = value, .low = low, .high = high};
}

Condition with_context(Condition condition, std::string_view context, std::int64_t context_value,
                       std::string_view context_end = {}) {
    condition.context = context;
    condition.context_value = context_value;
    condition.context_end = context_end;
    return condition;
}

// Holds when no element of the array field breaks the range; otherwise names the first that does.
template <typename Check, typename Array>
bool each_in_range(Check& check, const Array& field, std::string_view name, std::int64_t low,
                   std::int64_t high) {
    for (std::size_t k = 0; k < field.size(); ++k) {
        Condition condition = in_range(field[k], name, low, high);
        condition.element = static_cast<int>(k);
        if (!check(condition)) return false;
    }
    return true;
}

Condition whole(bool holds, std::string_view field, std::string_view phrase) {
    return {.holds = holds, .field = field, .has_value = false, .phrase = phrase};
}

template <typename Array>
bool any_nonzero(const Array& field) {
    for (const auto element : field)
        if (element != 0) return true;
    return false;
}

constexpr std::int64_t LARGEST_WORD = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t LARGEST_SIGNED_BYTE = std::numeric_limits<std::int8_t>::max();

template <typename Check>
bool unit_rule(const UnitRecord& unit, Check check) {
    const bool hero_type = unit.type <= UnitRecord::LAST_HERO_TYPE;
    return check(in_range(unit.plane, "plane", 0, LAST_PLANE)) &&
           check(in_range(unit.owner, "owner", 0, REBELS_OWNER)) &&
           check(in_range(unit.x, "x", 0, LAST_MAP_COORDINATE)) &&
           check(in_range(unit.y, "y", 0, LAST_MAP_COORDINATE)) &&
           check(in_range(unit.hero_slot, "hero_slot", UnitRecord::NOT_A_HERO, UnitRecord::LAST_HERO_SLOT)) &&
           check(in_range(unit.experience, "experience", 0, LARGEST_WORD)) &&
           check(in_range(unit.type, "type", 0, UnitRecord::LAST_TYPE)) &&
           // Heroes, and only heroes, hold a hero slot.
           (hero_type
                ? check(with_context(in_range(unit.hero_slot, "hero_slot", 0, UnitRecord::LAST_HERO_SLOT),
                                     "although type", unit.type, "is a hero type"))
                : check(with_context(
                      in_range(unit.hero_slot, "hero_slot", UnitRecord::NOT_A_HERO, UnitRecord::NOT_A_HERO),
                      "although type", unit.type, "is no hero type"))) &&
           // Only a unit on its way keeps a destination.
           (unit.status == UnitRecord::GOING_TO_STATUS ||
            (check(with_context(in_range(unit.dest_x, "dest_x", 0, 0), "although status is", unit.status)) &&
             check(with_context(in_range(unit.dest_y, "dest_y", 0, 0), "although status is", unit.status))));
}

// An empty wizard record has no spellbook of any realm; no other field tells it apart.
template <typename Check>
bool wizard_rule(const WizardRecord& wizard, Check check) {
    return check(whole(any_nonzero(wizard.spellbooks), "spellbooks", "are all 0"));
}

// An unused item record: its bonuses and powers may hold anything and do not count.
constexpr std::string_view BLANK_ITEM_FIELDS = "name, icon, slot_type, item_type, cost, spell and charges";

template <typename Check>
bool item_rule(const ItemRecord& item, Check check) {
    return check(in_range(item.icon, "icon", 0, ItemRecord::LAST_ICON)) &&
           check(in_range(item.slot_type, "slot_type", 0, ItemRecord::LAST_SLOT_TYPE)) &&
           check(in_range(item.item_type, "item_type", 0, ItemRecord::LAST_ITEM_TYPE)) &&
           check(in_range(item.cost, "cost", 0, LARGEST_WORD)) &&
           each_in_range(check, item.bonuses, "bonuses", 0, LARGEST_SIGNED_BYTE) &&
           check(whole(!item_is_blank(item), BLANK_ITEM_FIELDS, "are all 0"));
}

// A building byte is a state 0..3, or NOT_BUILT.
Condition building_state(std::uint8_t building, std::size_t k) {
    Condition condition = with_context(in_range(building, "buildings", 0, CityRecord::LAST_BUILDING_STATE),
                                       "or", CityRecord::NOT_BUILT);
    condition.holds = condition.holds || building == CityRecord::NOT_BUILT;
    condition.element = static_cast<int>(k);
    return condition;
}

template <typename Check>
bool buildings_are_states(Check& check, const CityRecord& city) {
    for (std::size_t k = 0; k < city.buildings.size(); ++k)
        if (!check(building_state(city.buildings[k], k))) return false;
    return true;
}

// Only a city of size 0 may have no people.
Condition people_for_size(const CityRecord& city) {
    Condition condition =
        with_context(in_range(city.population, "population", 1, CityRecord::MOST_POPULATION),
                     "although size is", city.size);
    condition.holds = city.population != 0 || city.size == 0;
    return condition;
}

template <typename Check>
bool city_rule(const CityRecord& city, Check check) {
    return check(in_range(city.x, "x", 0, LAST_MAP_COORDINATE)) &&
           check(in_range(city.y, "y", 0, LAST_MAP_COORDINATE)) &&
           check(in_range(city.plane, "plane", 0, LAST_PLANE)) &&
           check(in_range(city.owner, "owner", 0, REBELS_OWNER)) && check(people_for_size(city)) &&
           check(in_range(city.population, "population", 0, CityRecord::MOST_POPULATION)) &&
           check(in_range(city.race, "race", 0, CityRecord::LAST_RACE)) &&
           check(in_range(city.size, "size", 0, CityRecord::LAST_SIZE)) &&
           buildings_are_states(check, city) &&
           // 0xFF counts as a building byte that is not zero.
           check(whole(any_nonzero(city.buildings), "buildings", "are all 0"));
}

// A function object rather than a function: passed by pointer, the checks would not inline and
// each rule would build all its conditions, texts and all, to learn whether they hold.
constexpr auto holds = [](const Condition& condition) { return condition.holds; };

std::string field_name(const Condition& condition) {
    std::string field(condition.field);
    if (condition.element >= 0) field += "[" + std::to_string(condition.element) + "]";
    return field;
}

std::string describe(const Condition& condition) {
    std::string text = field_name(condition) + " ";
    if (!condition.has_value) return text.append(condition.phrase);
    text += std::to_string(condition.value) + " is not " + std::to_string(condition.low);
    if (condition.high != condition.low) text += ".." + std::to_string(condition.high);
    if (!condition.context.empty()) {
        text += " " + std::string(condition.context) + " " + std::to_string(condition.context_value);
        if (!condition.context_end.empty()) text += " " + std::string(condition.context_end);
    }
    return text;
}

// Runs a rule and keeps the first condition that fails.
template <typename Record, typename Rule>
std::optional<FailedCondition> first_failure(const Record& record, Rule rule) {
    std::optional<FailedCondition> failed;
    rule(record, [&failed](const Condition& condition) {
        if (condition.holds) return true;
        failed = FailedCondition{field_name(condition),
                                 condition.has_value ? std::optional(condition.value) : std::nullopt,
                                 describe(condition)};
        return false;
    });
    return failed;
}
}  // namespace

bool unit_is_valid(const UnitRecord& unit) { return unit_rule(unit, holds); }
bool wizard_is_valid(const WizardRecord& wizard) { return wizard_rule(wizard, holds); }
bool item_is_valid(const ItemRecord& item) { return item_rule(item, holds); }
bool city_is_valid(const CityRecord& city) { return city_rule(city, holds); }

bool item_is_blank(const ItemRecord& item) {
    return item.name[0] == '\0' && item.icon == 0 && item.slot_type == 0 && item.item_type == 0 &&
           item.cost == 0 && item.spell == 0 && item.charges == 0;
}

std::optional<FailedCondition> unit_failed_condition(const UnitRecord& unit) {
    return first_failure(unit, [](const UnitRecord& u, auto check) { return unit_rule(u, check); });
}
std::optional<FailedCondition> wizard_failed_condition(const WizardRecord& wizard) {
    return first_failure(wizard, [](const WizardRecord& w, auto check) { return wizard_rule(w, check); });
}
std::optional<FailedCondition> item_failed_condition(const ItemRecord& item) {
    return first_failure(item, [](const ItemRecord& i, auto check) { return item_rule(i, check); });
}
std::optional<FailedCondition> city_failed_condition(const CityRecord& city) {
    return first_failure(city, [](const CityRecord& c, auto check) { return city_rule(c, check); });
}
