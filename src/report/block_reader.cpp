// Taking a block apart by the places the report's writer marked in it: each value runs from where
// its mark says it begins to where the next line begins.
#include "report/block_reader.hpp"

#include <algorithm>

namespace {
constexpr std::size_t RECORD_END_BYTES = 2;  // the empty line that ends every block
}  // namespace

BlockReader::BlockReader(ReportWriter::NameWriter names) : writer_(string_sink(text_), LineEnds::lf) {
    writer_.record_lines(&marks_);
    writer_.write_names_with(names);
}

void BlockReader::read(ReportSection section, std::size_t index, const GameTables& tables) {
    handed_before_ += text_.size();
    text_.clear();
    marks_.clear();
    codes_.codes_.clear();
    fields_.clear();
    lines_.clear();
    write_record(writer_, section, index, tables, codes_);
    writer_.finish();  // a string takes every byte

    const std::string_view text = text_;
    const std::size_t block_end = text.size() - std::min(text.size(), RECORD_END_BYTES);
    for (std::size_t m = 0; m < marks_.size(); ++m) {
        const std::size_t from = marks_[m].value_at - handed_before_;
        // A value ends where the next line's line end begins, or before the block's record end.
        const std::size_t end = m + 1 < marks_.size() ? marks_[m + 1].line_at - handed_before_ : block_end;
        const std::string_view value = text.substr(from, end - from);
        // Every block begins with a label; a list line before one would have no field to join.
        if (marks_[m].kind == LineMark::Kind::list_line && !fields_.empty()) {
            lines_.push_back(value);
            ++fields_.back().line_count;
        } else {
            fields_.push_back({marks_[m].caption, value, m, lines_.size(), 0});
        }
    }

    // The codes are handed over line by line, in the order of the lines.
    line_codes_.clear();
    code_starts_.assign(marks_.size() + 1, 0);
    std::size_t line = 0;
    for (const RecordCodes::LineCode& code : codes_.codes_) {
        while (line < code.line) code_starts_[++line] = line_codes_.size();
        line_codes_.push_back(code.code);
    }
    while (line < marks_.size()) code_starts_[++line] = line_codes_.size();
}
