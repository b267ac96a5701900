// The database's schema as SQLite itself reads it: no name a keyword of SQLite, every table and
// view made, and the tables the program fills those the schema makes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "store/store_tables.hpp"

namespace {
// An in-memory database belongs to its connection: each test starts with an empty one, and it is
// gone when the handle closes. The destructor closes the handle, so one object has to own it and
// it must not be copied.
struct Database {
    sqlite3* handle = nullptr;
    Database() { sqlite3_open(":memory:", &handle); }
    ~Database() { sqlite3_close(handle); }

    // Runs one statement and returns the first column of its rows as text, so a query has to
    // select the wanted value first and it must not be NULL. If the statement does not compile,
    // the test is marked failed and the result is empty: stepping a null statement gives no row.
    // ASSERT_EQ cannot be used here, as it needs a function returning void.
    std::vector<std::string> column(const std::string& sql) const {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(statement) == SQLITE_ROW)
            values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // sqlite3_close refuses to close a connection that still has unfinalized statements, so
        // this has to come before the destructor runs.
        sqlite3_finalize(statement);
        return values;
    }
};

// SQLite takes the length in bytes and ignores case.
bool is_keyword(const std::string& name) {
    return sqlite3_keyword_check(name.data(), static_cast<int>(name.size())) != 0;
}

TEST(StoreSchema, NoTableViewOrColumnIsNamedBySqlitesKeywords) {
    // The list SQLite gives is the one its parser knows; a few of its words, to be sure it is read.
    std::vector<std::string> keywords;
    for (int at = 0; at < sqlite3_keyword_count(); ++at) {
        const char* word = nullptr;
        int length = 0;
        ASSERT_EQ(sqlite3_keyword_name(at, &word, &length), SQLITE_OK);
        // SQLite does not end the word with a zero byte, so the length is needed to copy it.
        keywords.emplace_back(word, static_cast<std::size_t>(length));
    }
    // With an empty list the search further down would find nothing and pass for any name.
    for (const std::string word : {"INDEX", "TABLE", "OFFSET", "SET"})
        EXPECT_NE(std::find(keywords.begin(), keywords.end(), word), keywords.end()) << word;

    Database database;
    // Everything below reads what the schema made, so a failure here ends the test and shows
    // SQLite's own message.
    ASSERT_EQ(sqlite3_exec(database.handle, store_schema_text().c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(database.handle);
    const auto objects =
        database.column("SELECT name FROM sqlite_master WHERE type IN ('table', 'view', 'index')");
    // The lower bounds, here and on the columns, keep the loops from passing because they had
    // nothing to check.
    EXPECT_GT(objects.size(), 20U);
    std::size_t columns = 0;
    for (const std::string& object : objects) {
        EXPECT_FALSE(is_keyword(object)) << object;
        for (const std::string& name :
             database.column("SELECT name FROM pragma_table_info('" + object + "')")) {
            ++columns;
            EXPECT_FALSE(is_keyword(name)) << object << "." << name;
            // Upper or lower case, a keyword is one.
            std::string upper = name;
            // std::toupper is undefined for negative values other than EOF, hence the cast to
            // unsigned char. The copy is changed, so a failure still shows the name as the schema
            // has it.
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(std::find(keywords.begin(), keywords.end(), upper), keywords.end())
                << object << "." << name;
        }
    }
    EXPECT_GT(columns, 150U);
}

TEST(StoreSchema, EveryTableTheRowsGoToIsMadeWithItsColumnsInOrder) {
    Database database;
    ASSERT_EQ(sqlite3_exec(database.handle, store_schema_text().c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const StoreTable& table : store_tables()) {
        std::vector<std::string> names;
        for (const StoreColumn& column : table.columns) names.push_back(column.name);
        // cid is the column's position in the table, so a missing, extra or swapped column makes
        // the two lists differ.
        EXPECT_EQ(database.column("SELECT name FROM pragma_table_info('" + table.name + "') ORDER BY cid"),
                  names)
            << table.name;
        // Every field has its column, and the key columns are the first.
        EXPECT_GE(table.columns.size(), table.keys + 1) << table.name;
        EXPECT_EQ(table.columns.front().name, "save");
    }
    // Both numbers are 0 in a new database until something sets them, so the schema text has to.
    // They are compared as text because column() returns text.
    EXPECT_EQ(database.column("PRAGMA user_version"),
              std::vector<std::string>{std::to_string(STORE_SCHEMA_VERSION)});
    EXPECT_EQ(database.column("PRAGMA application_id"),
              std::vector<std::string>{std::to_string(STORE_APPLICATION_ID)});
}

// Every list of every record kind is a table of its own, named by the list, keyed by the record.
TEST(StoreSchema, EveryListOfARecordIsATable) {
    struct List {
        GameTable record;
        const char* list;
        // The same as the list's name except for the heroes' "items", whose table is
        // "hero_entry_items".
        const char* table;
        const char* record_column;
    };
    // clang-format off
    const List lists[] = {
        {GameTable::wizards, "spellbooks",    "spellbooks",       "wizard_index"},
        {GameTable::wizards, "abilities",     "abilities",        "wizard_index"},
        {GameTable::wizards, "items_owned",   "items_owned",      "wizard_index"},
        {GameTable::wizards, "spells",        "spells",           "wizard_index"},
        {GameTable::heroes,  "items",         "hero_entry_items", "hero_index"},
        {GameTable::items,   "bonuses",       "bonuses",          "item_index"},
        {GameTable::items,   "powers",        "powers",           "item_index"},
        {GameTable::cities,  "enchantments",  "enchantments",     "city_index"},
        {GameTable::cities,  "buildings",     "buildings",        "city_index"},
        {GameTable::units,   "hero_items",    "hero_items",       "unit_index"},
        {GameTable::units,   "special_flags", "special_flags",    "unit_index"},
    };
    // clang-format on
    std::size_t list_tables = 0;
    // Tables with an empty list name are not counted. A list table added to the store without a
    // row above makes the count differ and fails the test.
    for (const StoreTable& table : store_tables()) list_tables += table.list.empty() ? 0U : 1U;
    EXPECT_EQ(list_tables, std::size(lists));
    for (const List& list : lists) {
        const StoreTable* table = list_store_table(list.record, list.list);
        // Stops before a null pointer is used below.
        ASSERT_NE(table, nullptr) << list.list;
        EXPECT_EQ(table->name, list.table);
        // The three keys are the save, the record and the entry within the list: for "spellbooks"
        // they are save, wizard_index and entry, and the values follow from column 3.
        ASSERT_EQ(table->keys, 3U);
        EXPECT_EQ(table->columns[1].name, list.record_column);
        EXPECT_EQ(table->columns[2].name, "entry");
    }
}
}  // namespace
