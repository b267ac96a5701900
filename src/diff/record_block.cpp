// The lines two records' blocks may differ in: the fields alike at either end left out.
#include "diff/record_block.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
// While two texts agree they are compared a fixed number of bytes at a time, a few wide loads
// rather than a call: 32 while whole runs agree, then 8, then single bytes to the first that
// differs.
constexpr std::size_t WIDE = 32, NARROW = 8;

// How many bytes two texts share from their start.
std::size_t common_prefix(std::string_view a, std::string_view b) {
    const std::size_t size = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at + WIDE <= size && std::memcmp(a.data() + at, b.data() + at, WIDE) == 0) at += WIDE;
    while (at + NARROW <= size && std::memcmp(a.data() + at, b.data() + at, NARROW) == 0) at += NARROW;
    while (at < size && a[at] == b[at]) ++at;
    return at;
}

// How many bytes two texts share at their end.
std::size_t common_suffix(std::string_view a, std::string_view b) {
    const std::size_t size = std::min(a.size(), b.size());
    const char* const a_end = a.data() + a.size();
    const char* const b_end = b.data() + b.size();
    std::size_t count = 0;
    while (count + WIDE <= size && std::memcmp(a_end - count - WIDE, b_end - count - WIDE, WIDE) == 0)
        count += WIDE;
    while (count + NARROW <= size && std::memcmp(a_end - count - NARROW, b_end - count - NARROW, NARROW) == 0)
        count += NARROW;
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

// Whether lines `from` to `to` of two blocks are marked alike, their marks counted from
// `old_from` and `new_from` of their texts. Marks at the same places compare as bytes.
bool same_marks(const RecordBlock& old_block, std::size_t old_first, std::size_t old_from,
                const RecordBlock& new_block, std::size_t new_first, std::size_t new_from,
                std::size_t count) {
    const LineMark* const olds = old_block.marks.data() + old_first;
    const LineMark* const news = new_block.marks.data() + new_first;
    if (old_from == new_from) return std::memcmp(olds, news, count * sizeof(LineMark)) == 0;
    for (std::size_t line = 0; line < count; ++line)
        if (!same_mark(olds[line], old_from, news[line], new_from)) return false;
    return true;
}

// The last field start among the first `count` lines, or 0.
std::size_t last_field_start(const std::vector<LineMark>& marks, std::size_t count) {
    while (count > 0 && !is_field_start(marks[count - 1])) --count;
    return count > 0 ? count - 1 : 0;
}
}  // namespace

DifferingLines differing_lines(const RecordBlock& old_block, const RecordBlock& new_block) {
    const std::vector<LineMark>& olds = old_block.marks;
    const std::vector<LineMark>& news = new_block.marks;
    const std::size_t shorter = std::min(olds.size(), news.size());

    // The fields before the first that differs: the lines whose line ends lie within the bytes
    // both texts start with, when they are marked alike, end every line before them there.
    const std::size_t common_start = common_prefix(old_block.text, new_block.text);
    std::size_t alike = static_cast<std::size_t>(
        std::partition_point(olds.begin(), olds.begin() + static_cast<std::ptrdiff_t>(shorter),
                             [common_start](const LineMark& mark) { return mark.line_at <= common_start; }) -
        olds.begin());
    if (!same_marks(old_block, 0, 0, new_block, 0, 0, alike)) {
        alike = 0;
        while (alike < shorter && olds[alike].line_at <= common_start &&
               same_mark(olds[alike], 0, news[alike], 0))
            ++alike;
    }
    const std::size_t first = last_field_start(olds, alike);

    // The fields after the last that differs, the same way from the end: whole fields, marked
    // alike counted from each text's end, within the bytes both end with, none before `first`.
    const std::size_t common_end = common_suffix(old_block.text, new_block.text);
    const std::size_t old_size = old_block.text.size(), new_size = new_block.text.size();
    const std::size_t after = shorter - first;  // lines that may be at the end of both
    std::size_t alike_at_end = static_cast<std::size_t>(
        olds.end() - std::partition_point(olds.end() - static_cast<std::ptrdiff_t>(after), olds.end(),
                                          [old_size, common_end](const LineMark& mark) {
                                              return old_size - mark.line_at > common_end;
                                          }));
    if (!same_marks(old_block, olds.size() - alike_at_end, old_size, new_block, news.size() - alike_at_end,
                    new_size, alike_at_end)) {
        alike_at_end = 0;
        while (alike_at_end < after) {
            const LineMark& mark = olds[olds.size() - alike_at_end - 1];
            if (old_size - mark.line_at > common_end ||
                !same_mark(mark, old_size, news[news.size() - alike_at_end - 1], new_size))
                break;
            ++alike_at_end;
        }
    }
    // The lines left out at the end start at a field: the first field start among them.
    std::size_t left_out = alike_at_end;
    while (left_out > 0 && !is_field_start(olds[olds.size() - left_out])) --left_out;
    DifferingLines lines{first, olds.size() - left_out, news.size() - left_out};

    // Fields are matched by their captions, looking ahead: leaving out the fields after those
    // compared changes no match unless a caption left out is among those compared.
    if (shares_caption(olds, lines.old_end, olds.size(), olds, first, lines.old_end) ||
        shares_caption(olds, lines.old_end, olds.size(), news, first, lines.new_end)) {
        lines.old_end = olds.size();
        lines.new_end = news.size();
    }
    return lines;
}
