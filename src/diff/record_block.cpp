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
    const std::size_t count = block.marks.size();
    block.lines.resize(count);
    const char* const text = block.text.data();
    const std::size_t size = block.text.size();
    const std::size_t last_line_end = size >= RECORD_END_BYTES ? size - RECORD_END_BYTES : 0;
    // The marks are in order and inside the text, so each line's value is a plain view.
    for (std::size_t line = 0; line < count; ++line) {
        const LineMark& mark = block.marks[line];
        const std::size_t end = line + 1 < count ? block.marks[line + 1].line_at : last_line_end;
        block.lines[line] = {mark.kind, mark.caption,
                             std::string_view(text + mark.value_at, end - mark.value_at)};
    }
}
