// Placeholder until the section lands.
#include "report/report.hpp"
void write_city_records(ReportWriter&, const GameTables&) {}
