// Comparing two blocks field by field, and a list's lines as a set.
#include "diff/block_changes.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

namespace {
// A label or a list heading with the list lines that follow it (a label may have some too:
// the special flags of a unit).
struct Field {
    std::string_view caption;
    const BlockLine* head;  // nullptr for list lines before any caption
    std::span<const BlockLine> lines;
};

// Storage kept from call to call: a comparison of two full games compares every record.
struct Scratch {
    std::vector<Field> old_fields, new_fields;
    std::vector<bool> new_taken, came_paired;
    std::vector<const BlockLine*> went, came;
};

Scratch& scratch() {
    thread_local Scratch kept;
    return kept;
}

void take_fields(const RecordBlock& block, std::vector<Field>& fields) {
    fields.clear();
    const std::span<const BlockLine> lines = block.lines;
    std::size_t at = 0;
    while (at < lines.size()) {
        Field field{};
        if (lines[at].kind != LineMark::Kind::list_line) {
            field.caption = lines[at].caption;
            field.head = &lines[at];
            ++at;
        }
        const std::size_t first = at;
        while (at < lines.size() && lines[at].kind == LineMark::Kind::list_line) ++at;
        field.lines = lines.subspan(first, at - first);
        fields.push_back(field);
    }
}

// Two texts alike. Both blocks' captions are the report's own texts, so alike captions are
// mostly one text: the same bytes at the same place need no comparing.
bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

void compare_values(const Field* old_field, const Field* new_field, std::vector<Change>& changes) {
    const bool old_label =
        old_field != nullptr && old_field->head != nullptr && old_field->head->kind == LineMark::Kind::label;
    const bool new_label =
        new_field != nullptr && new_field->head != nullptr && new_field->head->kind == LineMark::Kind::label;
    if (!old_label && !new_label) return;
    const std::string_view old_value = old_label ? old_field->head->value : std::string_view();
    const std::string_view new_value = new_label ? new_field->head->value : std::string_view();
    if (same_text(old_value, new_value)) return;
    const std::string_view caption = old_field != nullptr ? old_field->caption : new_field->caption;
    changes.push_back({Change::Kind::field, caption, {}, old_value, new_value});
}

void compare_lists(std::string_view caption, std::span<const BlockLine> old_lines,
                   std::span<const BlockLine> new_lines, std::vector<Change>& changes) {
    if (std::equal(old_lines.begin(), old_lines.end(), new_lines.begin(), new_lines.end(),
                   [](const BlockLine& a, const BlockLine& b) { return same_text(a.value, b.value); }))
        return;
    // Each old line takes an equal new line, the one in the same place when it is equal.
    Scratch& kept = scratch();
    std::vector<bool>& new_taken = kept.new_taken;
    std::vector<const BlockLine*>& went = kept.went;
    std::vector<const BlockLine*>& came = kept.came;
    std::vector<bool>& came_paired = kept.came_paired;
    new_taken.assign(new_lines.size(), false);
    went.clear();
    came.clear();
    for (std::size_t place = 0; place < old_lines.size(); ++place) {
        const std::string_view line = old_lines[place].value;
        std::size_t match = place;
        if (match >= new_lines.size() || new_taken[match] || !same_text(new_lines[match].value, line)) {
            match = 0;
            while (match < new_lines.size() && (new_taken[match] || !same_text(new_lines[match].value, line)))
                ++match;
        }
        if (match < new_lines.size())
            new_taken[match] = true;
        else
            went.push_back(&old_lines[place]);
    }
    for (std::size_t place = 0; place < new_lines.size(); ++place)
        if (!new_taken[place]) came.push_back(&new_lines[place]);

    // A line that went and one that came with the same entry are one change of that entry.
    came_paired.assign(came.size(), false);
    for (const BlockLine* old_line : went) {
        const std::string_view entry = old_line->key();
        std::size_t pair = 0;
        if (!entry.empty())
            while (pair < came.size() && (came_paired[pair] || !same_text(came[pair]->key(), entry))) ++pair;
        if (entry.empty() || pair == came.size()) {
            changes.push_back({Change::Kind::removed, caption, {}, old_line->value, {}});
            continue;
        }
        came_paired[pair] = true;
        changes.push_back({Change::Kind::entry, caption, entry, old_line->value.substr(entry.size()),
                           came[pair]->value.substr(entry.size())});
    }
    for (std::size_t place = 0; place < came.size(); ++place)
        if (!came_paired[place])
            changes.push_back({Change::Kind::added, caption, {}, {}, came[place]->value});
}

void compare_fields(const Field* old_field, const Field* new_field, std::vector<Change>& changes) {
    compare_values(old_field, new_field, changes);
    const std::string_view caption = old_field != nullptr ? old_field->caption : new_field->caption;
    compare_lists(caption, old_field != nullptr ? old_field->lines : std::span<const BlockLine>(),
                  new_field != nullptr ? new_field->lines : std::span<const BlockLine>(), changes);
}

bool has_caption(std::span<const Field> fields, std::string_view caption) {
    return std::any_of(fields.begin(), fields.end(),
                       [caption](const Field& f) { return same_text(f.caption, caption); });
}
}  // namespace

void compare_blocks(const RecordBlock& old_block, const RecordBlock& new_block,
                    std::vector<Change>& changes) {
    Scratch& kept = scratch();
    take_fields(old_block, kept.old_fields);
    take_fields(new_block, kept.new_fields);
    const std::span<const Field> olds = kept.old_fields, news = kept.new_fields;
    // Both blocks list their fields in the section's order; a field only one of them has (the
    // item slots of a hero) is compared with nothing.
    std::size_t o = 0, n = 0;
    while (o < olds.size() || n < news.size()) {
        if (o < olds.size() && n < news.size() && same_text(olds[o].caption, news[n].caption)) {
            compare_fields(&olds[o++], &news[n++], changes);
        } else if (n < news.size() &&
                   (o == olds.size() || has_caption(news.subspan(n + 1), olds[o].caption))) {
            compare_fields(nullptr, &news[n++], changes);
        } else {
            compare_fields(&olds[o++], nullptr, changes);
        }
    }
}
