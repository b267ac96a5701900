// A record's view, recorded by a printer of its own as the description walks it: each value is
// written as the report writes it, and each row of the view is noted where the description says
// it begins.
#include "report/record_view.hpp"

#include <algorithm>
#include <cstring>

#include "report/record_descriptions.hpp"
#include "report/record_printer.hpp"
#include "report/report.hpp"

namespace {
using Row = RecordView::Row;

// Records a row each time the description begins a field or a list line, and sends the values
// themselves to the writer. A row notes only where it begins; its end is worked out later from the
// start of whatever follows. The printer holds references, so the writer and both vectors must
// outlive it.
class ViewPrinter {
public:
    ViewPrinter(ReportWriter& out, std::vector<Row>& rows, std::vector<FieldCode>& codes, bool keep_codes)
        : out_(out), rows_(rows), codes_(codes), keep_codes_(keep_codes) {}

    NullPrinter& json_only() { return none_; }
    ViewPrinter& report_only() { return *this; }

    void label(std::string_view caption) { open(false, ViewField::Kind::label, caption); }
    void list_heading(std::string_view caption) { open(false, ViewField::Kind::list_heading, caption); }
    template <typename Body>
    void line(bool shown, Body body) {
        if (!shown) return;
        open(true, ViewField::Kind::label, {});
        body(*this);
    }
    template <typename Name, typename Shown, typename Body>
    void entries(const Name& name, std::size_t count, Shown shown, Body body) {
        for (std::size_t k = 0; k < count; ++k) {
            if (!shown(k)) continue;
            open(true, ViewField::Kind::label, std::string_view(name));
            body(*this, k);
        }
    }
    void connector(std::string_view text) { out_.text(text); }
    // The key is measured from the row's first byte to the bytes written so far, less back. A row
    // begun at byte 100 with 113 bytes now written gets key_size 13, or 11 with back 2. A row must
    // already be open, and back may not exceed what that row has written, or the unsigned
    // subtraction wraps.
    void key_end(std::size_t back = 0) {
        Row& row = rows_.back();
        row.key_size = out_.bytes_written() - back - row.at;
    }
    template <typename Name>
    void number(const Name& name, std::int64_t value) {
        named(name);
        out_.number(static_cast<std::int16_t>(value));  // as the report writes every number
    }
    template <typename Name>
    void coded(const Name& name, std::int64_t code, std::string_view word) {
        named(name);
        out_.text(word);
        add(name, code);
    }
    template <typename Name>
    void coded_saved(const Name& name, std::int64_t code, std::string_view saved) {
        named(name);
        out_.name(saved);
        add(name, code);
    }
    template <typename Name>
    void saved_text(const Name& name, std::string_view text) {
        named(name);
        out_.name(text);
    }
    template <typename Name>
    void word(const Name& name, std::string_view text) {
        named(name);
        out_.text(text);
    }
    void item(const ItemReference& reference) {
        named("index");
        out_.name(reference.word());
        // A reference without an index still gives the row its name and its text, but leaves no
        // code behind it.
        if (reference.index) add("index", *reference.index);
    }
    template <typename Name>
    void unknown(const Name& name) {
        named(name);
        out_.text(UNKNOWN_CODE_TEXT);
    }
    // Writes no text, so the value can be found only among the codes, and two records may share
    // their text yet differ here.
    template <typename Name>
    void stored(const Name& name, std::int64_t value) {
        named(name);
        add(name, value);
    }

private:
    // Must run before the row's first value is written, because the byte and code counts taken
    // here mark where its values and codes begin.
    void open(bool list_line, ViewField::Kind kind, std::string_view caption) {
        rows_.push_back({list_line, kind, caption, {}, out_.bytes_written(), 0, codes_.size()});
    }
    template <typename Name>
    void named(const Name& name) {
        // The first value of a row names it, and later ones find the name already set and leave it
        // alone.
        if (!rows_.empty() && rows_.back().name.empty()) rows_.back().name = std::string_view(name);
    }
    template <typename Name>
    void add(const Name& name, std::int64_t value) {
        // Only a view of the name is stored, so its characters must outlive the codes. With
        // keep_codes_ off, codes_ stays empty, every first_code is 0 and every span of codes comes
        // out empty.
        if (keep_codes_) codes_.push_back({std::string_view(name), value});
    }

    ReportWriter& out_;
    std::vector<Row>& rows_;
    std::vector<FieldCode>& codes_;
    bool keep_codes_;
    [[no_unique_address]] NullPrinter none_;
};

}  // namespace

// Growing at least doubles the block. With room 100, handed 90 and count 40, only 10 bytes are
// free, so the new size is max(200, 130) = 200. The move leaves every pointer into the old block
// dangling, and only the bytes counted in handed are carried over.
void RecordView::TextBlock::make_room(std::size_t count) {
    if (room - handed >= count) return;
    const std::size_t larger = std::max(2 * room, handed + count);
    std::unique_ptr<char[]> moved(new char[larger]);
    // Before the first allocation bytes is null, and memcpy must not be given a null pointer even
    // for a length of 0.
    if (handed > 0) std::memcpy(moved.get(), bytes.get(), handed);
    bytes = std::move(moved);
    room = larger;
}

char* RecordView::TextBlock::take(void* context, std::string_view gathered) {
    auto& block = *static_cast<TextBlock*>(context);
    // The gathered bytes already lie at the end of those handed over, so counting them is enough
    // to keep them. This has to come before make_room, which copies only what is counted if the
    // block moves.
    block.handed += gathered.size();
    // With wanted 10000 and handed 4000, 6000 bytes are still to come. Once the estimate is passed
    // the answer is 0 rather than a wrapped difference, and BUFFER_BYTES alone sets the room asked
    // for.
    const std::size_t to_come = block.wanted > block.handed ? block.wanted - block.handed : 0;
    block.make_room(std::max(ReportWriter::BUFFER_BYTES, to_come));
    return block.bytes.get() + block.handed;
}

namespace {
// Bytes from elsewhere would not lie in the block: a view's printer passes none on.
bool refuse_bytes(void*, std::string_view) { return false; }
}  // namespace

// The vectors and the block are emptied but keep their memory, so a view read again seldom
// allocates. Whatever an earlier read gave out is invalid from here on.
template <typename Each>
void RecordView::describe(GameTable table, const GameTables& tables, std::size_t count, Each each) {
    rows_.clear();
    codes_.clear();
    records_.clear();
    block_.handed = 0;
    block_.wanted = 0;
    block_.make_room(ReportWriter::BUFFER_BYTES);
    {
        ReportWriter out(
            std::span<char, ReportWriter::BUFFER_BYTES>(block_.bytes.get(), ReportWriter::BUFFER_BYTES),
            {refuse_bytes, &block_, TextBlock::take}, LineEnds::lf);
        out.write_names_with(names_);
        ViewPrinter printer(out, rows_, codes_, keep_codes_);
        each([&](std::size_t index) {
            // Noted before the record is described, so the sizes at this moment are the places of
            // its first row, byte and code.
            records_.push_back({index, rows_.size(), out.bytes_written(), codes_.size()});
            describe_record(printer, table, index, tables);
            // Room for the rest at twice the first one's size, so that the rows, the codes and
            // the text of a whole table grow once or twice rather than at every doubling.
            if (records_.size() == 1 && count > 1) {
                // With 50 records and a first one of 20 rows, this reserves 2 * 50 * 20 = 2000
                // rows. It is only an estimate: larger records still make the vectors grow.
                rows_.reserve(2 * count * rows_.size());
                codes_.reserve(2 * count * codes_.size());
                block_.wanted = 2 * count * out.bytes_written();
            }
        });
        // What is gathered lies right after what was handed over: the block holds every byte.
        text_ = std::string_view(block_.bytes.get(), out.bytes_written());
    }
    // Makes the next call of fields() group the new rows instead of returning the previous read's
    // fields.
    taken_apart_ = false;
}

void RecordView::read(GameTable table, std::size_t index, const GameTables& tables) {
    describe(table, tables, 1, [&](auto read_one) { read_one(index); });
}

void RecordView::read_in_use(GameTable table, const GameTables& tables, std::vector<Row>& rows) {
    rows_.swap(rows);
    describe(table, tables, records_in_use(table, tables),
             [&](auto read_one) { for_each_record_in_use(table, tables, read_one); });
    // Has to happen while rows_ is still filled. The finished fields refer to text_, codes_ and
    // lines_, not to the rows, so the rows can then be cleared and their memory returned to the
    // caller.
    take_apart_rows();
    rows_.clear();
    rows_.swap(rows);
}

void RecordView::read_in_use(GameTable table, const GameTables& tables) {
    std::vector<Row> rows;
    read_in_use(table, tables, rows);
}

void RecordView::take_apart_rows() const {
    taken_apart_ = true;
    fields_.clear();
    lines_.clear();
    first_fields_.clear();
    // Room for every row, so that no vector moves: a field's lines are a span into lines_ from
    // the start, grown as its lines come.
    fields_.reserve(rows_.size());
    // A row adds at most one line and at most one field, even where a list line opens a field for
    // itself, so neither vector outgrows this room.
    lines_.reserve(rows_.size());
    first_fields_.reserve(records_.size());
    const auto no_lines_yet = [this] { return std::span<const ViewLine>(lines_.data() + lines_.size(), 0); };
    // Each row's values run to where the next row's begin, the last row's of a record to where
    // the next record's begin; its codes likewise.
    const char* const text = text_.data();
    const FieldCode* const codes = codes_.data();
    for (std::size_t record = 0; record < records_.size(); ++record) {
        const bool last_record = record + 1 == records_.size();
        const std::size_t rows_end = last_record ? rows_.size() : records_[record + 1].row;
        const std::size_t text_end = last_record ? text_.size() : records_[record + 1].at;
        const std::size_t record_codes_end = last_record ? codes_.size() : records_[record + 1].code;
        first_fields_.push_back(fields_.size());
        for (std::size_t r = records_[record].row; r < rows_end; ++r) {
            const Row& row = rows_[r];
            const bool last = r + 1 == rows_end;
            // For a record whose text runs from byte 0 to 40 with rows at 0 and 25, the first
            // value is bytes 0 to 25 and the second 25 to 40. Captions are not among these bytes.
            const std::size_t value_end = last ? text_end : rows_[r + 1].at;
            const std::size_t codes_end = last ? record_codes_end : rows_[r + 1].first_code;
            const std::string_view value(text + row.at, value_end - row.at);
            const std::span<const FieldCode> row_codes(codes + row.first_code, codes_end - row.first_code);
            if (row.list_line) {
                // A list line before any field would have none to join: it opens one without a
                // caption.
                if (fields_.size() == first_fields_.back())
                    fields_.push_back({ViewField::Kind::list_heading, {}, {}, {}, {}, no_lines_yet()});
                lines_.push_back({row.caption, value, row.key_size, row_codes});
                std::span<const ViewLine>& field_lines = fields_.back().lines;
                // Lines are appended in row order, so the new one lies directly after the field's
                // earlier lines and lengthening the span by one takes it in.
                field_lines = {field_lines.data(), field_lines.size() + 1};
            } else {
                fields_.push_back({row.kind, row.caption, row.name, value, row_codes, no_lines_yet()});
            }
        }
    }
}

std::span<const ViewField> RecordView::record_fields(std::size_t record) const {
    // Asked for first because it may be what fills first_fields_, which the next lines read. The
    // record must be less than records().
    const std::span<const ViewField> all = fields();
    const std::size_t end = record + 1 < first_fields_.size() ? first_fields_[record + 1] : all.size();
    return all.subspan(first_fields_[record], end - first_fields_[record]);
}

std::string_view RecordView::record_text(std::size_t record) const {
    const std::size_t end = record + 1 < records_.size() ? records_[record + 1].at : text_.size();
    return text_.substr(records_[record].at, end - records_[record].at);
}

// The binary search relies on the records being held in ascending index order. With indexes 2, 5
// and 9 held, 5 gives place 1, while 6 stops at the 9, does not match and gives 3, the number
// held.
std::size_t RecordView::record_of(std::size_t index) const {
    const auto held =
        std::lower_bound(records_.begin(), records_.end(), index,
                         [](const RecordStart& record, std::size_t i) { return record.index < i; });
    return held != records_.end() && held->index == index ? static_cast<std::size_t>(held - records_.begin())
                                                          : records_.size();
}

std::span<const ViewField> RecordView::fields_of(std::size_t index) const {
    const std::size_t record = record_of(index);
    return record < records_.size() ? record_fields(record) : std::span<const ViewField>();
}

namespace {
// A table that is not among the report's sections gives the number of sections, one past the last
// valid place.
std::size_t section_place(GameTable section) {
    return static_cast<std::size_t>(std::find(REPORT_SECTIONS.begin(), REPORT_SECTIONS.end(), section) -
                                    REPORT_SECTIONS.begin());
}
}  // namespace

// Each section asked for must be one of REPORT_SECTIONS, since its place indexes views_ unchecked,
// and there may be no more of them than REPORT_SECTION_COUNT, the size of order.
SectionViews::SectionViews(const GameTables& tables, ReportWriter::NameWriter names,
                           std::span<const GameTable> sections, bool keep_codes) {
    // One room for the rows serves every section in turn, the one with most records first so
    // that the others fit in what it took.
    std::array<GameTable, REPORT_SECTION_COUNT> order{};
    const auto asked = std::copy(sections.begin(), sections.end(), order.begin());
    std::stable_sort(order.begin(), asked, [&](GameTable a, GameTable b) {
        return records_in_use(a, tables) > records_in_use(b, tables);
    });
    std::vector<RecordView::Row> rows;
    for (auto section = order.begin(); section != asked; ++section) {
        std::unique_ptr<RecordView>& view = views_[section_place(*section)];
        view = std::make_unique<RecordView>(names);
        view->keep_codes(keep_codes);
        view->read_in_use(*section, tables, rows);
    }
}

const RecordView& SectionViews::operator[](GameTable section) const {
    const std::size_t place = section_place(section);
    // The bounds test comes first, so a table outside the report also ends at the empty view and
    // callers never meet a null pointer.
    return place < views_.size() && views_[place] ? *views_[place] : none_;
}

// When several records are held, the match is the earliest record's. The pointer leads into the
// view's own fields and lasts until the next read.
const ViewField* RecordView::field(std::string_view caption) const {
    for (const ViewField& f : fields())
        if (f.caption == caption) return &f;
    return nullptr;
}

bool same_view(const RecordView& a, const RecordView& b) {
    if (a.text_ != b.text_ || a.rows_.size() != b.rows_.size()) return false;
    for (std::size_t r = 0; r < a.rows_.size(); ++r) {
        const Row& x = a.rows_[r];
        const Row& y = b.rows_[r];
        // Equal text alone is not enough: values "12" and "3" join to the same text as "1" and
        // "23", and only the rows' starting places tell them apart.
        if (x.at != y.at || x.key_size != y.key_size || x.list_line != y.list_line || x.kind != y.kind ||
            x.caption != y.caption)
            return false;
    }
    // Catches differences the text hides: skill points of 400 and 401 both give a whole square
    // root of 20, but their stored codes differ.
    return std::equal(
        a.codes_.begin(), a.codes_.end(), b.codes_.begin(), b.codes_.end(),
        [](const FieldCode& x, const FieldCode& y) { return x.name == y.name && x.value == y.value; });
}
