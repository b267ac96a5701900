// Placeholder until the section lands.
#include "report/report.hpp"
void write_wizard_records(ReportWriter&, const GameTables&) {}
