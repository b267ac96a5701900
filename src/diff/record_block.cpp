// One record's block as the report writes it, taken apart by the marks its writer records.
#include "diff/record_block.hpp"

namespace {
// Every block ends with the record end, two line feeds, after its last line.
constexpr std::size_t RECORD_END_BYTES = 2;

}  // namespace

void render_record(RecordBlock& block, ReportSection section, std::size_t index, const GameTables& tables) {
    block.text.clear();
    block.marks.clear();
    block.lines.clear();
    ReportWriter out(string_sink(block.text), LineEnds::lf);
    out.record_lines(&block.marks);
    write_record(out, section, index, tables);
    static_cast<void>(out.finish());  // a string takes every byte
}

void take_apart(RecordBlock& block) {
    block.lines.clear();
    const std::string_view text = block.text;
    const std::size_t last_line_end = text.size() >= RECORD_END_BYTES ? text.size() - RECORD_END_BYTES : 0;
    for (std::size_t line = 0; line < block.marks.size(); ++line) {
        const LineMark& mark = block.marks[line];
        const std::size_t end = line + 1 < block.marks.size() ? block.marks[line + 1].line_at : last_line_end;
        block.lines.push_back({mark.kind, mark.caption, text.substr(mark.value_at, end - mark.value_at)});
    }
}
