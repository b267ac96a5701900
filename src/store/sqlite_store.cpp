// Storing saved games in SQLite: each game's rows made from the record descriptions on the
// thread that read it, then bound to the tables' insert statements in the order of the files.
#include "store/sqlite_store.hpp"

#include <nettle/sha2.h>
#include <sqlite3.h>

#include <array>
#include <unordered_set>
#include <vector>

#include "json/game_json.hpp"
#include "report/utc_time.hpp"
#include "savegame/saved_game_layout.hpp"
#include "store/store_migration.hpp"
#include "store/store_rows.hpp"
#include "store/store_tables.hpp"

// Answers 64 lower-case hex digits, two for each of the 32 digest bytes. This text is what saves
// are recognised by, so the same bytes under two paths count as one save.
std::string sha256_hex(std::span<const std::uint8_t> bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), bytes.data());
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest;
    sha256_digest(&context, digest.size(), digest.data());
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(2 * digest.size());
    for (const std::uint8_t byte : digest) {
        // High half first: the byte 0xA3 gives "a3".
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0xF];
    }
    return text;
}

namespace {
// The placeholders are bound by number, 1 to 7, in SqliteStore::add, so a column moved or added
// here has to be moved or added there too.
constexpr std::string_view ADD_SAVE =
    "INSERT INTO saves (file, bytes, sha256, modified, modified_ns, missing_bytes, format) VALUES (?, ?, ?, "
    "?, ?, ?, ?)";

// For a table t with the columns a and b this gives "INSERT INTO t (a, b) VALUES (?, ?)". The
// placeholders stand in the order of table.columns, on which add_rows relies when it binds.
std::string insert_statement(const StoreTable& table) {
    std::string sql = "INSERT INTO " + table.name + " (";
    std::string values = ") VALUES (";
    for (std::size_t at = 0; at < table.columns.size(); ++at) {
        sql += (at > 0 ? ", " : "") + table.columns[at].name;
        values += at > 0 ? ", ?" : "?";
    }
    return sql + values + ")";
}

const std::string_view LEFT_AS_IT_WAS = "; it was left as it was";
}  // namespace

// The database handle, its statements and the state of the run's one transaction. The pointers
// start null so that a connection given up half-way through open can still be destroyed: SQLite
// takes null in finalize and close as nothing to do.
struct SqliteStore::Connection {
    sqlite3* database = nullptr;
    sqlite3_stmt* find_save = nullptr;
    sqlite3_stmt* add_save = nullptr;
    std::vector<sqlite3_stmt*> inserts;  // of each table of store_tables()
    // The digests stored when the database was opened. Nothing is added to it afterwards, since
    // threads that prepare saves read it without a lock.
    std::unordered_set<std::string> known;
    std::string failure;  // set when a step of ours, not SQLite, failed
    bool in_transaction = false;

    // A run that did not reach a successful commit is rolled back here. The statements are
    // finalized first because sqlite3_close refuses to close a database that still has some.
    ~Connection() {
        for (sqlite3_stmt* insert : inserts) sqlite3_finalize(insert);
        sqlite3_finalize(find_save);
        sqlite3_finalize(add_save);
        if (in_transaction) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    }

    // SQLite's message is that of the latest call on the connection, so it has to be fetched
    // before another call replaces it.
    std::string error() const { return failure.empty() ? std::string(sqlite3_errmsg(database)) : failure; }

    bool execute(const std::string& sql) {
        return sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The length is passed along, so the text need not end in a null character. When preparing
    // fails SQLite sets the statement to null, which the destructor can finalize.
    bool prepare(std::string_view sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    }

    // An integer the database answers, 0 when it answers none.
    std::int64_t answer(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (!prepare(sql, statement)) return 0;
        const std::int64_t value =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
        return value;
    }

    // Makes the database this schema's: a new one gets the tables, the first release's are
    // migrated, this schema's is taken as it is. A database of a later schema, or not of
    // quillmark, is refused, unchanged.
    bool settle_schema() {
        const std::int64_t application = answer("PRAGMA application_id");
        const std::int64_t version = answer("PRAGMA user_version");
        const std::int64_t objects = answer("SELECT count(*) FROM sqlite_master");
        if (application == STORE_APPLICATION_ID) {
            if (version == STORE_SCHEMA_VERSION) return true;
            if (version > STORE_SCHEMA_VERSION) {
                failure = "made by a later quillmark: its schema is version " + std::to_string(version) +
                          ", this quillmark's " + std::to_string(STORE_SCHEMA_VERSION) +
                          std::string(LEFT_AS_IT_WAS);
                return false;
            }
        } else if (application == 0 && version == 0) {
            if (objects == 0) return execute(store_schema_text());
            if (holds_first_release_tables(database)) {
                // A migration that fails half-way is undone by the rollback when open drops the
                // connection.
                if (migrate_first_release(database, failure)) return true;
                failure =
                    "could not be moved to this quillmark's schema: " + failure + std::string(LEFT_AS_IT_WAS);
                return false;
            }
        }
        failure = "not a database of quillmark sqlite" + std::string(LEFT_AS_IT_WAS);
        return false;
    }

    // Has to follow settle_schema: SQLite cannot prepare a statement for a table that does not
    // exist yet.
    bool prepare_inserts() {
        if (!prepare(ADD_SAVE, add_save) || !prepare("SELECT id FROM saves WHERE sha256 = ?", find_save))
            return false;
        for (const StoreTable& table : store_tables()) {
            // The entry is made before its statement, so that the place in inserts equals the
            // table's place in store_tables(), by which add_rows finds it.
            inserts.push_back(nullptr);
            if (!prepare(insert_statement(table), inserts.back())) return false;
        }
        sqlite3_stmt* digests = nullptr;
        if (!prepare("SELECT sha256 FROM saves", digests)) return false;
        while (sqlite3_step(digests) == SQLITE_ROW)
            known.emplace(reinterpret_cast<const char*>(sqlite3_column_text(digests, 0)));
        sqlite3_finalize(digests);
        return true;
    }

    // For statements that answer no rows. The reset makes the statement ready to be bound again,
    // but keeps its old bindings.
    bool step(sqlite3_stmt* statement) {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return done;
    }

    // The cells of all rows lie in one sequence: a row with first 12 in a table of 3 columns takes
    // cells 12, 13 and 14 for the parameters 1, 2 and 3. The first failure ends the save, and rows
    // inserted before it stay in the transaction until that is rolled back.
    bool add_rows(const StoreRows& made, std::int64_t save) {
        for (const StoreRows::Row& row : made.rows) {
            sqlite3_stmt* const statement = inserts[row.table];
            const std::size_t width = store_tables()[row.table].columns.size();
            for (std::size_t at = 0; at < width; ++at) {
                const StoreCell& cell = made.cells[row.first + at];
                const int parameter = static_cast<int>(at) + 1;
                switch (cell.kind) {
                    case StoreCell::Kind::null:
                        // Null has to be bound too, or the parameter would keep the value of the
                        // row before.
                        sqlite3_bind_null(statement, parameter);
                        break;
                    case StoreCell::Kind::integer:
                        sqlite3_bind_int64(statement, parameter, cell.integer);
                        break;
                    case StoreCell::Kind::text: {
                        const std::string_view text = made.text(cell);
                        // SQLITE_STATIC means that SQLite does not copy the text, which therefore
                        // has to stay in place until the step below.
                        sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()),
                                          SQLITE_STATIC);
                        break;
                    }
                    case StoreCell::Kind::save:
                        // The id is known only once the row in saves is inserted, after these rows
                        // were made, so such a cell just marks where it goes.
                        sqlite3_bind_int64(statement, parameter, save);
                        break;
                }
            }
            if (!step(statement)) return false;
        }
        return true;
    }
};

SqliteStore::SqliteStore(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
// Defined here, where Connection is complete, as the unique_ptr needs to delete it.
SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& error) {
    auto connection = std::make_unique<Connection>();
    // Only the thread that opened it uses the connection (the others make rows, and read only the
    // digests taken here), so SQLite need not lock it at every call.
    if (sqlite3_open_v2(path.c_str(), &connection->database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite mostly gives a handle even when opening fails, and the message is read from it;
        // the connection's destructor then closes it.
        error = connection->database != nullptr ? sqlite3_errmsg(connection->database) : "out of memory";
        return nullptr;
    }
    // Everything of one run is one transaction, taken at once so that no other writer comes
    // between; a database of no tables gets them first, and one of an earlier schema is
    // migrated, within it.
    bool ok = connection->execute("BEGIN IMMEDIATE");
    // Set only if BEGIN succeeded, so that the destructor does not roll back a transaction that
    // never began.
    connection->in_transaction = ok;
    ok = ok && connection->settle_schema() && connection->prepare_inserts();
    if (!ok) {
        error = connection->error();
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(connection)));
}

// Answers for the time of opening: a save added in this run is not seen here, but add finds it.
bool SqliteStore::holds(const std::string& sha256) const { return connection_->known.count(sha256) != 0; }

// Makes no SQLite call, so it can run on the thread that read the file. Rows left null tell add
// that the save is already there.
PreparedSave prepare_save(const StoreSource& source, const GameTables& tables, const SqliteStore& store) {
    PreparedSave save{std::string(source.path), source.bytes.size(), source.modified_ns,
                      sha256_hex(source.bytes), nullptr};
    // A save the database holds already needs no rows.
    if (store.holds(save.sha256)) return save;
    save.rows = std::make_shared<StoreRows>();
    make_store_rows(*save.rows, tables);
    return save;
}

SqliteStore::Added SqliteStore::add(const PreparedSave& save) {
    Connection& c = *connection_;
    if (!save.rows) return Added::already_there;
    const std::string& sha256 = save.sha256;
    // Asked again because two files of equal bytes in one run both get rows from prepare_save: the
    // first is added, and the second is found here.
    sqlite3_bind_text(c.find_save, 1, sha256.data(), static_cast<int>(sha256.size()), SQLITE_STATIC);
    const int found = sqlite3_step(c.find_save);
    sqlite3_reset(c.find_save);
    if (found == SQLITE_ROW) return Added::already_there;
    if (found != SQLITE_DONE) return Added::failed;
    // A failure in making the rows is told here, before anything of the save is inserted.
    if (!save.rows->failure.empty()) {
        c.failure = save.rows->failure;
        return Added::failed;
    }

    const std::string modified = utc_time_text(save.modified_ns);
    // The comparison keeps the unsigned subtraction from wrapping: a file 100 bytes short gives
    // 100, a longer one 0.
    const std::int64_t missing = save.length < SAVED_GAME_BYTES_READ
                                     ? static_cast<std::int64_t>(SAVED_GAME_BYTES_READ - save.length)
                                     : 0;
    sqlite3_stmt* const add = c.add_save;
    sqlite3_bind_text(add, 1, save.path.data(), static_cast<int>(save.path.size()), SQLITE_STATIC);
    sqlite3_bind_int64(add, 2, static_cast<std::int64_t>(save.length));
    sqlite3_bind_text(add, 3, sha256.data(), static_cast<int>(sha256.size()), SQLITE_STATIC);
    sqlite3_bind_text(add, 4, modified.data(), static_cast<int>(modified.size()), SQLITE_STATIC);
    sqlite3_bind_int64(add, 5, save.modified_ns);
    sqlite3_bind_int64(add, 6, missing);
    sqlite3_bind_text(add, 7, JSON_FORMAT.data(), static_cast<int>(JSON_FORMAT.size()), SQLITE_STATIC);
    if (!c.step(add)) return Added::failed;
    // The id is read before add_rows runs, as each insert there may change what
    // sqlite3_last_insert_rowid answers.
    return c.add_rows(*save.rows, sqlite3_last_insert_rowid(c.database)) ? Added::added : Added::failed;
}

// If COMMIT fails, in_transaction stays true and the destructor rolls back. No new transaction is
// begun after a success.
bool SqliteStore::commit() {
    if (!connection_->execute("COMMIT")) return false;
    connection_->in_transaction = false;
    return true;
}

std::string SqliteStore::error() const { return connection_->error(); }
