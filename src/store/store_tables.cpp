// The database's tables, learnt by walking each record kind's description with a printer that
// notes the columns, over records that take every way through it (a hero unit and another).
#include "store/store_tables.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "report/record_descriptions.hpp"
#include "store/store_printer.hpp"

namespace {
// A field whose name in quillmark json is not the column's by the rule: a reference named
// without _index, or a word SQL reserves.
struct Rename {
    std::string_view table;
    std::string_view field;
    std::string_view column;
    bool owner;
};
// clang-format off
constexpr std::array<Rename, 3> RENAMES = {{
    {"heroes",        "wizard",     "wizard_index",     true},   // the wizard whose hero slot it is
    {"units",         "hero_entry", "hero_index",       false},  // its entry in the hero table
    {"special_flags", "set",        "is_set",           false},  // SET is SQL's
}};
// clang-format on

// A list whose name is already a table's.
struct ListName {
    GameTable record;
    std::string_view list;
    std::string_view table;
};
constexpr std::array<ListName, 1> LIST_NAMES = {{{GameTable::heroes, "items", "hero_entry_items"}}};

// The word for one record of a kind, which names a list's column of the record's number.
constexpr std::array<std::string_view, RECORD_KINDS.size()> RECORD_WORDS = {"wizard", "hero", "item", "city",
                                                                            "unit"};

std::string column_name(std::string_view table, std::string_view field, bool* owner = nullptr) {
    for (const Rename& rename : RENAMES)
        if (rename.table == table && rename.field == field) {
            if (owner != nullptr) *owner = rename.owner;
            return std::string(rename.column);
        }
    return std::string(field);
}

constexpr std::string_view CODE_SUFFIX = "_code";
constexpr std::string_view INDEX_SUFFIX = "_index";

// The target that learns the columns: each field adds those it has not seen yet, in the order
// the description first gives them.
class SchemaTarget {
public:
    // The tables by their places in `tables`, which grows as lists are met.
    SchemaTarget(std::vector<StoreTable>& tables, GameTable kind, std::size_t record)
        : tables_(tables), kind_(kind), record_(record), current_(record) {}

    void begin_list(std::string_view list) {
        std::string name(list);
        for (const ListName& known : LIST_NAMES)
            if (known.record == kind_ && known.list == list) name = known.table;
        const auto found = std::find_if(tables_.begin(), tables_.end(),
                                        [&](const StoreTable& table) { return table.name == name; });
        if (found != tables_.end()) {
            current_ = static_cast<std::size_t>(found - tables_.begin());
            return;
        }
        StoreTable table;
        table.name = name;
        table.record = kind_;
        table.list = list;
        const std::string record_index =
            std::string(RECORD_WORDS[static_cast<std::size_t>(kind_)]) + std::string(INDEX_SUFFIX);
        table.columns = {{"save", ColumnType::integer, "", false},
                         {record_index, ColumnType::integer, "", false},
                         {"entry", ColumnType::integer, "", false}};
        table.keys = 3;
        tables_.push_back(std::move(table));
        current_ = tables_.size() - 1;
    }
    void begin_entry(std::size_t) {}
    void end_entry() {}
    void end_list() { current_ = record_; }

    void integer(std::string_view field, std::int64_t) {
        bool owner = false;
        const std::string name = column_name(current().name, field, &owner);
        current().places[std::string(field)].value =
            add(name, ColumnType::integer, std::string(field), owner);
    }
    void text(std::string_view field, std::string_view, bool) {
        current().places[std::string(field)].value =
            add(column_name(current().name, field), ColumnType::text, std::string(field), false);
    }
    void coded(std::string_view field, std::int64_t, std::string_view, bool saved) {
        const std::string name = column_name(current().name, field);
        const int code =
            add(name + std::string(CODE_SUFFIX), ColumnType::integer, std::string(field) + ".code", saved);
        const int value = add(name, ColumnType::text, std::string(field) + ".name", false);
        current().places[std::string(field)] = {value, code};
    }
    void coded_without_name(std::string_view field, std::int64_t code) { coded(field, code, {}, false); }
    void item(const ItemReference&) {
        const int code = add("item_index", ColumnType::integer, "index", false);
        const int value = add("item", ColumnType::text, "name", false);
        current().places["item"] = {value, code};
    }
    void unknown(std::string_view field) { unknowns_.emplace_back(current_, std::string(field)); }

    // A field known only as unknown in every record walked gets a column of no type.
    void finish() {
        for (const auto& [table, field] : unknowns_) {
            if (tables_[table].place(field) != nullptr) continue;
            current_ = table;
            const int value = add(column_name(current().name, field), ColumnType::any, field, false);
            current().places[field].value = value;
        }
    }

private:
    int add(const std::string& name, ColumnType type, std::string json_path, bool owner) {
        std::vector<StoreColumn>& columns = current().columns;
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [&](const StoreColumn& c) { return c.name == name; });
        if (found != columns.end()) {
            found->owner = found->owner || owner;
            return static_cast<int>(found - columns.begin());
        }
        columns.push_back({name, type, std::move(json_path), owner});
        return static_cast<int>(columns.size() - 1);
    }

    std::vector<StoreTable>& tables_;
    GameTable kind_;
    StoreTable& current() { return tables_[current_]; }

    std::size_t record_;
    std::size_t current_;
    std::vector<std::pair<std::size_t, std::string>> unknowns_;
};

// Records that take every way through the descriptions: hero entry 0 names unit 0, a hero of
// wizard 0 with that entry; unit 1 is no hero; city 0 has an enchantment cast by wizard 0.
std::unique_ptr<GameTables> schema_game() {
    auto tables = std::make_unique<GameTables>();
    *tables = GameTables{};
    tables->heroes[0].unit_index = 0;
    tables->units[0].hero_slot = 0;
    tables->units[0].owner = 0;
    tables->units[1].hero_slot = UnitRecord::NOT_A_HERO;
    tables->cities[0].enchantments[0] = 1;
    return tables;
}

std::vector<StoreTable> learn_tables() {
    std::vector<StoreTable> tables;
    const auto game = schema_game();
    for (const RecordKind& kind : RECORD_KINDS) {
        const GameTable table = kind.table;
        StoreTable record;
        record.name = kind.name;
        record.record = table;
        record.columns = {{"save", ColumnType::integer, "", false},
                          {"idx", ColumnType::integer, "index", false}};
        record.keys = 2;
        tables.push_back(std::move(record));
        SchemaTarget target(tables, table, tables.size() - 1);
        StorePrinter printer(target);
        const std::size_t walks = table == GameTable::units ? 2 : 1;
        for (std::size_t index = 0; index < walks; ++index) describe_record(printer, table, index, *game);
        target.finish();
    }
    StoreTable left_out;
    left_out.name = "left_out";
    // clang-format off
    left_out.columns = {
        {"save",          ColumnType::integer, "",          false},
        {"record_table",  ColumnType::text,    "table",     false},
        {"idx",           ColumnType::integer, "index",     false},
        {"record_offset", ColumnType::integer, "offset",    false},
        {"field",         ColumnType::text,    "field",     false},
        {"value",         ColumnType::integer, "value",     false},
        {"condition",     ColumnType::text,    "condition", false},
    };
    // clang-format on
    left_out.keys = 3;
    tables.push_back(std::move(left_out));
    return tables;
}

const std::vector<StoreTable>& all_tables() {
    static const std::vector<StoreTable> tables = learn_tables();
    return tables;
}

// clang-format off
constexpr std::string_view SAVES_STATEMENT =
    "CREATE TABLE saves (\n"
    "  id INTEGER PRIMARY KEY,         -- the save's key in every other table\n"
    "  file TEXT NOT NULL,             -- the path as given the first time it was added\n"
    "  bytes INTEGER NOT NULL,         -- the file's length\n"
    "  sha256 TEXT NOT NULL UNIQUE,    -- SHA-256 of every byte of it, in hexadecimal: a save is added once\n"
    "  modified TEXT NOT NULL,         -- when it was last written, UTC: 2026-12-24T21:03:12Z\n"
    "  modified_ns INTEGER NOT NULL,   -- the same in nanoseconds since 1970-01-01 00:00 UTC\n"
    "  missing_bytes INTEGER NOT NULL, -- bytes a short file lacks, read as 0\n"
    "  format TEXT NOT NULL            -- the layout of quillmark json the fields follow\n"
    ")";

// The views, each for a question asked often.
constexpr std::array<std::string_view, 4> VIEWS = {
    // The last version added of each file name: the latest modification time, and of two
    // versions with the same, the one added last.
    "CREATE VIEW latest_saves AS\n"
    "  SELECT * FROM saves AS s\n"
    "  WHERE NOT EXISTS (SELECT 1 FROM saves AS later WHERE later.file = s.file\n"
    "    AND (later.modified_ns > s.modified_ns OR (later.modified_ns = s.modified_ns AND later.id > s.id)))",
    // Each wizard's figures in each save, as quillmark history follows them.
    "CREATE VIEW wizard_figures AS\n"
    "  SELECT w.save, s.file, s.modified, w.idx AS wizard_index, w.name,\n"
    "    w.banner_color_code, w.banner_color, w.fame, w.gold, w.mana_crystals, w.casting_skill,\n"
    "    (SELECT count(*) FROM cities AS c WHERE c.save = w.save AND c.owner_code = w.idx) AS cities,\n"
    "    (SELECT coalesce(sum(c.population), 0) FROM cities AS c\n"
    "      WHERE c.save = w.save AND c.owner_code = w.idx) AS population,\n"
    "    (SELECT count(*) FROM units AS u WHERE u.save = w.save AND u.owner_code = w.idx) AS units,\n"
    "    (SELECT count(*) FROM heroes AS h WHERE h.save = w.save AND h.wizard_index = w.idx) AS heroes,\n"
    "    (SELECT count(*) FROM items_owned AS o\n"
    "      WHERE o.save = w.save AND o.wizard_index = w.idx AND o.item_index >= 0) AS items_owned,\n"
    "    (SELECT count(*) FROM spells AS p\n"
    "      WHERE p.save = w.save AND p.wizard_index = w.idx AND p.state_code = 2) AS spells_castable,\n"
    "    w.researching_code, w.researching\n"
    "  FROM wizards AS w JOIN saves AS s ON s.id = w.save",
    // Each city's owner in each save, and the owner's banner colour (none for the rebels).
    "CREATE VIEW city_owners AS\n"
    "  SELECT c.save, s.file, c.idx AS city_index, c.name AS city, c.owner_code, c.owner,\n"
    "    w.banner_color_code, w.banner_color\n"
    "  FROM cities AS c JOIN saves AS s ON s.id = c.save\n"
    "    LEFT JOIN wizards AS w ON w.save = c.save AND w.idx = c.owner_code",
    // How many units of each type each owner has in each save.
    "CREATE VIEW units_by_owner AS\n"
    "  SELECT u.save, s.file, u.owner_code, u.owner, u.type_code, u.type, count(*) AS units\n"
    "  FROM units AS u JOIN saves AS s ON s.id = u.save\n"
    "  GROUP BY u.save, u.owner_code, u.type_code",
};
// clang-format on

std::string_view type_name(ColumnType type) {
    switch (type) {
        case ColumnType::integer:
            return " INTEGER";
        case ColumnType::text:
            return " TEXT";
        case ColumnType::any:
            break;
    }
    return "";
}

std::string table_comment(const StoreTable& table) {
    if (!table.record) return "-- The records left out although not empty, and why: a row per record.\n";
    const std::string_view word = RECORD_WORDS[static_cast<std::size_t>(*table.record)];
    if (table.list.empty())
        return "-- A row per " + std::string(word) +
               " in use, keyed by its save and its place in its table.\n";
    return "-- The " + table.list + " of each " + std::string(word) +
           ": a row per entry, keyed by its save, the " + std::string(word) + " and the entry's place.\n";
}

std::string create_statement(const StoreTable& table) {
    std::string sql = table_comment(table) + "CREATE TABLE " + table.name + " (\n";
    for (std::size_t at = 0; at < table.columns.size(); ++at) {
        const StoreColumn& column = table.columns[at];
        sql += "  " + column.name + std::string(type_name(column.type));
        if (at < table.keys) sql += " NOT NULL";
        if (at == 0) sql += " REFERENCES saves(id)";
        sql += ",\n";
    }
    sql += "  PRIMARY KEY (";
    for (std::size_t at = 0; at < table.keys; ++at) sql += (at > 0 ? ", " : "") + table.columns[at].name;
    // Stored in the order of their key, which is the order they are added in: one tree a table.
    sql += ")\n) WITHOUT ROWID";
    return sql;
}
}  // namespace

std::span<const StoreTable> store_tables() { return all_tables(); }

const StoreTable& record_store_table(GameTable table) {
    for (const StoreTable& candidate : all_tables())
        if (candidate.record == table && candidate.list.empty()) return candidate;
    return all_tables().front();
}

const StoreTable* list_store_table(GameTable table, std::string_view list) {
    for (const StoreTable& candidate : all_tables())
        if (candidate.record == table && candidate.list == list) return &candidate;
    return nullptr;
}

std::size_t store_table_number(const StoreTable& table) {
    return static_cast<std::size_t>(&table - all_tables().data());
}

std::vector<std::string> store_table_statements() {
    std::vector<std::string> statements;
    for (const StoreTable& table : all_tables()) statements.push_back(create_statement(table));
    // Every primary key begins with save, which serves a search by save; an owner's column has an
    // index of its own, with the save after it.
    statements.emplace_back("CREATE INDEX saves_file ON saves (file, modified_ns)");
    for (const StoreTable& table : all_tables())
        for (const StoreColumn& column : table.columns)
            if (column.owner)
                statements.push_back("CREATE INDEX " + table.name + "_" + column.name + " ON " + table.name +
                                     " (" + column.name + ", save)");
    return statements;
}

std::vector<std::string> store_view_statements() { return {VIEWS.begin(), VIEWS.end()}; }

std::string store_schema_text() {
    std::string text =
        "-- The database quillmark sqlite writes, version " + std::to_string(STORE_SCHEMA_VERSION) +
        " of its schema (PRAGMA user_version).\n"
        "-- A row per saved game in saves, and a table per record kind and per list of a record.\n"
        "-- A record's key is idx; a coded field is x_code (the code as stored) and x (its name); a\n"
        "-- reference to another record is x_index and x (its name) where it has one; a list's table\n"
        "-- is keyed by save, the record's number (wizard_index, city_index...) and entry, the\n"
        "-- entry's place in the list. Other columns are named as quillmark json names the fields.\n"
        "-- Printed by quillmark sqlite --schema.\n\n";
    text += std::string(SAVES_STATEMENT) + ";\n\n";
    for (const std::string& statement : store_table_statements()) text += statement + ";\n\n";
    for (const std::string_view statement : VIEWS) text += std::string(statement) + ";\n\n";
    text += "PRAGMA application_id = " + std::to_string(STORE_APPLICATION_ID) + ";\n";
    text += "PRAGMA user_version = " + std::to_string(STORE_SCHEMA_VERSION) + ";\n";
    return text;
}

std::string_view store_saves_statement() { return SAVES_STATEMENT; }
