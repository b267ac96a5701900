// One record's block as the report writes it, taken apart by the marks its writer records.
#include "diff/record_block.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
// Every block ends with the record end, two line feeds, after its last line.
constexpr std::size_t RECORD_END_BYTES = 2;

// Bytes compared at a time while two texts agree: a fixed size, so that the comparison is a few
// wide loads rather than a call.
constexpr std::size_t STRIDE = 32;

// How many bytes two texts share from their start.
std::size_t common_prefix(std::string_view a, std::string_view b) {
    const std::size_t size = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at + STRIDE <= size && std::memcmp(a.data() + at, b.data() + at, STRIDE) == 0) at += STRIDE;
    while (at < size && a[at] == b[at]) ++at;
    return at;
}

// How many bytes two texts share at their end.
std::size_t common_suffix(std::string_view a, std::string_view b) {
    const std::size_t size = std::min(a.size(), b.size());
    const char* const a_end = a.data() + a.size();
    const char* const b_end = b.data() + b.size();
    std::size_t count = 0;
    while (count + STRIDE <= size && std::memcmp(a_end - count - STRIDE, b_end - count - STRIDE, STRIDE) == 0)
        count += STRIDE;
    while (count < size && *(a_end - count - 1) == *(b_end - count - 1)) ++count;
    return count;
}

bool is_field_start(const LineMark& mark) { return mark.kind != LineMark::Kind::list_line; }

// Two marks alike, each counted from `a_from` and `b_from` of its text. Captions are alike when
// they are one text of the program's: two captions of the same bytes elsewhere only stop the
// trimming early, which is never wrong.
bool same_mark(const LineMark& a, std::size_t a_from, const LineMark& b, std::size_t b_from) {
    return a.kind == b.kind && a.line_at - a_from == b.line_at - b_from &&
           a.value_at - a_from == b.value_at - b_from && a.caption.data() == b.caption.data() &&
           a.caption.size() == b.caption.size();
}

// Whether a field among lines `from` to `to` of `marks` has the caption of a field among lines
// `others_from` to `others_to` of `others`.
bool shares_caption(const std::vector<LineMark>& marks, std::size_t from, std::size_t to,
                    const std::vector<LineMark>& others, std::size_t others_from, std::size_t others_to) {
    for (std::size_t line = from; line < to; ++line) {
        if (!is_field_start(marks[line])) continue;
        for (std::size_t other = others_from; other < others_to; ++other)
            if (is_field_start(others[other]) && others[other].caption == marks[line].caption) return true;
    }
    return false;
}
}  // namespace

DifferingLines differing_lines(const RecordBlock& old_block, const RecordBlock& new_block) {
    const std::vector<LineMark>& olds = old_block.marks;
    const std::vector<LineMark>& news = new_block.marks;
    const std::size_t shorter = std::min(olds.size(), news.size());

    // The fields before the first that differs: a field whose first line is marked alike in
    // both, and whose line end lies within the bytes both start with, ends every line before it
    // there.
    const std::size_t common_start = common_prefix(old_block.text, new_block.text);
    std::size_t first = 0;
    for (std::size_t line = 0; line < shorter; ++line) {
        const LineMark& mark = olds[line];
        if (mark.line_at > common_start || !same_mark(mark, 0, news[line], 0)) break;
        if (is_field_start(mark)) first = line;
    }

    // The fields after the last that differs, the same way from the end: whole fields, marked
    // alike counted from each text's end, within the bytes both end with, none before `first`.
    const std::size_t common_end = common_suffix(old_block.text, new_block.text);
    const std::size_t old_size = old_block.text.size(), new_size = new_block.text.size();
    DifferingLines lines{first, olds.size(), news.size()};
    for (std::size_t from_end = 1; from_end <= shorter - first; ++from_end) {
        const LineMark& mark = olds[olds.size() - from_end];
        if (old_size - mark.line_at > common_end ||
            !same_mark(mark, old_size, news[news.size() - from_end], new_size))
            break;
        if (is_field_start(mark)) {
            lines.old_end = olds.size() - from_end;
            lines.new_end = news.size() - from_end;
        }
    }
    // Fields are matched by their captions, looking ahead: leaving out the fields after those
    // compared changes no match unless a caption left out is among those compared.
    if (shares_caption(olds, lines.old_end, olds.size(), olds, first, lines.old_end) ||
        shares_caption(olds, lines.old_end, olds.size(), news, first, lines.new_end)) {
        lines.old_end = olds.size();
        lines.new_end = news.size();
    }
    return lines;
}

void render_record(RecordBlock& block, ReportSection section, std::size_t index, const GameTables& tables) {
    block.text.clear();
    block.marks.clear();
    block.lines.clear();
    ReportWriter out(string_sink(block.text), LineEnds::lf);
    out.record_lines(&block.marks);
    write_record(out, section, index, tables);
    static_cast<void>(out.finish());  // a string takes every byte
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
}
