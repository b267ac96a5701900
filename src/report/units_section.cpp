// Placeholder until the section lands.
#include "report/report.hpp"
void write_unit_records(ReportWriter&, const GameTables&) {}
