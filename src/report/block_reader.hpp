// The report's blocks taken apart by their lines, so that other outputs show the report's own
// words: each caption with its value, each list line with the part of it that names its entry,
// and the codes behind the values of each line, all recorded as the line was written.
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

// A code behind a value: a coded value's stored code, or a stored value the line does not write,
// under the name JSON gives it ("race 8", "skill_points 400").
struct FieldCode {
    std::string_view name;
    std::int64_t value;
};

// What a record's description tells of its lines as they are written: the codes behind their
// values (when they are kept), and where the part of a list line that names its entry ends.
struct RecordBlock;
void take_apart(RecordBlock& block, std::size_t first, std::size_t end);

// Each note is of the line the writer marked last.
class RecordNotes {
public:
    void keep_codes(bool keep) { keep_codes_ = keep; }
    void add(const ReportWriter& out, std::string_view name, std::int64_t value) {
        if (keep_codes_) codes_.push_back({out.lines_marked() - 1, {name, value}});
    }
    void key_end(const ReportWriter& out, std::size_t back) {
        key_ends_.push_back({out.lines_marked() - 1, out.bytes_written() - back});
    }
    void clear() {
        codes_.clear();
        key_ends_.clear();
    }

private:
    friend class BlockReader;
    friend void take_apart(RecordBlock& block, std::size_t first, std::size_t end);
    struct LineCode {
        std::size_t line;  // the mark of its line
        FieldCode code;
    };
    struct KeyEnd {
        std::size_t line;
        std::size_t at;  // in the output, as a mark's value_at
    };
    bool keep_codes_ = false;
    std::vector<LineCode> codes_;
    std::vector<KeyEnd> key_ends_;
};

// A line of a block: a label with its value, a list heading, or a list line with its text.
struct BlockLine {
    LineMark::Kind kind;
    std::string_view caption;  // with its colon, as the report writes it; "" for a list line
    std::string_view value;    // what follows the caption's padding or the list indent
    std::size_t key_size = 0;  // of a list line: the bytes of value that name its entry, 0 for none

    // The part of a list line that names its entry ("Barracks  -  "), or "".
    std::string_view key() const { return value.substr(0, key_size); }
};

// The text of a record's block, where each of its lines starts, and its lines once taken apart,
// which point into the text. Kept from record to record so that its storage is reused.
struct RecordBlock {
    std::string_view text;  // in `gathered`, or in `spilled` when it did not fit there
    std::vector<LineMark> marks;
    std::vector<BlockLine> lines;
    RecordNotes notes;
    std::unique_ptr<std::array<char, ReportWriter::BUFFER_BYTES>> gathered;
    std::string spilled;
};

// Writes record index of the section's table into block's text as the report does, with line
// feeds as they are, and marks where each of its lines is and what its description tells of
// them; its lines are left empty. names: how the texts read from the saved game are written
// (nullptr: as they are).
void render_record(RecordBlock& block, ReportSection section, std::size_t index, const GameTables& tables,
                   ReportWriter::NameWriter names = nullptr);

// Takes a rendered block apart into its lines from line `first` to `end` (comparing two texts
// needs none, so a diff takes apart only blocks that differ, and only where they may differ).
void take_apart(RecordBlock& block, std::size_t first, std::size_t end);

// One field of a block: a label with its value ("Race:", "High Men"), or a list heading
// ("Enchantments:", ""); either may be followed by list lines ("Special Flags:" is a label with
// a line per flag). Values and lines are written as the reader's name writer writes the texts
// read from the saved game (as markup, for the map and the page).
struct BlockField {
    std::string_view caption;  // as the report writes it, its colon included
    std::string_view value;    // the rest of the caption's line, without its padding
    std::size_t line;          // the field's own line, among the block's lines
    std::size_t first_line;    // its list lines, among the reader's list lines
    std::size_t line_count;
};

// Reads one record's block after another, whole, grouped into fields, with the codes behind
// each line. The fields and lines of a block hold until the next one is read; the reader keeps
// its memory from block to block, so a whole section costs no more memory than its largest block.
class BlockReader {
public:
    // names: how the texts read from the saved game are written (nullptr: as they are).
    explicit BlockReader(ReportWriter::NameWriter names = nullptr) : names_(names) {}
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    // The block of record index of the section's table, whether or not it is in use.
    void read(ReportSection section, std::size_t index, const GameTables& tables);

    std::span<const BlockField> fields() const { return fields_; }
    std::span<const std::string_view> lines(const BlockField& field) const {
        return std::span(lines_).subspan(field.first_line, field.line_count);
    }
    // The codes behind the values of a field's own line, and of its list line k.
    std::span<const FieldCode> codes(const BlockField& field) const { return codes_on(field.line); }
    std::span<const FieldCode> line_codes(const BlockField& field, std::size_t k) const {
        return codes_on(field.line + 1 + k);
    }

private:
    std::span<const FieldCode> codes_on(std::size_t line) const {
        return std::span(line_codes_)
            .subspan(code_starts_[line], code_starts_[line + 1] - code_starts_[line]);
    }

    ReportWriter::NameWriter names_;
    RecordBlock block_;
    std::vector<BlockField> fields_;
    std::vector<std::string_view> lines_;   // each list line without its indent
    std::vector<FieldCode> line_codes_;     // the codes, line by line
    std::vector<std::size_t> code_starts_;  // where each line's codes start, and where the last end
};

// A list with a line for every entry of a game table (every spell, every building) rather than
// for what a record has: outputs fold it away or leave it out where a glance is wanted.
inline constexpr std::size_t LONGEST_SHORT_LIST = 12;
inline bool is_long_list(const BlockField& field) { return field.line_count > LONGEST_SHORT_LIST; }
