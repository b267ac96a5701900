// A saved game's rows for the database, made from the record descriptions without the database:
// a row of each record in use, of each entry of its lists, and of each record left out.
#pragma once

// Private to store, its pieces: other modules call sqlite_store.hpp and store_tables.hpp.
#if !defined(QMARK_MODULE_STORE) && !defined(QMARK_TESTS)
#error "store/store_rows.hpp is private to its module"
#endif

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "savegame/game_tables.hpp"

// A value of a row: NULL, an integer, a text (its place among the rows' texts), or the save's
// key, which the database gives when the save is added.
struct StoreCell {
    enum class Kind : std::uint8_t { null, integer, text, save };
    std::int64_t integer = 0;  // the integer, or where the text begins
    std::uint32_t size = 0;    // the text's length
    Kind kind = Kind::null;
};

struct StoreRows {
    // A row: its table's place in store_tables(), and where its cells begin, one for each of
    // the table's columns.
    struct Row {
        std::uint32_t table;
        std::uint32_t first;
    };
    std::vector<Row> rows;
    std::vector<StoreCell> cells;
    std::string texts;
    std::string failure;  // a field with no column: nothing can be added

    std::string_view text(const StoreCell& cell) const {
        return std::string_view(texts).substr(static_cast<std::size_t>(cell.integer), cell.size);
    }
};

// The rows of a game's tables; the texts of the saved game as UTF-8.
void make_store_rows(StoreRows& rows, const GameTables& tables);
