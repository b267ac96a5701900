// Taking a block apart by the places the report's writer marked in it: each value runs from where
// its mark says it begins to where the next line begins.
#include "map/report_fields.hpp"

#include <algorithm>

#include "map/markup_text.hpp"

namespace {
constexpr std::size_t RECORD_END_BYTES = 2;  // the empty line that ends every block
}  // namespace

BlockReader::BlockReader() : writer_(string_sink(text_), LineEnds::lf) {
    writer_.record_lines(&marks_);
    writer_.write_names_with(write_markup_text);
}

void BlockReader::read(ReportSection section, std::size_t index, const GameTables& tables) {
    handed_before_ += text_.size();
    text_.clear();
    marks_.clear();
    fields_.clear();
    lines_.clear();
    write_record(writer_, section, index, tables);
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
            fields_.push_back({marks_[m].caption, value, lines_.size(), 0});
        }
    }
}

std::size_t records_in_use(ReportSection section, const GameTables& tables) {
    std::size_t count = 0;
    for_each_record_in_use(section, tables, [&](std::size_t) { ++count; });
    return count;
}

std::string_view section_title(ReportSection section) {
    std::string_view header = section_header(section);
    header.remove_prefix(std::min(header.find_first_not_of('\n'), header.size()));
    return header.substr(0, header.find('\n'));
}
