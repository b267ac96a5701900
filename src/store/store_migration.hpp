// Databases of an earlier schema made this one's, in place, within the transaction of the run.
#pragma once

// Private to store, its pieces: other modules call sqlite_store.hpp and store_tables.hpp.
#if !defined(QMARK_MODULE_STORE) && !defined(QMARK_TESTS)
#error "store/store_migration.hpp is private to its module"
#endif

#include <sqlite3.h>

#include <string>

// Whether the database holds exactly the tables and columns of the first release's schema, which
// set no user_version.
bool holds_first_release_tables(sqlite3* database);

// Moves the first release's tables to this schema's: every row kept, each list held as JSON text
// turned into the rows of its table, each column renamed to its name by the rule; what the first
// release did not store is left NULL. False, with the database's reason in `error`, when a step
// fails; the caller's transaction then takes it all back.
bool migrate_first_release(sqlite3* database, std::string& error);
