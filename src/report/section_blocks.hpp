// The block each section writes for one record of its table.
#pragma once

#include <cstddef>

#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

void write_wizard_block(ReportWriter& out, std::size_t index, const GameTables& tables);
void write_item_block(ReportWriter& out, std::size_t index, const GameTables& tables);
void write_city_block(ReportWriter& out, std::size_t index, const GameTables& tables);
void write_unit_block(ReportWriter& out, std::size_t index, const GameTables& tables);
