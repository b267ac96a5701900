// The report's blocks taken apart by their lines, so that other outputs show the report's own
// words: each caption with its value, each list with its lines, and the codes behind the values
// of each line, recorded as the line was written.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The codes a record's block hands over as it is written, each with the line it is written on.
class RecordCodes {
public:
    explicit RecordCodes(const std::vector<LineMark>& marks) : marks_(marks) {}
    void add(std::string_view name, std::int64_t value) {
        codes_.push_back({marks_.size() - 1, {name, value}});
    }

private:
    friend class BlockReader;
    struct LineCode {
        std::size_t line;  // the mark of its line
        FieldCode code;
    };
    const std::vector<LineMark>& marks_;
    std::vector<LineCode> codes_;
};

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

// Reads one record's block after another: renders it as the report writes it and takes it
// apart. The fields and lines of a block hold until the next one is read; the reader keeps its
// memory from block to block, so a whole section costs no more memory than its largest block.
class BlockReader {
public:
    // names: how the texts read from the saved game are written (nullptr: as they are).
    explicit BlockReader(ReportWriter::NameWriter names = nullptr);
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

    std::string text_;  // the block, with line feeds
    std::vector<LineMark> marks_;
    RecordCodes codes_{marks_};
    std::vector<BlockField> fields_;
    std::vector<std::string_view> lines_;   // each list line without its indent
    std::vector<FieldCode> line_codes_;     // the codes, line by line
    std::vector<std::size_t> code_starts_;  // where each line's codes start, and where the last end
    std::size_t handed_before_ = 0;         // what the writer handed over before this block
    ReportWriter writer_;
};

// A list with a line for every entry of a game table (every spell, every building) rather than
// for what a record has: outputs fold it away or leave it out where a glance is wanted.
inline constexpr std::size_t LONGEST_SHORT_LIST = 12;
inline bool is_long_list(const BlockField& field) { return field.line_count > LONGEST_SHORT_LIST; }
