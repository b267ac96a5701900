// Placeholder until the section lands.
#include "report/report.hpp"
void write_item_records(ReportWriter&, const GameTables&) {}
