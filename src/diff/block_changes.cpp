// Comparing two records' views field by field, and a list's lines as a set.
#include "diff/block_changes.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

namespace {
// Storage kept from call to call: a comparison of two full games compares every record.
struct Scratch {
    std::vector<bool> new_taken, came_paired;
    std::vector<const ViewLine*> went, came;
};

Scratch& scratch() {
    thread_local Scratch kept;
    return kept;
}

// Two texts alike. Both records' captions are the report's own texts, so alike captions are
// mostly one text: the same bytes at the same place need no comparing.
bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

void compare_values(const ViewField* old_field, const ViewField* new_field, std::vector<Change>& changes) {
    const bool old_label = old_field != nullptr && old_field->kind == ViewField::Kind::label;
    const bool new_label = new_field != nullptr && new_field->kind == ViewField::Kind::label;
    if (!old_label && !new_label) return;
    const std::string_view old_value = old_label ? old_field->value : std::string_view();
    const std::string_view new_value = new_label ? new_field->value : std::string_view();
    if (same_text(old_value, new_value)) return;
    const std::string_view caption = old_field != nullptr ? old_field->caption : new_field->caption;
    changes.push_back({Change::Kind::field, caption, {}, old_value, new_value});
}

void compare_lists(std::string_view caption, std::span<const ViewLine> old_lines,
                   std::span<const ViewLine> new_lines, std::vector<Change>& changes) {
    if (std::equal(old_lines.begin(), old_lines.end(), new_lines.begin(), new_lines.end(),
                   [](const ViewLine& a, const ViewLine& b) { return same_text(a.value, b.value); }))
        return;
    // Each old line takes an equal new line, the one in the same place when it is equal.
    Scratch& kept = scratch();
    std::vector<bool>& new_taken = kept.new_taken;
    std::vector<const ViewLine*>& went = kept.went;
    std::vector<const ViewLine*>& came = kept.came;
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
    for (const ViewLine* old_line : went) {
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

void compare_fields(const ViewField* old_field, const ViewField* new_field, std::vector<Change>& changes) {
    compare_values(old_field, new_field, changes);
    const std::string_view caption = old_field != nullptr ? old_field->caption : new_field->caption;
    compare_lists(caption, old_field != nullptr ? old_field->lines : std::span<const ViewLine>(),
                  new_field != nullptr ? new_field->lines : std::span<const ViewLine>(), changes);
}

bool has_caption(std::span<const ViewField> fields, std::string_view caption) {
    return std::any_of(fields.begin(), fields.end(),
                       [caption](const ViewField& f) { return same_text(f.caption, caption); });
}
}  // namespace

void compare_views(std::span<const ViewField> olds, std::span<const ViewField> news,
                   std::vector<Change>& changes) {
    // Both views list their fields in the section's order; a field only one of them has (the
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
