// The differences as text, a heading line per record and a line per change, and in another
// output's markup.
#include <string_view>

#include "diff/diff.hpp"
#include "diff/record_differences.hpp"

namespace {
constexpr std::string_view CHANGE_INDENT = "  ";
constexpr std::string_view BECOMES = " -> ";
constexpr std::string_view CAME_MARK = "+ ";
constexpr std::string_view WENT_MARK = "- ";

struct TextWalk {
    OutputWriter& out;
    bool any_section = false;
    GameTable section = GameTable::wizards;
};

void end_line(OutputWriter& out) { out.lines("\n"); }

void write_section_header(TextWalk& walk, GameTable section) {
    std::string_view header = section_header(section);
    // The first section written has no empty line before it, whichever it is.
    if (!walk.any_section && header.starts_with('\n')) header.remove_prefix(1);
    walk.out.lines(header);
    walk.any_section = true;
    walk.section = section;
}

// The record's name, and " (new)" or " (gone)" after the name of a record in use in one game only.
void write_record_heading(OutputWriter& out, const RecordDifference& difference) {
    write_record_name(out, difference.section, difference.index, difference.naming_tables());
    if (difference.state != RecordState::changed) {
        out.text(" (");
        out.text(state_word(difference.state));
        out.text(")");
    }
}

void write_heading(OutputWriter& out, const RecordDifference& difference) {
    out.text(section_name(difference.section));
    out.text("[");
    out.number(static_cast<std::int16_t>(difference.index));
    out.text("]: ");
    write_record_heading(out, difference);
    end_line(out);
}

// A piece of a block: written by the output's name writer as the block was, so it is written as
// it stands then; without one it is the report's bytes, a name's line feed and all.
void write_piece(OutputWriter& out, std::string_view piece) {
    if (out.name_writer() != nullptr) {
        out.text(piece);
    } else {
        out.name(piece);
    }
}

// A change's line, without its indent and its line end.
void write_change_words(OutputWriter& out, const Change& change) {
    out.text(change.caption);
    out.text(" ");
    switch (change.kind) {
        case Change::Kind::entry:
            write_piece(out, change.entry);
            [[fallthrough]];
        case Change::Kind::field:
            write_piece(out, change.old_text);
            out.text(BECOMES);
            write_piece(out, change.new_text);
            break;
        case Change::Kind::removed:
            out.text(WENT_MARK);
            write_piece(out, change.old_text);
            break;
        case Change::Kind::added:
            out.text(CAME_MARK);
            write_piece(out, change.new_text);
            break;
    }
}

void write_change(OutputWriter& out, const Change& change) {
    out.text(CHANGE_INDENT);
    write_change_words(out, change);
    end_line(out);
}

bool write_difference(void* context, const RecordDifference& difference) {
    TextWalk& walk = *static_cast<TextWalk*>(context);
    if (!walk.any_section || walk.section != difference.section)
        write_section_header(walk, difference.section);
    write_heading(walk.out, difference);
    for (const Change& change : difference.changes) write_change(walk.out, change);
    return !walk.out.failed();
}

struct MarkedWalk {
    OutputWriter& out;
    const DifferenceMarkup& markup;
    bool any_section = false;
    GameTable section = GameTable::wizards;
};

bool write_marked_difference(void* context, const RecordDifference& difference) {
    MarkedWalk& walk = *static_cast<MarkedWalk*>(context);
    OutputWriter& out = walk.out;
    const DifferenceMarkup& markup = walk.markup;
    if (!walk.any_section || walk.section != difference.section) {
        if (walk.any_section) out.text(markup.section_close);
        out.text(markup.section_open);
        out.text(record_kind(difference.section).title);
        out.text(markup.title_close);
        walk.any_section = true;
        walk.section = difference.section;
    }
    out.text(markup.heading_open);
    write_record_heading(out, difference);
    out.text(markup.heading_close);
    if (!difference.changes.empty()) {
        out.text(markup.changes_open);
        for (const Change& change : difference.changes) {
            out.text(markup.change_open);
            write_change_words(out, change);
            out.text(markup.change_close);
        }
        out.text(markup.changes_close);
    }
    return !out.failed();
}
}  // namespace

bool write_differences(OutputWriter& out, const GameTables& old_tables, const GameTables& new_tables,
                       std::span<const GameTable> sections) {
    TextWalk walk{out};
    // The blocks are written with the output's name writer, so that a change's names are written
    // as the output writes names and the program's own texts around them stay as they are.
    return visit_differences(old_tables, new_tables, sections, {write_difference, &walk, out.name_writer()}) >
           0;
}

bool write_marked_differences(OutputWriter& out, const GameTables& old_tables, const GameTables& new_tables,
                              std::span<const GameTable> sections, const DifferenceMarkup& markup) {
    MarkedWalk walk{out, markup};
    visit_differences(old_tables, new_tables, sections, {write_marked_difference, &walk, out.name_writer()});
    if (walk.any_section) out.text(markup.section_close);
    return walk.any_section;
}
