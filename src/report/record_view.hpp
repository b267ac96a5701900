// A record as data, walked once through its description: each field with its caption, the name
// JSON gives its first value, its value as the report writes it and the codes behind it, and its
// list lines, each with the part that names its entry. Outputs that show the report's own words
// (diff, the map's titles, the page's cells) read them here, never from the report's text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.hpp"
#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

// A code behind a value: a coded value's stored code, or a stored value the report does not
// write, under the name JSON gives it ("race 8", "skill_points 400").
struct FieldCode {
    std::string_view name;
    std::int64_t value;
};

// A list line of a field: an entry of one of the record's arrays, or a line of its own
// (NightShade).
struct ViewLine {
    std::string_view list;   // the JSON name of its array ("buildings"), "" for a line of its own
    std::string_view value;  // the line as the report writes it after its indent, its key included
    std::size_t key_size;    // the bytes of value that name its entry ("Barracks  -  "), 0 for none
    std::span<const FieldCode> codes;

    std::string_view key() const { return value.substr(0, key_size); }
};

// A label with its value ("Race:", "High Men"), or a list heading ("Enchantments:", ""); either
// may have list lines ("Special Flags:" is a label with a line per flag).
struct ViewField {
    enum class Kind { label, list_heading };
    Kind kind;
    std::string_view caption;  // as the report writes it, its colon included
    std::string_view name;     // the JSON name of the first value on its own line, "" for none
    std::string_view value;    // the rest of the caption's line as the report writes it
    std::span<const FieldCode> codes;
    std::span<const ViewLine> lines;
};

// Holds the view of one record at a time, and keeps its memory from record to record, so that a
// whole table costs no more memory than its largest record; or the views of every record in use
// of a table, each read once, for an output that shows a record in more than one place.
class RecordView {
public:
    // names: how the texts read from the saved game are written (nullptr: as they are; the map
    // and the page give markup).
    explicit RecordView(ReportWriter::NameWriter names = nullptr) : names_(names) {}
    RecordView(const RecordView&) = delete;
    RecordView& operator=(const RecordView&) = delete;

    // Whether the codes behind the values are kept (they are unless told otherwise).
    void keep_codes(bool keep) { keep_codes_ = keep; }

    // The view of record index of `table`, whether or not it is in use. What it gives holds
    // until the next read.
    void read(GameTable table, std::size_t index, const GameTables& tables);
    // The views of every record of `table` that is in use, one after another in table order,
    // their fields taken apart at once. What it gives holds until the next read. `rows` is room
    // for the rows while they are read, handed back empty for another view: a view of a whole
    // table keeps its fields, not its rows (same_view compares views of one record).
    struct Row;
    void read_in_use(GameTable table, const GameTables& tables, std::vector<Row>& rows);
    void read_in_use(GameTable table, const GameTables& tables);

    // The fields of every record held, one record's after another's.
    std::span<const ViewField> fields() const {
        if (!taken_apart_) take_apart_rows();
        return fields_;
    }
    // The records held, and the fields of each.
    std::size_t records() const { return records_.size(); }
    std::size_t record_index(std::size_t record) const { return records_[record].index; }
    std::span<const ViewField> record_fields(std::size_t record) const;
    // Every value of a record held back to back, as text() is of all of them.
    std::string_view record_text(std::size_t record) const;
    // The place among the records held of the record of that index, records() when it is not held.
    std::size_t record_of(std::size_t index) const;
    // The fields of the record of that index among those held, none when it is not held.
    std::span<const ViewField> fields_of(std::size_t index) const;
    // The field of that caption, or nullptr.
    const ViewField* field(std::string_view caption) const;
    // Every value of the record back to back, as the report writes them; two views of the same
    // kind with the same text and the same places of fields and lines are the same view.
    std::string_view text() const { return text_; }
    // Whether two views are alike in every part.
    friend bool same_view(const RecordView& a, const RecordView& b);

    // While read() walks the description: what its printer records.
    struct Row {
        bool list_line;
        ViewField::Kind kind;
        std::string_view caption;  // a field's; for a list line its array's name
        std::string_view name;
        std::size_t at;  // where its values begin among the bytes written
        std::size_t key_size;
        std::size_t first_code;
    };

private:
    // Where a record held begins: its index, its first row, its first byte, its first code.
    struct RecordStart {
        std::size_t index, row, at, code;
    };
    // Describes the `count` records `each` names, each(read_one) calling read_one(index) for each.
    template <typename Each>
    void describe(GameTable table, const GameTables& tables, std::size_t count, Each each);
    // Groups the rows into fields and lines, once a record's fields are asked for: a diff, which
    // compares most records by their rows alone, seldom needs them.
    void take_apart_rows() const;

    ReportWriter::NameWriter names_;
    bool keep_codes_ = true;
    mutable bool taken_apart_ = false;
    std::string_view text_;
    std::vector<Row> rows_;
    std::vector<FieldCode> codes_;
    std::vector<RecordStart> records_;
    mutable std::vector<std::size_t> first_fields_;  // of each record, among fields_
    mutable std::vector<ViewField> fields_;
    mutable std::vector<ViewLine> lines_;
    // The bytes of the records held, in one block that the writer gathers in: whenever it would
    // hand its bytes over, it is given the room right after them instead.
    struct TextBlock {
        std::unique_ptr<char[]> bytes;
        std::size_t room = 0;    // bytes in the block
        std::size_t handed = 0;  // of them, those the writer handed over
        std::size_t wanted = 0;  // room the records to come are expected to take
        // At least `count` bytes free after those handed over, the block moved if need be.
        void make_room(std::size_t count);
        // The writer's take_buffer: the buffer it filled stays where it lies, and it goes on
        // in the room after it.
        static char* take(void* context, std::string_view gathered);
    };
    TextBlock block_;
};

// The views of every record in use of some of the report's sections, each section read once
// (RecordView::read_in_use), with the codes behind their values unless told otherwise.
class SectionViews {
public:
    SectionViews(const GameTables& tables, ReportWriter::NameWriter names,
                 std::span<const GameTable> sections = REPORT_SECTIONS, bool keep_codes = true);
    // The view of a section read; one that holds no record for any other.
    const RecordView& operator[](GameTable section) const;

private:
    std::array<std::unique_ptr<RecordView>, REPORT_SECTION_COUNT> views_;  // in REPORT_SECTIONS' order
    RecordView none_;
};

// A list with a line for every entry of a game table (every spell, every building) rather than
// for what a record has: outputs fold it away or leave it out where a glance is wanted.
inline constexpr std::size_t LONGEST_SHORT_LIST = 12;
inline bool is_long_list(const ViewField& field) { return field.lines.size() > LONGEST_SHORT_LIST; }
