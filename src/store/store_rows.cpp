// A game's rows, made by walking each record in use through the store's printer.
#include "store/store_rows.hpp"

#include "report/record_descriptions.hpp"
#include "savegame/left_out.hpp"
#include "store/store_printer.hpp"
#include "store/store_tables.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// The target that fills the rows: the record's row is kept aside until the record is done, its
// lists' rows written as they come.
class RowTarget {
public:
    explicit RowTarget(StoreRows& rows) : rows_(rows) {}

    // Every cell starts as NULL, so a field that is unknown or not given stays so. The first
    // column stands for the save's key, which is not known yet, and the second is the record's
    // place in its table.
    void begin_record(GameTable kind, std::size_t index) {
        kind_ = kind;
        index_ = index;
        record_ = &record_store_table(kind);
        current_ = record_;
        record_cells_.assign(record_->columns.size(), StoreCell{});
        record_cells_[0].kind = StoreCell::Kind::save;
        record_cells_[1] = integer_cell(static_cast<std::int64_t>(index));
        cells_ = record_cells_.data();
    }
    void end_record() {
        // The row must note the size before its cells are appended. If a record's two entries of
        // five columns begin at cell 100, their rows start at 100 and 105 and the record's own,
        // written last, at 110.
        rows_.rows.push_back({static_cast<std::uint32_t>(store_table_number(*record_)),
                              static_cast<std::uint32_t>(rows_.cells.size())});
        rows_.cells.insert(rows_.cells.end(), record_cells_.begin(), record_cells_.end());
    }

    void begin_list(std::string_view list) {
        // The search is by the description's name for the list, not the table's: items of a hero
        // finds hero_entry_items.
        list_ = list_store_table(kind_, list);
        if (list_ == nullptr) fail(list);
    }
    void begin_entry(std::size_t entry) {
        if (list_ == nullptr) return;
        current_ = list_;
        const std::size_t first = rows_.cells.size();
        rows_.rows.push_back(
            {static_cast<std::uint32_t>(store_table_number(*list_)), static_cast<std::uint32_t>(first)});
        // The added cells are NULL. Growing the vector may move it, so cells_ is taken afterwards
        // and holds only until the vector grows again.
        rows_.cells.resize(first + list_->columns.size());
        cells_ = rows_.cells.data() + first;
        cells_[0].kind = StoreCell::Kind::save;
        cells_[1] = integer_cell(static_cast<std::int64_t>(index_));
        cells_[2] = integer_cell(static_cast<std::int64_t>(entry));
    }
    void end_entry() {}
    void end_list() {
        // Fields after the list belong to the record again. Its cells are in a vector of their
        // own, so the list's growing rows have not moved them.
        current_ = record_;
        cells_ = record_cells_.data();
    }

    void integer(std::string_view field, std::int64_t value) {
        if (const ColumnPlace* place = find(field)) set(place->value, integer_cell(value));
    }
    void text(std::string_view field, std::string_view text, bool saved) {
        if (const ColumnPlace* place = find(field)) set(place->value, text_cell(text, saved));
    }
    void coded(std::string_view field, std::int64_t code, std::string_view word, bool saved) {
        if (const ColumnPlace* place = find(field)) {
            set(place->code, integer_cell(code));
            set(place->value, text_cell(word, saved));
        }
    }
    // The name's cell keeps its NULL.
    void coded_without_name(std::string_view field, std::int64_t code) {
        if (const ColumnPlace* place = find(field)) set(place->code, integer_cell(code));
    }
    // Number and name are each optional, and one that is absent leaves its cell NULL.
    void item(const ItemReference& reference) {
        const ColumnPlace* place = find("item");
        if (place == nullptr) return;
        if (reference.index) set(place->code, integer_cell(*reference.index));
        if (reference.name) set(place->value, text_cell(*reference.name, true));
    }
    // Its cells stay NULL.
    void unknown(std::string_view) {}

    StoreCell integer_cell(std::int64_t value) { return {value, 0, StoreCell::Kind::integer}; }
    // A text of the saved game is code page 437, made UTF-8; the program's own are ASCII.
    StoreCell text_cell(std::string_view text, bool saved) {
        // The cell holds an offset, since a pointer would not survive the growth of texts, and the
        // length is measured after conversion. With 10 bytes there already, a saved text of three
        // characters, one of them é, takes 4 bytes in UTF-8 and gives offset 10, size 4.
        const std::size_t at = rows_.texts.size();
        if (saved)
            append_code_page_437_as_utf8(text, rows_.texts);
        else
            rows_.texts += text;
        return {static_cast<std::int64_t>(at), static_cast<std::uint32_t>(rows_.texts.size() - at),
                StoreCell::Kind::text};
    }

private:
    // Before the first record there are no cells, and the field is passed over without a failure;
    // later, a field with no place in the current table is one.
    const ColumnPlace* find(std::string_view field) {
        if (cells_ == nullptr) return nullptr;
        const ColumnPlace* place = current_->place(field);
        if (place == nullptr) fail(field);
        return place;
    }
    void set(int column, StoreCell cell) {
        // A negative column means the field has no such cell.
        if (column >= 0) cells_[column] = cell;
    }
    void fail(std::string_view field) {
        // The walk goes on after a failure, and the first one is the reason kept.
        if (rows_.failure.empty())
            rows_.failure = "the table " + (current_ != nullptr ? current_->name : std::string()) +
                            " has no column for " + std::string(field);
    }

    StoreRows& rows_;
    GameTable kind_ = GameTable::wizards;
    std::size_t index_ = 0;
    const StoreTable* record_ = nullptr;
    const StoreTable* list_ = nullptr;
    const StoreTable* current_ = nullptr;
    std::vector<StoreCell> record_cells_;
    // Points into record_cells_ or, within a list's entry, into rows_.cells; it must always match
    // current_.
    StoreCell* cells_ = nullptr;
};

// The kind is a template argument because describe_table_record takes it at compile time;
// visit_table supplies it from the run-time value.
template <GameTable table>
void add_table(RowTarget& target, const GameTables& tables, const RecordKind& kind) {
    StorePrinter printer(target);
    for (std::size_t index = 0; index < kind.count; ++index) {
        // Records keep their place when others are skipped: with 0 and 3 in use, idx is 0 and 3.
        if (!kind.in_use(tables, index)) continue;
        target.begin_record(table, index);
        describe_table_record<table>(printer, tables, index);
        target.end_record();
    }
}
}  // namespace

void make_store_rows(StoreRows& rows, const GameTables& tables) {
    RowTarget target(rows);
    for (const RecordKind& kind : RECORD_KINDS)
        visit_table(kind.table, [&](auto table) { add_table<decltype(table)::value>(target, tables, kind); });

    // learn_tables puts left_out after all the others, so it is the last table.
    const std::uint32_t left_out = static_cast<std::uint32_t>(store_tables().size() - 1);
    for (const LeftOutRecord& record : left_out_records(tables)) {
        const std::size_t first = rows.cells.size();
        rows.rows.push_back({left_out, static_cast<std::uint32_t>(first)});
        rows.cells.resize(first + LEFT_OUT_COLUMNS);
        // text_cell and integer_cell never grow the cells, so this pointer holds for the whole
        // row. The numbers below are the places of left_out's columns, and cell 5 stays NULL when
        // there is no value.
        StoreCell* cells = rows.cells.data() + first;
        cells[0].kind = StoreCell::Kind::save;
        cells[1] = target.text_cell(game_table_name(record.table), false);
        cells[2] = target.integer_cell(static_cast<std::int64_t>(record.index));
        cells[3] = target.integer_cell(record.offset);
        cells[4] = target.text_cell(record.why.field, false);
        if (record.why.value) cells[5] = target.integer_cell(*record.why.value);
        cells[6] = target.text_cell(record.why.text, false);
    }
}
