// Every record kind's description, and the one place that picks a table's.
#pragma once

#include <cstddef>

// Each kind's description is private to report, and let in here alone.
#define QMARK_REPORT_RECORD_DESCRIPTIONS
#include "report/city_description.hpp"
#include "report/hero_description.hpp"
#include "report/item_description.hpp"
#include "report/unit_description.hpp"
#include "report/wizard_description.hpp"
#undef QMARK_REPORT_RECORD_DESCRIPTIONS

// Walks record index of `table` through the printer, whether or not the record is in use.
template <GameTable table, typename Printer>
void describe_table_record(Printer& p, const GameTables& tables, std::size_t index) {
    if constexpr (table == GameTable::wizards)
        describe_wizard(p, tables, index);
    else if constexpr (table == GameTable::heroes)
        describe_hero(p, tables, index);
    else if constexpr (table == GameTable::items)
        describe_item(p, tables, index);
    else if constexpr (table == GameTable::cities)
        describe_city(p, tables, index);
    else
        describe_unit(p, tables, index);
}

template <typename Printer>
void describe_record(Printer& p, GameTable table, std::size_t index, const GameTables& tables) {
    visit_table(table, [&](auto kind) { describe_table_record<decltype(kind)::value>(p, tables, index); });
}
