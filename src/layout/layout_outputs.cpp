// The layout as text and as JSON, both read from the layout's one table.
#include "layout/layout_outputs.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/field_words.hpp"
#include "layout/layout_json.hpp"
#include "layout/layout_ranges.hpp"

namespace {
// Writes the record tables of TABLE_LAYOUTS out twice, as aligned text and as JSON. Both outputs
// walk that table at each call, take the unread byte ranges from the functions of
// layout_ranges.hpp and the code lists from vocabularies(), so a changed row shows up in both. The
// text gathers the rows and nested tables of a record as lines and sorts them by offset before it
// prints them. The JSON is streamed in the order the calls stand here, so each object or array has
// to be closed before its next sibling is begun.
std::string padded(std::string_view text, std::size_t width, bool right) {
    std::string out(text);
    if (out.size() < width) out.insert(right ? 0 : out.size(), width - out.size(), ' ');
    return out;
}
std::string number_in(std::uint64_t value, std::size_t width) {
    return padded(std::to_string(value), width, true);
}

// Both ends of a printed range are inclusive: {10, 4} becomes "10-13" and {10, 1} just "10".
std::string ranges_text(const std::vector<ByteRange>& ranges) {
    std::string text;
    for (const ByteRange& range : ranges) {
        if (!text.empty()) text += ", ";
        text += std::to_string(range.offset);
        if (range.size > 1) text += "-" + std::to_string(range.offset + range.size - 1);
    }
    return text.empty() ? "none" : text;
}

// "u8", "text[20]", "s16 x4, every 2 bytes".
std::string storage_text(const FieldLayout& field) {
    std::string text(type_name(field.type));
    // A text's length is not part of its type name, so it is put in brackets after it.
    if (field.type == FieldType::text) text += "[" + std::to_string(field.size) + "]";
    if (field.count > 1) {
        text += " x" + std::to_string(field.count);
        // The stride is told only where entries do not follow each other directly: four s16 of
        // stride 2 give "s16 x4", of stride 4 "s16 x4, every 4 bytes".
        if (field.stride != field.size) text += ", every " + std::to_string(field.stride) + " bytes";
    }
    return text;
}

// A list can have two vocabularies, one for the position in it and one for the values stored
// there; "; " joins them when both are set.
std::string words_text(const FieldLayout& field) {
    std::string text;
    if (field.entries != FieldWords::none) text += "entries: " + std::string(words_facts(field.entries).name);
    if (field.words != FieldWords::none) {
        if (!text.empty()) text += "; ";
        const WordsFacts facts = words_facts(field.words);
        text += (field.type == FieldType::bits ? "bits: " : "codes: ") + std::string(facts.name);
        // An open vocabulary carries its meaning here as well; a closed one has only its name, to
        // be looked up in the list at the end of the text.
        if (!facts.closed) text += " (" + std::string(facts.what) + ")";
    }
    return text;
}

// Every vocabulary some field goes through, once, in the order the tables first use it, and for a
// closed one every code it names (an entry of a list is a byte).
struct Vocabulary {
    WordsFacts facts;
    // Can be empty: the text then gives no range of codes and the JSON an empty array.
    std::vector<NamedCode> codes;
};
std::vector<Vocabulary> vocabularies() {
    std::vector<FieldWords> seen;
    std::vector<Vocabulary> found;
    for (const TableLayout& table : TABLE_LAYOUTS)
        for (const FieldLayout& field : table.fields)
            for (const FieldWords words : {field.entries, field.words}) {
                // The first use wins, so a vocabulary shared by fields of different types gets the
                // codes named for the type of the first of them.
                if (words == FieldWords::none || std::find(seen.begin(), seen.end(), words) != seen.end())
                    continue;
                seen.push_back(words);
                // Entries come before words in the inner loop, so a field using one vocabulary for
                // both gets its codes as u8.
                found.push_back({words_facts(words),
                                 named_codes(words, words == field.entries ? FieldType::u8 : field.type)});
            }
    return found;
}
}  // namespace

std::string layout_text() {
    std::string out =
        "Saved game: " + std::to_string(SAVED_GAME_BYTES) + " bytes, of which the first " +
        std::to_string(SAVED_GAME_BYTES_READ) +
        " hold every field read.\nNumbers are little-endian, texts in code page 437 up to their "
        "first zero byte.\n\n";
    // The headings end where the numbers below them do: the widths 9 and 8 put the end of "offset"
    // at column 17, then 13 and 9 more follow. A changed width needs a changed heading.
    out += "table      offset  record size  records\n";
    for (const TableLayout& table : TABLE_LAYOUTS) {
        out += padded(table.name(), 9, false) + number_in(table.offset, 8) +
               number_in(table.record_size, 13) + number_in(table.count, 9);
        // A nested table's offset is that of its first record in the file, which lies in the first
        // wizard record, so subtracting the wizard table's start gives its place in each wizard. A
        // table nested in another kind of record would need other words here.
        if (is_nested(table))
            out += "  (" + std::to_string(table.per_group) + " in each wizard record, from byte " +
                   std::to_string(table.offset - WIZARD_TABLE_OFFSET) + ")";
        out += "\n";
    }
    out += "not read in the file: " + ranges_text(unread_in_file()) + "\n";
    for (const TableLayout& table : TABLE_LAYOUTS) {
        out +=
            "\n" + std::string(table.name()) + ": " + std::to_string(table.record_size) + " bytes a record\n";
        out += "offset  size  field          type                      meaning\n";
        // The fields and the tables inside the record (the hero slots), in the order of their offsets.
        std::vector<std::pair<std::uint32_t, std::string>> lines;
        for (const FieldLayout& field : table.fields) {
            // A field without a vocabulary ends in the padding of its type column, which is
            // trimmed below. A name longer than its column is not cut but pushes the rest to the
            // right.
            std::string line = number_in(field.offset, 6) + number_in(field.size, 6) + "  " +
                               padded(field.name, 15, false) + padded(storage_text(field), 26, false) +
                               words_text(field);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            // The offset is kept beside the line so that the sort compares numbers and not padded
            // text.
            lines.emplace_back(field.offset, line);
        }
        // The size shown is that of one inner record: six records of 12 bytes appear as size 12
        // and "record x6", and take up 72 bytes.
        for (const NestedTable& inner : nested_tables(table))
            lines.emplace_back(inner.offset,
                               number_in(inner.offset, 6) + number_in(inner.table->record_size, 6) + "  " +
                                   padded(inner.table->name(), 15, false) +
                                   padded("record x" + std::to_string(inner.table->per_group), 26, false) +
                                   "the records of the " + std::string(inner.table->name()) + " table");
        // Stable, so rows that begin at the same offset stay in the order of the table.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& line : lines) out += line.second + "\n";
        out += "not read: " + ranges_text(unread_in_record(table)) + "\n";
    }
    out += "\nwhat the codes mean (quillmark layout --json lists every code of a closed table)\n";
    for (const Vocabulary& vocabulary : vocabularies()) {
        const std::vector<NamedCode>& codes = vocabulary.codes;
        out += padded(vocabulary.facts.name, 20, false) + std::string(vocabulary.facts.what);
        // The first and last codes are those of the list as named_codes orders it; nothing here
        // looks for the smallest and largest.
        if (!codes.empty())
            out += ": " + std::to_string(codes.size()) + " codes, " + std::to_string(codes.front().code) +
                   " (" + codes.front().words + ") to " + std::to_string(codes.back().code) + " (" +
                   codes.back().words + ")";
        out += "\n";
    }
    return out;
}

namespace {
using Writer = LayoutJsonWriter;

// Ranges stay as offset and size here, where the text prints the last byte: {10, 4} and not
// "10-13".
void write_ranges(Writer& json, const std::vector<ByteRange>& ranges) {
    json.StartArray();
    for (const ByteRange& range : ranges) {
        json.StartObject();
        key(json, "offset");
        json.Uint(range.offset);
        key(json, "size");
        json.Uint(range.size);
        json.EndObject();
    }
    json.EndArray();
}

// Every key is written for every field, with null for a vocabulary it does not have, so a reader
// need not test for missing keys.
void write_field(Writer& json, const FieldLayout& field) {
    json.StartObject();
    key(json, "name");
    text(json, field.name);
    key(json, "offset");
    json.Uint(field.offset);
    key(json, "size");
    json.Uint(field.size);
    key(json, "type");
    text(json, type_name(field.type));
    key(json, "count");
    json.Uint(field.count);
    key(json, "stride");
    json.Uint(field.stride);
    key(json, "codes");
    // The name written is the key of the vocabulary in the "vocabularies" object, which is absent
    // when layout_json is called with false.
    if (field.words == FieldWords::none)
        json.Null();
    else
        text(json, words_facts(field.words).name);
    key(json, "entries");
    if (field.entries == FieldWords::none)
        json.Null();
    else
        text(json, words_facts(field.entries).name);
    json.EndObject();
}

// The vocabularies as JSON: by name, each with its meaning and the codes it names.
void write_vocabularies(Writer& json) {
    // The names become keys, and vocabularies() returns each vocabulary once, so none is written
    // twice as long as their names differ.
    json.StartObject();
    for (const Vocabulary& vocabulary : vocabularies()) {
        key(json, vocabulary.facts.name);
        json.StartObject();
        key(json, "meaning");
        text(json, vocabulary.facts.what);
        key(json, "closed");
        json.Bool(vocabulary.facts.closed);
        key(json, "codes");
        json.StartArray();
        for (const NamedCode& code : vocabulary.codes) {
            json.StartObject();
            key(json, "code");
            json.Int64(code.code);
            key(json, "name");
            text(json, code.words);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndObject();
}
}  // namespace

// The parameter hides the function vocabularies() in this body; the list is reached through
// write_vocabularies.
std::string layout_json(bool vocabularies) {
    // The writer puts its output into this buffer, so the buffer is declared first and outlives
    // it.
    rapidjson::StringBuffer buffer;
    Writer json(buffer);
    json.SetIndent(' ', 2);
    json.StartObject();
    key(json, "format");
    text(json, "quillmark-layout/1");
    key(json, "bytes");
    json.Uint(SAVED_GAME_BYTES);
    key(json, "bytes_read");
    json.Uint(SAVED_GAME_BYTES_READ);
    key(json, "tables");
    json.StartArray();
    for (const TableLayout& table : TABLE_LAYOUTS) {
        json.StartObject();
        key(json, "name");
        text(json, table.name());
        key(json, "offset");
        json.Uint(table.offset);
        key(json, "record_size");
        json.Uint(table.record_size);
        key(json, "count");
        json.Uint(table.count);
        // A reader can tell a nested table by a per_group that differs from count; group_stride is
        // then the size of the record holding it.
        key(json, "per_group");
        json.Uint(table.per_group);
        key(json, "group_stride");
        json.Uint(table.group_stride);
        key(json, "fields");
        json.StartArray();
        for (const FieldLayout& field : table.fields) write_field(json, field);
        json.EndArray();
        key(json, "unread");
        // These offsets count from the start of the record, those of the outer "unread" from the
        // start of the file.
        write_ranges(json, unread_in_record(table));
        json.EndObject();
    }
    json.EndArray();
    key(json, "unread");
    write_ranges(json, unread_in_file());
    if (vocabularies) {
        key(json, "vocabularies");
        write_vocabularies(json);
    }
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}
