// One section of the page: its heading, its owner filter, and its records as a table whose cells
// are the report's values and whose tooltips are the codes behind them.
#pragma once

// Private to page, a piece of the page: other modules call page.hpp.
#if !defined(QMARK_MODULE_PAGE) && !defined(QMARK_TESTS)
#error "page/record_tables.hpp is private to its module"
#endif

#include "output/output_writer.hpp"
#include "report/record_view.hpp"
#include "report/report.hpp"
#include "savegame/game_tables.hpp"

// The view holds every record in use of the section (RecordView::read_in_use): the page's, read
// once for its map and its tables.
void write_record_table(OutputWriter& out, GameTable section, const GameTables& tables,
                        const RecordView& view);
