// The whole report: four sections, each walking one table of a loaded saved game.
#pragma once

#include <cstdint>

#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// The records of each section, without its header.
void write_wizard_records(ReportWriter& out, const GameTables& tables);
void write_item_records(ReportWriter& out, const GameTables& tables);
void write_city_records(ReportWriter& out, const GameTables& tables);
void write_unit_records(ReportWriter& out, const GameTables& tables);

// The four sections in order, each with its progress line and header.
void write_report(ReportWriter& out, const GameTables& tables);

// One whole dump of SAVEn.GAM into SAVEn.DMP in the current directory, game_number in 1..9.
// Answers the exit status: 0 when the report is complete, 1 after an abort message.
int dump_game(std::uint16_t game_number);
