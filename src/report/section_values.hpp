// Values the sections write alike: map squares, and item names reached through an item number.
#pragma once

#include <cstdint>
#include <string_view>

#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// Between a list line's name and its state: two spaces, a hyphen, two spaces.
inline constexpr std::string_view NAME_STATE_CONNECTOR = "  -  ";

// "23X 41Y": the X and Y coordinates of a map square.
void write_coordinates(ReportWriter& out, std::uint8_t x, std::uint8_t y);
// "23X 41Y Myrror": the coordinates and the plane of a map square.
void write_location(ReportWriter& out, std::uint8_t x, std::uint8_t y, std::uint8_t plane);

// The casting skill: the whole square root of the skill points, negative points counting as
// none, plus 10 for an Archmage; taken as its low 16 bits like every number in the report.
std::int16_t casting_skill(const WizardRecord& wizard);

// The type of a hero's unit, whether or not that unit is in use; "Error" for a unit number
// outside the unit table.
std::string_view hero_unit_type(const HeroRecord& hero, const GameTables& tables);

// The name text of item number item_index, whether or not that item is in use; a number
// outside the item table reads nothing and gives "Error".
std::string_view item_name_at(std::int16_t item_index, const GameTables& tables);

// A table index or loop counter as the 16-bit code the lookups take.
constexpr std::int16_t code_of(std::size_t index) { return static_cast<std::int16_t>(index); }
