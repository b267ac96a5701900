// The rules that decide whether a record read from the file holds a real entry.
#include "savegame/validity.hpp"

#include <algorithm>

namespace {
bool on_map(std::uint8_t x, std::uint8_t y) { return x <= LAST_MAP_COORDINATE && y <= LAST_MAP_COORDINATE; }

bool is_building_state(std::uint8_t building) {
    return building == CityRecord::NOT_BUILT || building <= CityRecord::LAST_BUILDING_STATE;
}
bool is_nonzero(std::uint8_t byte) { return byte != 0; }
bool is_negative(std::int8_t byte) { return byte < 0; }
}  // namespace

// Each rule answers false at the first condition that fails.

bool unit_is_valid(const UnitRecord& unit) {
    if (unit.plane > LAST_PLANE) return false;
    if (unit.owner > REBELS_OWNER) return false;
    if (!on_map(unit.x, unit.y)) return false;
    if (unit.hero_slot < UnitRecord::NOT_A_HERO || unit.hero_slot > UnitRecord::LAST_HERO_SLOT) return false;
    if (unit.experience < 0) return false;
    if (unit.type > UnitRecord::LAST_TYPE) return false;
    // Heroes, and only heroes, hold a hero slot.
    const bool hero_type = unit.type <= UnitRecord::LAST_HERO_TYPE;
    if (hero_type != (unit.hero_slot != UnitRecord::NOT_A_HERO)) return false;
    return unit.status == UnitRecord::GOING_TO_STATUS || (unit.dest_x == 0 && unit.dest_y == 0);
}

// An empty wizard record has no spellbook of any realm; no other field tells it apart.
bool wizard_is_valid(const WizardRecord& wizard) {
    return std::ranges::any_of(wizard.spellbooks, is_nonzero);
}

bool item_is_valid(const ItemRecord& item) {
    if (item.icon > ItemRecord::LAST_ICON) return false;
    if (item.slot_type > ItemRecord::LAST_SLOT_TYPE) return false;
    if (item.item_type > ItemRecord::LAST_ITEM_TYPE) return false;
    if (item.cost < 0) return false;
    if (std::ranges::any_of(item.bonuses, is_negative)) return false;
    return !item_is_blank(item);
}

// An unused item record: its bonuses and powers may hold anything and do not count.
bool item_is_blank(const ItemRecord& item) {
    return item.name[0] == '\0' && item.icon == 0 && item.slot_type == 0 && item.item_type == 0 &&
           item.cost == 0 && item.spell == 0 && item.charges == 0;
}

bool city_is_valid(const CityRecord& city) {
    if (!on_map(city.x, city.y) || city.plane > LAST_PLANE || city.owner > REBELS_OWNER) return false;
    // Only a city of size 0 may have no people.
    if (city.population == 0 && city.size != 0) return false;
    if (city.population > CityRecord::MOST_POPULATION) return false;
    if (city.race > CityRecord::LAST_RACE) return false;
    if (city.size > CityRecord::LAST_SIZE) return false;
    if (!std::ranges::all_of(city.buildings, is_building_state)) return false;
    // 0xFF counts as a building byte that is not zero.
    return std::ranges::any_of(city.buildings, is_nonzero);
}
