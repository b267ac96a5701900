// The database's tables, learnt from the record descriptions: a table per record kind, a table
// per list of a record, the saves and the records left out; and the schema's text, its CREATE
// statements, indexes and views, as quillmark sqlite --schema prints it.
//
// The names follow one rule: a record's key is idx; a coded field is x_code (the code as stored)
// and x (its name); a reference to another record is x_index (its number) and x (its name) where
// it has one; a list's table is keyed by save, the record's number as record_index (wizard_index,
// city_index...) and entry, the entry's place in the list. No column is a word SQL reserves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savegame/game_tables.hpp"

// The version of the schema, PRAGMA user_version of every database quillmark sqlite makes, and
// its PRAGMA application_id, "QMRK", which tells its databases from other programs'.
inline constexpr int STORE_SCHEMA_VERSION = 2;
inline constexpr std::int32_t STORE_APPLICATION_ID = 0x514D524B;

enum class ColumnType : std::uint8_t { integer, text, any };

struct StoreColumn {
    std::string name;
    ColumnType type;
    std::string json_path;  // where quillmark json puts it in the record or entry: "owner.code"
    bool owner = false;     // names the owner of the record: a wizard, or the rebels
};

// Where a field's values go in a table's row: its column, and the column of its code or number
// for a coded field or a reference (-1 for none).
struct ColumnPlace {
    int value = -1;
    int code = -1;
};

struct StoreTable {
    std::string name;
    std::optional<GameTable> record;  // the record kind a row is of, or is an entry of
    std::string list;                 // the list's name in quillmark json; empty for a record's table
    std::vector<StoreColumn> columns;
    std::size_t keys = 0;  // the leading columns that make the primary key
    // Each field by its name in quillmark json (a reference as "item").
    std::map<std::string, ColumnPlace, std::less<>> places;

    const ColumnPlace* place(std::string_view field) const {
        const auto found = places.find(field);
        return found == places.end() ? nullptr : &found->second;
    }
};

// Every table but saves: the record kinds' in GameTable's order, each followed by its lists',
// then left_out.
std::span<const StoreTable> store_tables();
// The table of a record kind, and of a record kind's list.
const StoreTable& record_store_table(GameTable table);
const StoreTable* list_store_table(GameTable table, std::string_view list);
// The place of a table in store_tables().
std::size_t store_table_number(const StoreTable& table);

// The columns of left_out, in their order.
inline constexpr std::size_t LEFT_OUT_COLUMNS = 7;

// The whole schema, as SQL: CREATE statements of the tables, then the indexes and views, then
// the PRAGMAs that mark the database as quillmark's and of this version.
std::string store_schema_text();
// The CREATE statements: of saves; of the other tables and the indexes; of the views.
std::string_view store_saves_statement();
std::vector<std::string> store_table_statements();
std::vector<std::string> store_view_statements();
