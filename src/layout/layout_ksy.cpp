// The layout as a Kaitai Struct description: a type for each record, its fields under the names
// the JSON uses, the bytes not read as unnamed fields of their size, enums for the closed codes.
#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string_view>

#include "layout/field_words.hpp"
#include "layout/layout_outputs.hpp"
#include "layout/layout_ranges.hpp"

namespace {
// One member of a type's sequence: a field, a table inside the record, or bytes not read.
struct Member {
    // Counted from the start of the record, not of the file.
    std::uint32_t offset;
    std::uint32_t size;
    // At most one of the two pointers is set. With both null the member is a run of bytes not
    // read, which is how members_of makes a gap and member_lines knows it.
    const FieldLayout* field = nullptr;
    const TableLayout* table = nullptr;
};

// Expects a plural table name, since the last rule drops the final letter whatever it is. Types
// are both defined and referred to through this function, so a change here keeps the two in step.
std::string record_type(const TableLayout& table) {
    // "wizards" -> "wizard", "cities" -> "city".
    std::string name(table.name());
    if (name.ends_with("ies")) return name.substr(0, name.size() - 3) + "y";
    if (name.ends_with("oes")) return name.substr(0, name.size() - 2);
    return name.substr(0, name.size() - 1);
}

// Kaitai Struct counts an integer's bytes where the layout counts its bits; a text is read as
// its bytes and a field of bits as the byte holding them.
std::string_view kaitai_type(FieldType type) {
    // Indexed by the value of FieldType, so the order must be that of the enumerators. The
    // assertion notices a changed count up to `bits`, but not two entries swapped.
    constexpr std::array<std::string_view, 7> TYPES = {"u1", "s1", "u2", "s2", "s4", "u1", "u1"};
    static_assert(TYPES.size() == static_cast<std::size_t>(FieldType::bits) + 1);
    return TYPES[static_cast<std::size_t>(type)];
}

// "Fighter's Guild" -> "fighters_guild": an identifier as Kaitai Struct takes it.
std::string identifier(std::string_view words) {
    std::string id;
    for (const char c : words) {
        const auto byte = static_cast<unsigned char>(c);
        // The cast to unsigned char matters, as isalnum is undefined for negative values; the 0x80
        // test keeps the identifier ASCII in any locale.
        if (std::isalnum(byte) != 0 && byte < 0x80) {
            id += static_cast<char>(std::tolower(byte));
        } else if (c != '\'' && !id.empty() && id.back() != '_') {
            // A run of other characters gives a single underscore, and none at the start. An
            // apostrophe gives nothing, so the letters on its two sides join.
            id += '_';
        }
    }
    while (!id.empty() && id.back() == '_') id.pop_back();
    // An identifier must start with a letter: "3rd" would become "code_3rd", and words with no
    // letter or digit become "code_".
    if (id.empty() || std::isdigit(static_cast<unsigned char>(id.front())) != 0) id = "code_" + id;
    return id;
}

// Both the "enum:" line of a value and the enum's definition depend on this test, so no field
// refers to an enum that enum_lines leaves out. Each call scans all the codes of the field's type.
bool has_enum(const FieldLayout& field) { return !named_codes(field.words, field.type).empty(); }

void line(std::string& out, int indent, std::string_view text) {
    out.append(static_cast<std::size_t>(indent), ' ');
    out += text;
    out += '\n';
}

// The text goes into a YAML literal block, where colons and quotes need no escaping. It must be a
// single line, as only its start is indented.
void doc(std::string& out, int indent, const std::string& text) {
    line(out, indent, "doc: |");
    line(out, indent + 2, text);
}

std::string field_doc(const FieldLayout& field) {
    std::string text;
    if (field.type == FieldType::text)
        text =
            "Text of " + std::to_string(field.size) + " bytes in code page 437, up to its first zero byte.";
    else if (field.type == FieldType::bits)
        text = "Bits, each of which means something of its own.";
    else
        text = std::string(field.type == FieldType::s8 || field.type == FieldType::s16 ||
                                   field.type == FieldType::s32
                               ? "Signed"
                               : "Unsigned") +
               " " + std::to_string(8 * field.size) + "-bit number.";
    if (field.count > 1) {
        text += " A list of " + std::to_string(field.count) + ".";
        // `entries` says what the position in the list stands for, while `words` below says what
        // the stored value means; a list can have both.
        if (field.entries != FieldWords::none)
            text += " Entry k stands for code k of " + std::string(words_facts(field.entries).what) + ".";
    }
    if (field.words != FieldWords::none)
        text += " Codes: " + std::string(words_facts(field.words).what) + ".";
    return text;
}

// The type and enum lines of a field's value.
void value_lines(std::string& out, int indent, const FieldLayout& field) {
    // A text gets a size and no type, which Kaitai Struct reads as raw bytes. The "u1" that
    // kaitai_type has for it would read only one byte.
    if (field.type == FieldType::text) {
        line(out, indent, "size: " + std::to_string(field.size));
        return;
    }
    line(out, indent, "type: " + std::string(kaitai_type(field.type)));
    if (has_enum(field)) line(out, indent, "enum: " + std::string(words_facts(field.words).name));
}

// The record's name is part of it so that fields of the same name in two records get different
// types. member_lines refers to the type and record_type_lines defines it.
std::string entry_type(const TableLayout& table, const FieldLayout& field) {
    return record_type(table) + "_" + std::string(field.name) + "_entry";
}

// `indent` is the column of the member's keys. The line with the dash starts two columns earlier,
// so that its first key lines up with the others.
void member_lines(std::string& out, int indent, const TableLayout& table, const Member& member) {
    if (member.field == nullptr && member.table == nullptr) {
        line(out, indent - 2, "- size: " + std::to_string(member.size));
        doc(out, indent, "Not read.");
        return;
    }
    if (member.table != nullptr) {
        line(out, indent - 2, "- id: " + std::string(member.table->name()));
        line(out, indent, "type: " + record_type(*member.table));
        line(out, indent, "size: " + std::to_string(member.table->record_size));
        line(out, indent, "repeat: expr");
        line(out, indent, "repeat-expr: " + std::to_string(member.table->per_group));
        return;
    }
    const FieldLayout& field = *member.field;
    line(out, indent - 2, "- id: " + std::string(field.name));
    // When entries have bytes between them, repeating the plain value would read those bytes as
    // the next entry. The entry type takes them in, so each repetition advances by the whole
    // stride.
    if (field.count > 1 && field.stride != field.size) {
        line(out, indent, "type: " + entry_type(table, field));
    } else {
        value_lines(out, indent, field);
    }
    if (field.count > 1) {
        line(out, indent, "repeat: expr");
        line(out, indent, "repeat-expr: " + std::to_string(field.count));
    }
    doc(out, indent, field_doc(field));
}

// A record's fields and inner tables in the order of their offsets, with the bytes between them;
// a field that starts inside an earlier one (the icon, the name's last byte) goes to `overlapping`.
std::vector<Member> members_of(const TableLayout& table, std::vector<const FieldLayout*>& overlapping) {
    std::vector<Member> all;
    // A list whose entries leave bytes between them is read entry by entry, each with the bytes
    // after it, the last entry's too.
    for (const FieldLayout& field : table.fields)
        all.push_back({field.offset,
                       field.count > 1 && field.stride != field.size ? field.count * field.stride
                                                                     : field.end() - field.offset,
                       &field});
    for (const NestedTable& inner : nested_tables(table))
        all.push_back(
            {inner.offset, inner.table->per_group * inner.table->record_size, nullptr, inner.table});
    // The pass below remembers only where the last placed member ended, so it needs the members in
    // ascending order of offset.
    std::sort(all.begin(), all.end(), [](const Member& a, const Member& b) { return a.offset < b.offset; });
    std::vector<Member> members;
    // The first byte of the record that no placed member covers yet.
    std::uint32_t at = 0;
    for (const Member& member : all) {
        // A sequence reads forward only, so a member that starts before `at` cannot be part of it.
        // Only a field may end up here, as the list takes the member's field pointer; `at` stays
        // where it was.
        if (member.offset < at) {
            overlapping.push_back(member.field);
            continue;
        }
        // With a member ending at 2 and the next starting at 5, this adds a gap of 3 bytes at 2.
        // Leaving it out would shift every later field.
        if (member.offset > at) members.push_back({at, member.offset - at});
        members.push_back(member);
        at = member.offset + member.size;
    }
    // The bytes after the last member are described too, so that the sequence accounts for the
    // record up to its full size.
    if (at < table.record_size) members.push_back({at, table.record_size - at});
    return members;
}

void record_type_lines(std::string& out, const TableLayout& table) {
    line(out, 2, record_type(table) + ":");
    line(out, 4, "doc: |");
    line(out, 6,
         "A record of the " + std::string(table.name()) + " table, " + std::to_string(table.record_size) +
             " bytes.");
    std::vector<const FieldLayout*> overlapping;
    // This call also fills `overlapping`, so it has to come before the test for instances.
    const std::vector<Member> members = members_of(table, overlapping);
    line(out, 4, "seq:");
    for (const Member& member : members) member_lines(out, 8, table, member);
    if (!overlapping.empty()) {
        line(out, 4, "instances:");
        for (const FieldLayout* field : overlapping) {
            line(out, 6, std::string(field->name) + ":");
            // The position is relative to the record: each record is read with a "size", which in
            // Kaitai Struct gives its type a stream of its own starting at 0.
            line(out, 8, "pos: " + std::to_string(field->offset));
            // Writes no repeat lines, so an overlapping field is described as one value, not as a
            // list.
            value_lines(out, 8, *field);
            doc(out, 8, field_doc(*field) + " Its byte is also the last of the field before it.");
        }
    }
    // The entries of a list whose entries leave bytes between them.
    for (const FieldLayout& field : table.fields) {
        // The same condition as in member_lines, which referred to these types; the two must
        // change together. The types stand beside the record's own, at the same indent.
        if (field.count < 2 || field.stride == field.size) continue;
        line(out, 2, entry_type(table, field) + ":");
        line(out, 4, "seq:");
        line(out, 6, "- id: value");
        value_lines(out, 8, field);
        // With a stride of 4 and a size of 1 this is 3 bytes. They follow the last entry as well,
        // which matches the count times stride that members_of reserves.
        line(out, 6, "- size: " + std::to_string(field.stride - field.size));
        doc(out, 8, "Not read.");
    }
}

void enum_lines(std::string& out) {
    // Several fields can share a vocabulary, but its enum may be defined only once. The views stay
    // valid because the names are literals in a constant table.
    std::set<std::string_view> written;
    for (const TableLayout& table : TABLE_LAYOUTS)
        for (const FieldLayout& field : table.fields) {
            if (!has_enum(field)) continue;
            const std::string_view name = words_facts(field.words).name;
            // The first field with the vocabulary writes the enum, so the type of that field
            // decides which codes are tried.
            if (!written.insert(name).second) continue;
            line(out, 2, std::string(name) + ":");
            std::set<std::string> ids;
            for (const NamedCode& code : named_codes(field.words, field.type)) {
                std::string id = identifier(code.words);
                // Different codes can have the same words, while the names in an enum must differ.
                // If 3 and 7 both gave "none", 3 would keep it and 7 would become "none_7", as
                // codes come in ascending order.
                if (!ids.insert(id).second) ids.insert(id += "_" + std::to_string(code.code));
                line(out, 4, std::to_string(code.code) + ": " + id);
            }
        }
}
}  // namespace

std::string layout_ksy() {
    std::string out;
    line(out, 0, "meta:");
    line(out, 2, "id: saved_game");
    line(out, 2, "title: A saved game, as quillmark reads it");
    line(out, 2, "file-extension: gam");
    // Sets the byte order for the whole description, which is why kaitai_type can give "u2" or
    // "s4" without an order of their own.
    line(out, 2, "endian: le");
    line(out, 0, "doc: |");
    line(out, 2,
         "A saved game: " + std::to_string(SAVED_GAME_BYTES) +
             " bytes, four tables of fixed-size records "
             "at fixed offsets, the hero slots inside the wizards' records. Numbers are little-endian, texts "
             "in "
             "code page 437 up to their first zero byte. Written by quillmark layout --ksy from the table "
             "its loader reads by.");
    // The file's own tables; one that begins inside another (the units, in the last city's last
    // 4 bytes, which neither reads) is read from its offset.
    std::vector<const TableLayout*> tables;
    // A nested table is read inside the record that holds it, through member_lines, so listing it
    // here would read it twice.
    for (const TableLayout& table : TABLE_LAYOUTS)
        if (!is_nested(table)) tables.push_back(&table);
    std::vector<const TableLayout*> placed;
    line(out, 0, "seq:");
    // The first byte of the file after the tables placed so far. The tables are taken in the order
    // of TABLE_LAYOUTS without sorting, so one that starts before this point goes to the
    // instances.
    std::uint32_t at = 0;
    for (const TableLayout* table : tables) {
        if (table->offset < at) {
            placed.push_back(table);
            continue;
        }
        if (table->offset > at) {
            line(out, 2, "- size: " + std::to_string(table->offset - at));
            doc(out, 4, "Not read.");
        }
        line(out, 2, "- id: " + std::string(table->name()));
        line(out, 4, "type: " + record_type(*table));
        // Bounds each record to its own bytes, whatever its type reads, and makes the positions
        // inside it count from its start.
        line(out, 4, "size: " + std::to_string(table->record_size));
        line(out, 4, "repeat: expr");
        line(out, 4, "repeat-expr: " + std::to_string(table->count));
        at = table->offset + table->count * table->record_size;
    }
    // The key is written only when it has something under it. Positions here count from the start
    // of the file.
    if (!placed.empty()) {
        line(out, 0, "instances:");
        for (const TableLayout* table : placed) {
            line(out, 2, std::string(table->name()) + ":");
            line(out, 4, "pos: " + std::to_string(table->offset));
            line(out, 4, "type: " + record_type(*table));
            line(out, 4, "size: " + std::to_string(table->record_size));
            line(out, 4, "repeat: expr");
            line(out, 4, "repeat-expr: " + std::to_string(table->count));
        }
    }
    line(out, 0, "types:");
    // Nested tables are included, since the records that hold them refer to their types by name.
    for (const TableLayout& table : TABLE_LAYOUTS) record_type_lines(out, table);
    line(out, 0, "enums:");
    enum_lines(out);
    return out;
}
