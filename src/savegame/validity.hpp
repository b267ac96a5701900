// The rules that decide whether a record read from the file holds a real entry.
#pragma once

#include "savegame/game_tables.hpp"

bool unit_is_valid(const UnitRecord& unit);
bool wizard_is_valid(const WizardRecord& wizard);
bool item_is_valid(const ItemRecord& item);
bool item_is_blank(const ItemRecord& item);
bool city_is_valid(const CityRecord& city);
