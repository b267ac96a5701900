// Taking the report's blocks apart by the places its writer marked.
#include "map/report_fields.hpp"

#include <algorithm>

#include "report/report_writer.hpp"

namespace {
// Where the line of a mark begins: at the last line feed before its value, since neither a
// caption nor its padding holds one (a value may: a name can hold a line feed byte).
std::size_t line_start(const std::string& text, const LineMark& mark) {
    return text.rfind('\n', mark.value_at - 1);
}

constexpr std::size_t RECORD_END_BYTES = 2;  // the empty line that ends every block
}  // namespace

std::string_view section_title(ReportSection section) {
    std::string_view header = section_header(section);
    header.remove_prefix(std::min(header.find_first_not_of('\n'), header.size()));
    return header.substr(0, header.find('\n'));
}

void render_section_blocks(SectionBlocks& blocks, ReportSection section, const GameTables& tables) {
    blocks.section = section;
    blocks.text.clear();
    blocks.records.clear();
    blocks.fields.clear();
    blocks.lines.clear();

    // The marks of every block, and where each block's marks begin and its text ends.
    std::vector<LineMark> marks;
    std::vector<std::size_t> first_marks;
    std::vector<std::size_t> block_ends;
    {
        ReportWriter out(string_sink(blocks.text), LineEnds::lf);
        out.record_lines(&marks);
        for (std::size_t index = 0; index < section_record_count(section); ++index) {
            if (!section_writes_record(section, index, tables)) continue;
            first_marks.push_back(marks.size());
            write_record(out, section, index, tables);
            out.finish();  // a string takes every byte
            block_ends.push_back(blocks.text.size());
            blocks.records.push_back({index, 0, 0});
        }
    }

    const std::string& text = blocks.text;
    for (std::size_t r = 0; r < blocks.records.size(); ++r) {
        RecordBlock& record = blocks.records[r];
        record.first_field = blocks.fields.size();
        const std::size_t end_mark = r + 1 < first_marks.size() ? first_marks[r + 1] : marks.size();
        for (std::size_t m = first_marks[r]; m < end_mark; ++m) {
            const LineMark& mark = marks[m];
            const std::size_t value_end =
                m + 1 < end_mark ? line_start(text, marks[m + 1]) : block_ends[r] - RECORD_END_BYTES;
            const std::string_view value(text.data() + mark.value_at, value_end - mark.value_at);
            // Every block begins with a label; a list line before one would have no field to join.
            if (mark.kind == LineMark::Kind::list_line && blocks.fields.size() > record.first_field) {
                blocks.lines.push_back(value);
                ++blocks.fields.back().line_count;
            } else {
                blocks.fields.push_back({mark.caption, value, blocks.lines.size(), 0});
            }
        }
        record.field_count = blocks.fields.size() - record.first_field;
    }
}
