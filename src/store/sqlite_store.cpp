// Storing saved games in SQLite: each game written as quillmark json writes it, then each field
// of each record put in the column of its name, so that the database names and holds exactly
// what the json command gives.
#include "store/sqlite_store.hpp"

#include <nettle/sha2.h>
#include <rapidjson/document.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "json/game_json.hpp"
#include "report/report_writer.hpp"
#include "report/utc_time.hpp"
#include "store/store_schema.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
using JsonValue = rapidjson::Value;

// The tables of records, in the order their arrays come in a json document, and the records
// left out.
constexpr std::array<std::string_view, 5> RECORD_TABLES = {"wizards", "heroes", "items", "cities", "units"};
// Names both the array of the JSON document and the table its records go to, outside RECORD_TABLES
// because add() handles it after those five.
constexpr std::string_view LEFT_OUT_TABLE = "left_out";
constexpr std::string_view SAVES_TABLE = "saves";
constexpr std::string_view SAVE_COLUMN = "save";
// Joined to a field's name to give the column of its code: a coded field "state" fills the columns
// "state_code" and "state".
constexpr std::string_view CODE_SUFFIX = "_code";

// A list of a record that has a table of its own: a row per element, keyed by the record's index
// and the element's place, the element's member value_column (a value, or a code and a name) in
// the column of that name, and where the place is a code of the vocabulary, its name.
struct ListTable {
    // Matched together with key, so that a list of the same name in another kind of record is not
    // taken for this one.
    std::string_view record_table;
    std::string_view key;
    std::string_view table;
    std::string_view record_column;
    std::string_view place_column;
    std::string_view value_column;
    std::string_view name_column;  // "" for none
    // Null when the place has no name of its own, as for bonuses. add_list tests this pointer and
    // not name_column, so the two must be left empty together.
    std::string_view (*name_of_place)(std::int16_t place);
};

// Adding a row here moves that list out of its record's row: add_record then stops writing it as
// JSON text, and the new table must exist in the database with the columns named here.
constexpr std::array<ListTable, 4> LIST_TABLES = {{
    {"wizards", "spells", "spells", "wizard", "spell", "state", "spell_name", spell_name},
    {"items", "bonuses", "bonuses", "item", "bonus", "value", "", nullptr},
    {"cities", "buildings", "buildings", "city", "building", "state", "building_name", building_name},
    {"cities", "enchantments", "enchantments", "city", "enchantment", "caster", "enchantment_name",
     city_enchantment_name},
}};

// Null tells add_record that the list has no table of its own. The pointer found stays valid for
// the whole run, since it points into a constant array.
const ListTable* list_table_of(std::string_view record_table, std::string_view key) {
    for (const ListTable& list : LIST_TABLES)
        if (list.record_table == record_table && list.key == key) return &list;
    return nullptr;
}

// A value to bind: null, an integer, or a text that lives until the row is written.
struct Cell {
    // A cell starts as null, so a column that nobody sets for a row is stored as NULL.
    enum class Kind { null, integer, text } kind = Kind::null;
    std::int64_t integer = 0;
    std::string_view text;
};

// One table's insert statement, with a parameter for each of its columns in their order.
struct TableInsert {
    std::string name;
    sqlite3_stmt* statement = nullptr;
    // The place counts from 0, while SQLite numbers parameters from 1; write_row adds the 1.
    // std::less<> allows a lookup by string_view without making a string.
    std::map<std::string, int, std::less<>> columns;  // name -> place among the parameters
    // One cell per column, reused from row to row. write_row sets it back to nulls, so a field
    // missing from the next record does not inherit the value of the last one.
    std::vector<Cell> row;
    std::deque<std::string> texts;  // texts made for this row (a list as JSON), which stay where they are

    // Gives -1 for a column the table lacks, which set() turns into a failure that names the table
    // and the column.
    int column(std::string_view column_name) const {
        const auto found = columns.find(column_name);
        return found == columns.end() ? -1 : found->second;
    }
};

}  // namespace

// The game's JSON text and the document read from it in place, whose texts point into it.
struct ParsedGame {
    // Declared before document, so it is destroyed after it. The struct is held by shared_ptr, so
    // moving or copying a PreparedSave leaves the text where it is; moving the text itself could
    // leave the document's strings pointing at nothing.
    std::string text;
    rapidjson::Document document;
};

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
        // The high half of the byte comes first: 0xa7 gives 'a' and then '7', so 32 bytes make 64
        // digits.
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0xF];
    }
    return text;
}

struct SqliteStore::Connection {
    sqlite3* database = nullptr;
    sqlite3_stmt* find_save = nullptr;
    std::map<std::string, TableInsert, std::less<>> inserts;
    // While this is set, error() returns it in place of SQLite's message, which would tell nothing
    // about a step that SQLite did not take part in.
    std::string failure;  // set when a step of ours, not SQLite, failed
    std::uint64_t rows = 0;
    // True from a successful BEGIN to a successful COMMIT; the destructor rolls back when it is
    // still true.
    bool in_transaction = false;
    // Scratch space for lists written as JSON, kept here so that its memory is reused from one
    // list to the next.
    rapidjson::StringBuffer list_text;

    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. The rollback then drops whatever was not committed. Null statements and a null
    // database are harmless here, so a Connection that open() gave up halfway can be destroyed
    // too.
    ~Connection() {
        for (auto& [name, insert] : inserts) sqlite3_finalize(insert.statement);
        sqlite3_finalize(find_save);
        if (in_transaction) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    }

    std::string error() const { return failure.empty() ? std::string(sqlite3_errmsg(database)) : failure; }

    bool execute(const char* sql) {
        return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The length is passed along, so sql need not end in a zero byte. The persistent flag tells
    // SQLite that the statement will be kept and used many times. On failure statement is null,
    // which may still be finalized.
    bool prepare(std::string_view sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    }

    // The insert of a table, made from its columns as the database has them.
    TableInsert* insert_into(std::string_view table) {
        // Each table is asked for its columns once; later rows reuse the prepared statement. The
        // pointer returned stays valid while other tables are added, because a std::map does not
        // move its elements.
        if (const auto found = inserts.find(table); found != inserts.end()) return &found->second;
        TableInsert insert;
        insert.name = table;
        sqlite3_stmt* columns = nullptr;
        // The name is put straight into the SQL, so it has to be free of quotes, as the table
        // names in the constants above are.
        const std::string pragma = "SELECT name FROM pragma_table_info('" + insert.name + "')";
        if (!prepare(pragma, columns)) return nullptr;
        std::string sql = "INSERT INTO \"" + insert.name + "\" (";
        std::string values = ") VALUES (";
        while (sqlite3_step(columns) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
            // No comma before the first column. For a table with the columns save, item and value
            // the loop ends in INSERT INTO "t" ("save", "item", "value") VALUES (?, ?, ?), with
            // the places 0, 1 and 2.
            if (!insert.columns.empty()) {
                sql += ", ";
                values += ", ";
            }
            sql += "\"" + name + "\"";
            values += "?";
            insert.columns.emplace(name, static_cast<int>(insert.columns.size()));
        }
        sqlite3_finalize(columns);
        // SQLite gives no rows, and no error, for the columns of a table that does not exist, so
        // the empty result has to be caught here.
        if (insert.columns.empty()) {
            failure = "the database has no table " + insert.name;
            return nullptr;
        }
        if (!prepare(sql + values + ")", insert.statement)) return nullptr;
        insert.row.resize(insert.columns.size());
        return &inserts.emplace(insert.name, std::move(insert)).first->second;
    }

    // Stores the cell without copying its text: what the cell points to must live until write_row
    // has run for this row.
    bool set(TableInsert& insert, std::string_view column, Cell cell) {
        const int at = insert.column(column);
        if (at < 0) {
            failure = "the database's table " + insert.name + " has no column " + std::string(column);
            return false;
        }
        insert.row[static_cast<std::size_t>(at)] = cell;
        return true;
    }

    static Cell integer(std::int64_t value) { return {Cell::Kind::integer, value, {}}; }
    static Cell text(std::string_view value) { return {Cell::Kind::text, 0, value}; }

    // A JSON scalar as a cell: numbers and texts as they are, true and false as 1 and 0.
    static Cell scalar(const JsonValue& value) {
        if (value.IsInt64()) return integer(value.GetInt64());
        if (value.IsBool()) return integer(value.GetBool() ? 1 : 0);
        if (value.IsString()) return text({value.GetString(), value.GetStringLength()});
        return {};
    }

    // The mark of a coded value is its "code" member; set_coded then reads "name" as well, so an
    // object with a code must have both.
    static bool is_coded(const JsonValue& value) { return value.IsObject() && value.HasMember("code"); }

    // x_code and x of a coded value.
    bool set_coded(TableInsert& insert, std::string_view column, const JsonValue& value) {
        const std::string code_column = std::string(column) + std::string(CODE_SUFFIX);
        return set(insert, code_column, scalar(value["code"])) && set(insert, column, scalar(value["name"]));
    }

    // Binds every parameter again for each row, nulls included, because sqlite3_reset keeps the
    // old bindings and a value of the row before would otherwise return.
    bool write_row(TableInsert& insert) {
        sqlite3_stmt* const statement = insert.statement;
        for (std::size_t at = 0; at < insert.row.size(); ++at) {
            const Cell& cell = insert.row[at];
            const int parameter = static_cast<int>(at) + 1;
            switch (cell.kind) {
                case Cell::Kind::null:
                    sqlite3_bind_null(statement, parameter);
                    break;
                case Cell::Kind::integer:
                    sqlite3_bind_int64(statement, parameter, cell.integer);
                    break;
                case Cell::Kind::text:
                    // SQLITE_STATIC makes SQLite read the text where it lies instead of copying
                    // it, so it must stay in place until the step below is over.
                    sqlite3_bind_text(statement, parameter, cell.text.data(),
                                      static_cast<int>(cell.text.size()), SQLITE_STATIC);
                    break;
            }
        }
        // An insert that succeeds returns no row and ends in SQLITE_DONE at its first step;
        // anything else, such as a broken constraint, counts as failure.
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        // Cleared after a failure too, and only now that the step has read them: the cells and
        // texts were still in use before it.
        std::fill(insert.row.begin(), insert.row.end(), Cell{});
        insert.texts.clear();
        if (done) ++rows;
        return done;
    }

    // Writes one row per element, with its place counted from 0. In the buildings of the city with
    // index 4, the element at place 1 gives city 4, building 1 and building_name "Armory". An
    // empty list writes nothing and succeeds.
    bool add_list(const ListTable& list, std::int64_t save, std::int64_t record, const JsonValue& elements) {
        TableInsert* const insert = insert_into(list.table);
        if (insert == nullptr) return false;
        for (rapidjson::SizeType place = 0; place < elements.Size(); ++place) {
            // Looked up with FindMember, because operator[] requires the member to exist, and its
            // absence is to be reported as a failure.
            const auto member = elements[place].FindMember(
                rapidjson::StringRef(list.value_column.data(), list.value_column.size()));
            if (member == elements[place].MemberEnd()) {
                failure =
                    "an entry of " + std::string(list.key) + " has no " + std::string(list.value_column);
                return false;
            }
            const JsonValue& element = member->value;
            bool ok = set(*insert, SAVE_COLUMN, integer(save)) &&
                      set(*insert, list.record_column, integer(record)) &&
                      set(*insert, list.place_column, integer(place));
            if (list.name_of_place != nullptr)
                ok = ok && set(*insert, list.name_column,
                               text(list.name_of_place(static_cast<std::int16_t>(place))));
            // A coded member fills two columns, a plain one a single column; the choice is made
            // per element.
            ok = ok && (is_coded(element) ? set_coded(*insert, list.value_column, element)
                                          : set(*insert, list.value_column, scalar(element)));
            if (!ok || !write_row(*insert)) return false;
        }
        return true;
    }

    // A record of a json document (or a record left out) as a row of its table, and its lists
    // with tables of their own as rows of theirs.
    bool add_record(std::string_view table, std::int64_t save, const JsonValue& record) {
        // This pointer is still good after add_list has prepared the statements of other tables.
        TableInsert* const insert = insert_into(table);
        if (insert == nullptr || !set(*insert, SAVE_COLUMN, integer(save))) return false;
        // Lists are put aside until the record's own row is written, so it comes before theirs,
        // and "index" is found wherever it stands in the object.
        std::vector<std::pair<const ListTable*, const JsonValue*>> lists;
        for (const auto& member : record.GetObject()) {
            const std::string_view key(member.name.GetString(), member.name.GetStringLength());
            const JsonValue& value = member.value;
            bool ok = true;
            // Tested before the arrays and objects below, since a coded value is an object itself
            // and would otherwise be stored as JSON text.
            if (is_coded(value)) {
                ok = set_coded(*insert, key, value);
            } else if (value.IsArray() || value.IsObject()) {
                if (const ListTable* list = list_table_of(table, key); list != nullptr && value.IsArray()) {
                    lists.emplace_back(list, &value);
                    continue;
                }
                // Any other list, as the JSON text of it.
                list_text.Clear();
                rapidjson::Writer<rapidjson::StringBuffer> writer(list_text);
                value.Accept(writer);
                // Copied out of list_text, which the record's next list overwrites, while the cell
                // needs its text until write_row. A deque keeps the earlier texts in place as it
                // grows, which a vector would not.
                insert->texts.emplace_back(list_text.GetString(), list_text.GetSize());
                ok = set(*insert, key, text(insert->texts.back()));
            } else {
                ok = set(*insert, key, scalar(value));
            }
            if (!ok) return false;
        }
        if (!write_row(*insert)) return false;
        const JsonValue* const index = record.HasMember("index") ? &record["index"] : nullptr;
        for (const auto& [list, elements] : lists)
            if (index == nullptr || !add_list(*list, save, index->GetInt64(), *elements)) return false;
        return true;
    }
};

SqliteStore::SqliteStore(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& error) {
    auto connection = std::make_unique<Connection>();
    // SQLite usually gives a handle even when opening fails. The message is copied from it before
    // the Connection goes out of scope and closes it.
    if (sqlite3_open_v2(path.c_str(), &connection->database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        error = connection->database != nullptr ? sqlite3_errmsg(connection->database) : "out of memory";
        return nullptr;
    }
    // Everything of one run is one transaction, taken at once so that no other writer comes
    // between; a database without tables gets them first, within it.
    bool ok = connection->execute("BEGIN IMMEDIATE");
    // Set only when BEGIN worked, so that the destructor does not roll back a transaction that was
    // never begun.
    connection->in_transaction = ok;
    sqlite3_stmt* tables = nullptr;
    ok = ok && connection->prepare(
                   "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'saves'", tables);
    // The table saves stands for the whole schema: if it is there, no CREATE statement is run.
    const bool has_tables = ok && sqlite3_step(tables) == SQLITE_ROW && sqlite3_column_int(tables, 0) > 0;
    sqlite3_finalize(tables);
    // sqlite3_exec needs text ending in a zero byte, which a string_view does not promise, hence
    // the std::string. The tables are created inside the transaction, so a run that is not
    // committed leaves none behind.
    if (ok && !has_tables) ok = connection->execute(std::string(STORE_SCHEMA).c_str());
    ok = ok && connection->prepare("SELECT id FROM saves WHERE sha256 = ?", connection->find_save);
    if (!ok) {
        error = connection->error();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(connection)));
}

PreparedSave prepare_save(const StoreSource& source, const GameTables& tables) {
    PreparedSave save{std::string(source.path), source.bytes.size(), source.modified_ns,
                      sha256_hex(source.bytes), std::make_shared<ParsedGame>()};
    {
        const auto out = std::make_unique<ReportWriter>(string_sink(save.game->text), LineEnds::lf);
        JsonOutput json(*out, JsonOutput::Layout::compact);
        write_game_json(json, {source.path, source.bytes.size()}, tables);
        json.flush();
        out->finish();
    }
    rapidjson::Document& document = save.game->document;
    // Parsing in place decodes the strings within the text itself, so the text must be complete
    // before this and must not be changed afterwards. It is no longer the JSON that was written.
    document.ParseInsitu(save.game->text.data());
    // No game marks the failure here; add() reports it, since there is no connection to hold a
    // message yet.
    if (document.HasParseError() || !document.IsObject()) save.game.reset();
    return save;
}

SqliteStore::Added SqliteStore::add(const StoreSource& source, const GameTables& tables) {
    return add(prepare_save(source, tables));
}

SqliteStore::Added SqliteStore::add(const PreparedSave& save) {
    Connection& c = *connection_;
    const std::string& sha256 = save.sha256;
    // The digest stays bound after the reset below, but it is not read again before the next call
    // binds a new one.
    sqlite3_bind_text(c.find_save, 1, sha256.data(), static_cast<int>(sha256.size()), SQLITE_STATIC);
    const int found = sqlite3_step(c.find_save);
    sqlite3_reset(c.find_save);
    // The query also sees rows of this run that are not committed yet, so the same content given
    // twice in one run is added once.
    if (found == SQLITE_ROW) return Added::already_there;
    if (found != SQLITE_DONE) return Added::failed;

    // Tested after the digest, so a save that is already stored is reported as such even when its
    // JSON did not read back.
    if (!save.game) {
        c.failure = "the JSON of the game did not read back";
        return Added::failed;
    }
    const rapidjson::Document& document = save.game->document;

    TableInsert* const saves = c.insert_into(SAVES_TABLE);
    if (saves == nullptr) return Added::failed;
    // Kept in a variable because the cell only points to it until the row is written.
    const std::string modified = utc_time_text(save.modified_ns);
    const bool save_set =
        c.set(*saves, "file", Connection::text(save.path)) &&
        c.set(*saves, "bytes", Connection::integer(static_cast<std::int64_t>(save.length))) &&
        c.set(*saves, "sha256", Connection::text(sha256)) &&
        c.set(*saves, "modified", Connection::text(modified)) &&
        c.set(*saves, "modified_ns", Connection::integer(save.modified_ns)) &&
        c.set(*saves, "missing_bytes", Connection::scalar(document["missing_bytes"])) &&
        c.set(*saves, "format", Connection::scalar(document["format"]));
    if (!save_set || !c.write_row(*saves)) return Added::failed;
    // Read at once, because the inserts of the records below change the last row id. From here on
    // a failure leaves rows in the open transaction, and they go away only if the caller does not
    // commit.
    const std::int64_t save_id = sqlite3_last_insert_rowid(c.database);

    for (const std::string_view table : RECORD_TABLES) {
        const auto member = document.FindMember(rapidjson::StringRef(table.data(), table.size()));
        // A document without this array, or with something else in its place, simply adds no rows
        // to the table.
        if (member == document.MemberEnd() || !member->value.IsArray()) continue;
        for (const JsonValue& record : member->value.GetArray())
            if (!c.add_record(table, save_id, record)) return Added::failed;
    }
    for (const JsonValue& record : document["left_out"].GetArray())
        if (!c.add_record(LEFT_OUT_TABLE, save_id, record)) return Added::failed;
    return Added::added;
}

std::uint64_t SqliteStore::rows_added() const { return connection_->rows; }

bool SqliteStore::commit() {
    if (!connection_->execute("COMMIT")) return false;
    // Cleared only after COMMIT worked, so that after a failed one the destructor still rolls
    // back.
    connection_->in_transaction = false;
    return true;
}

std::string SqliteStore::error() const { return connection_->error(); }
