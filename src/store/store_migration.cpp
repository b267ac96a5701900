// The first release's database made this schema's: its tables renamed aside, this schema's made,
// every row copied over under its new names, the old tables dropped.
#include "store/store_migration.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "report/record_values.hpp"
#include "store/store_tables.hpp"

namespace {
// Recognises a database by its exact tables and columns, then rewrites it with a chain of SQL
// statements on the caller's connection. The copies of the record tables are built from
// store_tables(), so they follow the present columns, while lists that had tables of their own are
// copied by fixed statements. The order matters: the old tables must give up their names before
// the new ones are created, and be read before they are dropped. The first step that fails ends
// the work, and the undoing is left to the caller's transaction.
struct FirstReleaseTable {
    std::string_view name;
    std::string_view columns;  // in their order, as pragma table_info gives them
};

// clang-format off
constexpr std::array<FirstReleaseTable, 11> FIRST_RELEASE_TABLES = {{
    {"saves", "id,file,bytes,sha256,modified,modified_ns,missing_bytes,format"},
    {"wizards", "save,index,portrait_code,portrait,name,banner_color_code,banner_color,personality_code,"
                "personality,objective_code,objective,fame,circle_x,circle_y,circle_plane_code,circle_plane,"
                "spellbooks,abilities,items_owned,mana_crystals,casting_skill,skill_points,gold,"
                "researching_code,researching"},
    {"spells", "save,wizard,spell,spell_name,state_code,state"},
    {"heroes", "save,index,wizard,slot,unit_index,name,unit_type_code,unit_type,items"},
    {"items", "save,index,name,icon_code,icon,slot_type_code,slot_type,item_type_code,item_type,cost,"
              "spell_code,spell,charges,powers"},
    {"bonuses", "save,item,bonus,value"},
    {"cities", "save,index,name,race_code,race,x,y,plane_code,plane,owner_code,owner,size_code,size,"
               "population,farmers,nightshade"},
    {"buildings", "save,city,building,building_name,state_code,state"},
    {"enchantments", "save,city,enchantment,enchantment_name,caster_code,caster"},
    {"units", "save,index,x,y,plane_code,plane,owner_code,owner,total_moves,type_code,type,hero_slot,"
              "moves_left,dest_x,dest_y,status_code,status,level_code,level,experience,damage,flags,dead,"
              "weapon_type_code,weapon_type,special_flags,hero_entry,hero_items"},
    {"left_out", "save,table,index,offset,field,value,condition"},
}};

// A column of the first release under its name in this schema.
struct Moved {
    // Empty when the rename holds whatever the table.
    std::string_view table;
    std::string_view column;
    std::string_view was;
};
// Searched from the new name to the old: idx was index in any table, but wizard_index was wizard
// in heroes alone. A column not listed is looked for under its own name.
constexpr std::array<Moved, 3> MOVED_COLUMNS = {{
    {"",       "idx",              "index"},
    {"heroes", "wizard_index",     "wizard"},
    {"units",  "hero_index",       "hero_entry"},
}};

// The lists the first release kept in tables of their own, and left_out.
constexpr std::array<std::string_view, 5> MOVED_TABLES = {
    "INSERT INTO spells (save, wizard_index, entry, spell_code, spell, state_code, state)\n"
    "  SELECT save, wizard, spell, spell, spell_name, state_code, state FROM first_release_spells",
    "INSERT INTO buildings (save, city_index, entry, building_code, building, state_code, state)\n"
    "  SELECT save, city, building, building, building_name, state_code, state FROM first_release_buildings",
    "INSERT INTO enchantments (save, city_index, entry, enchantment_code, enchantment, caster_code, caster)\n"
    "  SELECT save, city, enchantment, enchantment, enchantment_name, caster_code, caster\n"
    "  FROM first_release_enchantments",
    "INSERT INTO bonuses (save, item_index, entry, bonus_code, bonus, value)\n"
    "  SELECT save, item, bonus, bonus, BONUS_NAME, value FROM first_release_bonuses",
    "INSERT INTO left_out (save, record_table, idx, record_offset, field, value, condition)\n"
    "  SELECT save, \"table\", \"index\", offset, field, value, condition FROM first_release_left_out",
};
// clang-format on

std::string quoted(std::string_view text) {
    std::string sql = "'";
    for (const char c : text) {
        // SQL writes a single quote inside a text as two: it's becomes 'it''s'.
        if (c == '\'') sql += '\'';
        sql += c;
    }
    return sql + "'";
}

// The list is empty for a table the database lacks and for a query that cannot be prepared, so a
// caller then finds no match. The order by cid is the declared one, on which
// holds_first_release_tables depends.
std::vector<std::string> columns_of(sqlite3* database, std::string_view table) {
    std::vector<std::string> columns;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT name FROM pragma_table_info(" + quoted(table) + ") ORDER BY cid";
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return columns;
    // The text SQLite returns lasts only until the next step, so each name is copied at once.
    while (sqlite3_step(statement) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return columns;
}

bool has(const std::vector<std::string>& columns, std::string_view name) {
    for (const std::string& column : columns)
        if (column == name) return true;
    return false;
}

// The result views either the constant table or the caller's own column text, which must outlive
// it. For units, hero_index gives hero_entry and experience gives experience.
std::string_view earlier_name(std::string_view table, std::string_view column) {
    for (const Moved& moved : MOVED_COLUMNS)
        if ((moved.table.empty() || moved.table == table) && moved.column == column) return moved.was;
    return column;
}

// The bonus's name of each bonus number, which the first release did not store.
std::string bonus_name_case() {
    // There is no ELSE, so a number outside 0 to ITEM_BONUS_COUNT - 1 gets NULL for its name.
    std::string sql = "CASE bonus";
    for (std::int16_t bonus = 0; bonus < static_cast<std::int16_t>(ITEM_BONUS_COUNT); ++bonus)
        sql += " WHEN " + std::to_string(bonus) + " THEN " + quoted(item_bonus_name(bonus));
    return sql + " END";
}

// A record's table: every column of this schema the first release had, under its new name.
std::string copy_record_table(const StoreTable& table, const std::vector<std::string>& earlier) {
    std::string into;
    std::string from;
    for (const StoreColumn& column : table.columns) {
        const std::string_view was = earlier_name(table.name, column.name);
        // A column the old table lacks is left out of both lists and so becomes NULL. Selecting it
        // anyway could pass unnoticed, since SQLite can take an unknown name in double quotes for
        // a text.
        if (!has(earlier, was)) continue;
        // The two lists pair by position: for heroes, wizard_index goes into one and "wizard" into
        // the other. The quotes are needed for index, a word SQL reserves.
        into += (into.empty() ? "" : ", ") + column.name;
        from += (from.empty() ? "\"" : ", \"") + std::string(was) + "\"";
    }
    return "INSERT INTO " + table.name + " (" + into + ") SELECT " + from + " FROM first_release_" +
           table.name;
}

// A list the first release held as JSON text in a column of its record: a row per element.
std::string copy_json_list(const StoreTable& list, std::string_view record_table) {
    std::string into = list.columns[0].name + ", " + list.columns[1].name + ", " + list.columns[2].name;
    // json_each gives a row per element, whose key is its place from 0 and becomes entry; an empty
    // array or a NULL gives no rows.
    std::string from = "r.save, r.\"index\", e.key";
    // The key columns are filled above, and the others are read from the element by their path: a
    // coded field x takes x_code from $.x.code and x from $.x.name.
    for (std::size_t at = list.keys; at < list.columns.size(); ++at) {
        into += ", " + list.columns[at].name;
        from += ", json_extract(e.value, " + quoted("$." + list.columns[at].json_path) + ")";
    }
    // The target is the table's name and the source the list's, which can differ: the items column
    // of first_release_heroes goes to hero_entry_items.
    return "INSERT INTO " + list.name + " (" + into + ") SELECT " + from + " FROM first_release_" +
           std::string(record_table) + " AS r, json_each(r." + list.list + ") AS e";
}

bool run(sqlite3* database, const std::string& sql, std::string& error) {
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(database);
    return false;
}
}  // namespace

bool holds_first_release_tables(sqlite3* database) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database,
                           "SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view', 'trigger')",
                           -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // With the count equal and each listed table then matched, no other table can be there. A
    // single extra view or trigger also makes the answer false; indexes are not counted.
    const bool counted = sqlite3_step(statement) == SQLITE_ROW &&
                         sqlite3_column_int(statement, 0) == static_cast<int>(FIRST_RELEASE_TABLES.size());
    sqlite3_finalize(statement);
    if (!counted) return false;
    for (const FirstReleaseTable& table : FIRST_RELEASE_TABLES) {
        std::string columns;
        for (const std::string& column : columns_of(database, table.name))
            columns += (columns.empty() ? "" : ",") + column;
        // A column more, fewer or in another place changes the joined text, and a missing table
        // gives an empty one.
        if (columns != table.columns) return false;
    }
    return true;
}

bool migrate_first_release(sqlite3* database, std::string& error) {
    // saves stays as it was: its columns are this schema's.
    for (const FirstReleaseTable& table : FIRST_RELEASE_TABLES)
        if (table.name != "saves" && !run(database,
                                          "ALTER TABLE \"" + std::string(table.name) +
                                              "\" RENAME TO first_release_" + std::string(table.name),
                                          error))
            return false;
    // These make every table but saves, and the indexes, the one on saves among them.
    for (const std::string& statement : store_table_statements())
        if (!run(database, statement, error)) return false;

    for (const StoreTable& table : store_tables()) {
        // left_out has no record kind and is copied by MOVED_TABLES; a list is reached through its
        // record below.
        if (!table.record || !table.list.empty()) continue;
        // The rename changed the table's name only, so these are still the first release's column
        // names.
        const std::vector<std::string> earlier = columns_of(database, "first_release_" + table.name);
        if (!run(database, copy_record_table(table, earlier), error)) return false;
        // Only a list that was a column of its record's table is copied here. The spells of
        // wizards were not, so MOVED_TABLES supplies them.
        for (const StoreTable& list : store_tables())
            if (list.record == table.record && !list.list.empty() && has(earlier, list.list) &&
                !run(database, copy_json_list(list, table.name), error))
                return false;
    }
    for (const std::string_view moved : MOVED_TABLES) {
        std::string statement(moved);
        // Only the statement for bonuses has this mark; the search minds case, so bonus_code is
        // left alone.
        if (const auto at = statement.find("BONUS_NAME"); at != std::string::npos)
            statement.replace(at, std::string_view("BONUS_NAME").size(), bonus_name_case());
        if (!run(database, statement, error)) return false;
    }

    for (const FirstReleaseTable& table : FIRST_RELEASE_TABLES)
        if (table.name != "saves" &&
            !run(database, "DROP TABLE first_release_" + std::string(table.name), error))
            return false;
    for (const std::string& statement : store_view_statements())
        if (!run(database, statement, error)) return false;
    return run(database,
               "PRAGMA application_id = " + std::to_string(STORE_APPLICATION_ID) +
                   "; PRAGMA user_version = " + std::to_string(STORE_SCHEMA_VERSION),
               error);
}
