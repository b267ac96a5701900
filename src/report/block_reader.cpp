// Rendering a block where it is read from, and taking it apart by the places the report's writer
// marked in it: each value runs from where its mark says it begins to where the next line begins.
#include "report/block_reader.hpp"

#include <algorithm>

namespace {
// Every block ends with the record end, two line feeds, after its last line.
constexpr std::size_t RECORD_END_BYTES = 2;
}  // namespace

void render_record(RecordBlock& block, ReportSection section, std::size_t index, const GameTables& tables,
                   ReportWriter::NameWriter names) {
    block.marks.clear();
    block.lines.clear();
    block.notes.clear();
    block.spilled.clear();
    // Written where it is read from: a block is far smaller than the writer's buffer, which is
    // handed over only if one is not.
    if (!block.gathered) block.gathered.reset(new std::array<char, ReportWriter::BUFFER_BYTES>);
    ReportWriter out(*block.gathered, string_sink(block.spilled), LineEnds::lf);
    out.record_lines(&block.marks);
    out.write_names_with(names);
    write_record(out, section, index, tables, block.notes);
    if (out.bytes_handed_over() == 0) {
        block.text = out.gathered();
    } else {
        static_cast<void>(out.finish());  // a string takes every byte
        block.text = block.spilled;
    }
}

void take_apart(RecordBlock& block, std::size_t first, std::size_t end) {
    const std::size_t count = block.marks.size();
    block.lines.resize(end - first);
    const char* const text = block.text.data();
    const std::size_t size = block.text.size();
    const std::size_t last_line_end = size >= RECORD_END_BYTES ? size - RECORD_END_BYTES : 0;
    // The marks are in order and inside the text, so each line's value is a plain view.
    for (std::size_t line = first; line < end; ++line) {
        const LineMark& mark = block.marks[line];
        const std::size_t line_end = line + 1 < count ? block.marks[line + 1].line_at : last_line_end;
        block.lines[line - first] = {mark.kind, mark.caption,
                                     std::string_view(text + mark.value_at, line_end - mark.value_at)};
    }
    // The keys, in the order of their lines.
    const auto& keys = block.notes.key_ends_;
    auto key = std::lower_bound(keys.begin(), keys.end(), first,
                                [](const RecordNotes::KeyEnd& k, std::size_t line) { return k.line < line; });
    for (; key != keys.end() && key->line < end; ++key)
        block.lines[key->line - first].key_size = key->at - block.marks[key->line].value_at;
}

void BlockReader::read(ReportSection section, std::size_t index, const GameTables& tables) {
    block_.notes.keep_codes(true);
    render_record(block_, section, index, tables, names_);
    take_apart(block_, 0, block_.marks.size());
    fields_.clear();
    lines_.clear();
    for (std::size_t m = 0; m < block_.lines.size(); ++m) {
        const BlockLine& line = block_.lines[m];
        // Every block begins with a label; a list line before one would have no field to join.
        if (line.kind == LineMark::Kind::list_line && !fields_.empty()) {
            lines_.push_back(line.value);
            ++fields_.back().line_count;
        } else {
            fields_.push_back({line.caption, line.value, m, lines_.size(), 0});
        }
    }

    // The codes are told line by line, in the order of the lines.
    line_codes_.clear();
    code_starts_.assign(block_.marks.size() + 1, 0);
    std::size_t line = 0;
    for (const RecordNotes::LineCode& code : block_.notes.codes_) {
        while (line < code.line) code_starts_[++line] = line_codes_.size();
        line_codes_.push_back(code.code);
    }
    while (line < block_.marks.size()) code_starts_[++line] = line_codes_.size();
}
