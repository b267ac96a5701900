// A saved game's bytes beside the fields they hold, from the layout's one table.
#include "layout/save_bytes.hpp"

#include <algorithm>
#include <charconv>

#include "layout/field_words.hpp"
#include "layout/layout_json.hpp"
#include "layout/layout_ranges.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// Shows a stretch of a saved game, or a single byte of it, with the fields stored there, as text
// or as JSON. Values are decoded by entry_of from save.bytes, while words for them can depend on
// save.tables, so the two have to come from the same file. The dumps collect their fields through
// entries_between; the questions about one byte go through owner_of_byte and entry_holding. Each
// JSON document is opened by start_document and closed by finish_document, with its own members
// written in between. Ranges run from `from` up to but not including `to`.
constexpr std::uint32_t BYTES_PER_LINE = 16;

// A byte past the end of the file counts as 0, so a field that a short file cuts off still has a
// value. The offset is compared in 64 bits, before it is narrowed.
std::uint8_t byte_of(const SaveBytes& save, std::uint64_t at) {
    return at < save.bytes.size() ? save.bytes[static_cast<std::size_t>(at)] : 0;
}

// Puts the value together from single bytes, lowest first, so the result does not depend on the
// byte order or alignment of the machine.
std::int64_t stored_value(const SaveBytes& save, FieldType type, std::uint32_t at) {
    const std::uint32_t low = byte_of(save, at);
    switch (type) {
        case FieldType::s8:
            // The cast brings the sign back: ff is -1 here, where a u8 gives 255.
            return static_cast<std::int8_t>(low);
        case FieldType::u16:
            return low | std::uint32_t{byte_of(save, at + 1)} << 8;
        case FieldType::s16:
            // The bytes fe ff make fffe, which is -2 as an s16 and 65534 in the u16 case above.
            return static_cast<std::int16_t>(low | std::uint32_t{byte_of(save, at + 1)} << 8);
        case FieldType::s32:
            return static_cast<std::int32_t>(low | std::uint32_t{byte_of(save, at + 1)} << 8 |
                                             std::uint32_t{byte_of(save, at + 2)} << 16 |
                                             std::uint32_t{byte_of(save, at + 3)} << 24);
        // The types of one byte, u8 and bits. entry_of does not send texts here.
        default:
            return low;
    }
}

std::string bits_words(FieldWords words, std::uint32_t entry, std::int64_t value) {
    std::string text;
    // A set bit without words adds nothing, not even a comma, so it can be seen only in the
    // number.
    const auto add = [&text](std::string_view part) {
        if (part.empty()) return;
        if (!text.empty()) text += ", ";
        text += part;
    };
    std::uint32_t bit = 0;
    // The bits under WEAPON_TYPE_BITS are read together as one number and not as flags, so the
    // pass over single bits starts above them at bit 2. The mask and that start have to change
    // together.
    if (words == FieldWords::unit_flag) {
        add("weapon type " +
            std::string(weapon_type_name(static_cast<std::int16_t>(value & UnitRecord::WEAPON_TYPE_BITS))));
        bit = 2;
    }
    // The shift comes before the mask: a value of 40 adds the words of bits 3 and 5.
    for (; bit < 8; ++bit)
        if ((value >> bit & 1) != 0) add(bit_words(words, entry, bit));
    return text;
}

std::string value_words(const SaveBytes& save, const FieldEntry& entry) {
    const FieldLayout& field = *entry.field;
    if (field.type == FieldType::bits) return bits_words(field.words, entry.entry, entry.value);
    // The name of a unit's level depends on whether the unit is a hero, which the level's own
    // bytes do not tell, so the loaded unit is looked up. This needs entry.index to be valid in
    // save.tables.units.
    if (field.words == FieldWords::level && entry.table->table == GameTable::units) {
        const bool hero = save.tables.units[entry.index].hero_slot != UnitRecord::NOT_A_HERO;
        const std::string_view name = level_name(static_cast<std::int16_t>(entry.value), hero ? 1 : 0);
        // An unknown level gets no words, so that value_text prints the number alone.
        return name == UNKNOWN_CODE_TEXT ? "" : std::string(name);
    }
    // The loaded tables go along because the words for some codes come from the game itself, as
    // with an owner shown by the wizard's name.
    return code_words(field.words, entry.value, &save.tables);
}

FieldEntry entry_of(const SaveBytes& save, const TableLayout& table, std::size_t index,
                    const FieldLayout& field, std::uint32_t entry) {
    // The members are given in the order FieldEntry declares them. The offset is counted from the
    // start of the file: record, then field, then as many strides as there are entries before this
    // one.
    FieldEntry found{
        &table, index, &field, entry, table.record_offset(index) + field.offset + entry * field.stride,
        "",     0,     "",     "",    ""};
    found.name = std::string(table.name()) + "[" + std::to_string(index) + "]." + std::string(field.name);
    if (field.count > 1) found.name += "[" + std::to_string(entry) + "]";
    // A text has no number and no words: `value` stays 0 and `words` empty, and the writers look
    // at the type to pick `text` instead.
    if (field.type == FieldType::text) {
        for (std::uint32_t b = 0; b < field.size; ++b) {
            const std::uint8_t byte = byte_of(save, found.offset + b);
            // What stands after the first zero byte is not part of the text, even within the
            // field.
            if (byte == 0) break;
            found.text += code_page_437_character(byte);
        }
    } else {
        // The value is set before value_words is called, since that reads it from `found`.
        found.value = stored_value(save, field.type, found.offset);
        found.words = value_words(save, found);
    }
    // These words come from the position in the list and not from the bytes, so they are looked up
    // for texts too.
    if (field.entries != FieldWords::none) found.entry_words = code_words(field.entries, entry, &save.tables);
    return found;
}

std::optional<LeftOutRecord> left_out_record(const SaveBytes& save, const TableLayout& table,
                                             std::size_t index) {
    // Goes through the list from its start at each call, which suits the questions about one byte;
    // bytes_text walks the list once by itself.
    for (LeftOutRecord& record : left_out_records(save.tables))
        if (record.table == table.table && record.index == index) return std::move(record);
    return std::nullopt;
}

// "units[12].owner = 1 (Orgrim Blackmaw)", "wizards[0].spells[5] (War Bears) = 1 (Can Be Studied)".
// " = 1 (Can Be Studied)", " = \"Veyra\"".
std::string value_text(const FieldEntry& entry) {
    // The text goes between the quotes unescaped; only the JSON writer escapes.
    if (entry.field->type == FieldType::text) return " = \"" + entry.text + "\"";
    std::string text = " = " + std::to_string(entry.value);
    if (!entry.words.empty()) text += " (" + entry.words + ")";
    return text;
}

std::string entry_text(const FieldEntry& entry) {
    std::string text = entry.name;
    if (!entry.entry_words.empty()) text += " (" + entry.entry_words + ")";
    return text + value_text(entry);
}

std::string left_out_text(const LeftOutRecord& record) {
    return std::string(game_table_name(record.table)) + "[" + std::to_string(record.index) + "] at offset " +
           std::to_string(record.offset) + " is left out: " + record.why.text;
}

// Right-aligned in 6 columns. A longer offset is not cut, which is why bytes_text measures the
// result before it indents.
std::string offset_text(std::uint64_t offset) {
    std::string text = std::to_string(offset);
    return text.size() < 6 ? std::string(6 - text.size(), ' ') + text : text;
}

std::string hex_byte(std::uint8_t byte) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    return {DIGITS[byte >> 4], DIGITS[byte & 0xF]};
}

// The minimum is taken in 64 bits and is never more than `to`, so the cast back loses nothing.
std::uint32_t cut_at_file(const SaveBytes& save, std::uint32_t to) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(to, save.bytes.size()));
}

using Writer = LayoutJsonWriter;
// Empty means that there are no words, and null says so more plainly than an empty string.
void text_or_null(Writer& json, std::string_view value) {
    if (value.empty())
        json.Null();
    else
        text(json, value);
}

void write_entry(Writer& json, const FieldEntry& entry) {
    json.StartObject();
    key(json, "name");
    text(json, entry.name);
    key(json, "table");
    text(json, entry.table->name());
    key(json, "index");
    json.Uint64(entry.index);
    key(json, "field");
    text(json, entry.field->name);
    key(json, "entry");
    // Null for a field that is not a list, so it can be told from entry 0 of one.
    if (entry.field->count > 1)
        json.Uint(entry.entry);
    else
        json.Null();
    key(json, "offset");
    json.Uint(entry.offset);
    key(json, "size");
    json.Uint(entry.field->size);
    key(json, "type");
    text(json, type_name(entry.field->type));
    key(json, "value");
    // A string for a text and a number for the rest; "type" above tells a reader which to expect.
    if (entry.field->type == FieldType::text)
        text(json, entry.text);
    else
        json.Int64(entry.value);
    key(json, "words");
    text_or_null(json, entry.words);
    key(json, "entry_words");
    text_or_null(json, entry.entry_words);
    json.EndObject();
}

void write_left_out(Writer& json, const LeftOutRecord& record) {
    json.StartObject();
    key(json, "table");
    text(json, game_table_name(record.table));
    key(json, "index");
    json.Uint64(record.index);
    key(json, "offset");
    json.Uint(record.offset);
    key(json, "why");
    text(json, record.why.text);
    json.EndObject();
}

// Leaves the outermost object open for the caller's own members; finish_document closes it.
void start_document(Writer& json, const SaveBytes& save) {
    json.SetIndent(' ', 2);
    json.StartObject();
    key(json, "format");
    text(json, "quillmark-bytes/1");
    key(json, "file");
    text(json, save.path);
    key(json, "bytes");
    json.Uint64(save.bytes.size());
}

std::string finish_document(Writer& json, rapidjson::StringBuffer& buffer) {
    // The object is closed before the buffer is read, or the text returned would lack its last
    // brace.
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}
}  // namespace

std::vector<FieldEntry> entries_between(const SaveBytes& save, std::uint32_t from, std::uint32_t to) {
    std::vector<FieldEntry> entries;
    for (const TableLayout& table : TABLE_LAYOUTS)
        for (std::size_t index = 0; index < table.count; ++index) {
            const std::uint32_t record = table.record_offset(index);
            // Passes over records that lie wholly outside the range. For 50-byte records, the one
            // at 100 is skipped when `from` is 150, as its last byte is 149.
            if (record >= to || record + table.record_size <= from) continue;
            for (const FieldLayout& field : table.fields)
                for (std::uint32_t entry = 0; entry < field.count; ++entry) {
                    const std::uint32_t at = record + field.offset + entry * field.stride;
                    // An entry counts by its first byte alone: a two-byte value at 15 is not
                    // listed for a range from 16, but one at the last byte of the range is, with
                    // its whole value.
                    if (at >= from && at < to) entries.push_back(entry_of(save, table, index, field, entry));
                }
        }
    // The records of nested tables lie between the fields of others, so the order of the tables is
    // not that of the file. bytes_text needs ascending offsets for its single pass over the
    // entries.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FieldEntry& a, const FieldEntry& b) { return a.offset < b.offset; });
    return entries;
}

std::optional<RecordName> parse_record_name(std::string_view name) {
    const std::size_t open = name.find('[');
    if (open == std::string_view::npos || !name.ends_with("]")) return std::nullopt;
    const TableLayout* table = table_named(name.substr(0, open));
    // The closing bracket is known to come after the opening one, so the length cannot wrap:
    // "units[12]" has 9 characters with the bracket at 5, which leaves the 2 from position 6.
    const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
    std::size_t index = 0;
    // Takes decimal digits only, without sign or spaces, and reports a number too large for the
    // index. It stops quietly at other characters, so `end` is compared below to refuse "1x".
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (table == nullptr || digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        index >= table->count)
        return std::nullopt;
    return RecordName{table, index};
}

std::string bytes_text(const SaveBytes& save, std::uint32_t from, std::uint32_t to) {
    const std::uint32_t end = cut_at_file(save, to);
    const std::vector<FieldEntry> entries = entries_between(save, from, end);
    // The loop below stops at the first of these that begins past the line, so it counts on them
    // being in order of offset.
    const std::vector<LeftOutRecord> left_out = left_out_records(save.tables);
    std::string out;
    // Both positions only move forward, so each entry is printed once, on the line that holds its
    // first byte.
    std::size_t next_entry = 0;
    std::size_t next_left_out = 0;
    // Lines are counted from `from` and not from a multiple of 16: a dump from 20 has lines at 20,
    // 36 and so on.
    for (std::uint32_t line = from; line < end; line += BYTES_PER_LINE) {
        const std::uint32_t line_end = std::min(end, line + BYTES_PER_LINE);
        // A record left out is said so before the line its first byte is on, or before the
        // first line of a dump that begins inside it.
        for (; next_left_out < left_out.size(); ++next_left_out) {
            const LeftOutRecord& record = left_out[next_left_out];
            const std::uint32_t record_end = record.offset + table_layout(record.table).record_size;
            if (record.offset >= line_end) break;
            // Records that end before the dump begins are passed over without a word.
            if (record_end > from) out += left_out_text(record) + "\n";
        }
        std::string hex;
        std::string characters;
        for (std::uint32_t at = line; at < line + BYTES_PER_LINE; ++at) {
            // An extra space after the eighth byte, which makes `hex` 49 characters long on every
            // line.
            if (at == line + BYTES_PER_LINE / 2) hex += " ";
            if (at < line_end) {
                hex += " " + hex_byte(save.bytes[at]);
                const std::uint8_t byte = save.bytes[at];
                // A zero byte is shown as a dot, and the hex beside it tells it from a real one. A
                // character can take more than one byte in the string, so the indent below counts
                // BYTES_PER_LINE and not the size of `characters`.
                characters += byte == 0 ? std::string_view(".") : code_page_437_character(byte);
            } else {
                // A short last line is filled up with blanks, so that its bar and fields stand
                // under those above.
                hex += "   ";
                characters += " ";
            }
        }
        // With an offset of 6 columns, fields begin after 78: 6 + 1 + 49 + 3 + 16 + 1 + 2.
        std::string text = offset_text(line) + " " + hex + "  |" + characters + "|";
        bool first = true;
        for (; next_entry < entries.size() && entries[next_entry].offset < line_end; ++next_entry) {
            if (first) {
                out += text + "  " + entry_text(entries[next_entry]) + "\n";
                first = false;
            } else {
                // Under the first field: past the offset, the hex, the characters and their bars.
                out +=
                    std::string(offset_text(line).size() + 1 + hex.size() + 3 + BYTES_PER_LINE + 1 + 2, ' ') +
                    entry_text(entries[next_entry]) + "\n";
            }
        }
        // No field begins on this line, so its bytes are printed alone; a value running on from
        // the line before is not named again.
        if (first) out += text + "\n";
    }
    // True only when the file is shorter than the range asked for, since `end` is otherwise `to`.
    if (end < to)
        out += "The file ends at byte " + std::to_string(save.bytes.size()) +
               "; the bytes after it are not in it, and a load reads them as 0.\n";
    return out;
}

std::string bytes_json(const SaveBytes& save, std::uint32_t from, std::uint32_t to) {
    const std::uint32_t end = cut_at_file(save, to);
    rapidjson::StringBuffer buffer;
    Writer json(buffer);
    start_document(json, save);
    key(json, "offset");
    json.Uint(from);
    key(json, "size");
    // With `from` past the end of the file, `end` is the smaller and the unsigned subtraction
    // would wrap. From 500 in a file of 400 bytes the size is 0, and "hex" stays empty.
    json.Uint(end > from ? end - from : 0);
    key(json, "hex");
    std::string hex;
    for (std::uint32_t at = from; at < end; ++at) hex += hex_byte(save.bytes[at]);
    text(json, hex);
    key(json, "fields");
    json.StartArray();
    for (const FieldEntry& entry : entries_between(save, from, end)) write_entry(json, entry);
    json.EndArray();
    key(json, "left_out");
    json.StartArray();
    for (const LeftOutRecord& record : left_out_records(save.tables)) {
        const std::uint32_t record_end = record.offset + table_layout(record.table).record_size;
        // Any shared byte is enough, so a record that only reaches into the range is told too.
        if (record.offset < end && record_end > from) write_left_out(json, record);
    }
    json.EndArray();
    return finish_document(json, buffer);
}

namespace {
// The entry holding byte `offset`, and the byte of it, from what holds the byte.
std::optional<FieldEntry> entry_holding(const SaveBytes& save, const ByteOwner& owner) {
    // Without a field there may be no table either, so this comes before the table is
    // dereferenced.
    if (owner.field == nullptr) return std::nullopt;
    return entry_of(save, *owner.table, owner.index, *owner.field, owner.entry);
}
}  // namespace

std::string byte_at_text(const SaveBytes& save, std::uint64_t offset) {
    std::string out = std::to_string(offset) + ": ";
    // The answer goes on after this: the layout still says what a full-length file holds at that
    // place, with missing bytes taken as 0.
    if (offset >= save.bytes.size())
        out += "past the end of the file (" + std::to_string(save.bytes.size()) + " bytes); ";
    // Compared in 64 bits before the cast, as an offset of 4294967296 would otherwise turn into 0
    // and be answered as the first byte.
    const ByteOwner owner =
        offset < SAVED_GAME_BYTES ? owner_of_byte(static_cast<std::uint32_t>(offset)) : ByteOwner{};
    if (owner.table == nullptr) return out + "in no record: not read\n";
    out += "byte " + std::to_string(offset - owner.record_offset) + " of " +
           std::string(owner.table->name()) + "[" + std::to_string(owner.index) + "] (at offset " +
           std::to_string(owner.record_offset) + "): ";
    const std::optional<FieldEntry> entry = entry_holding(save, owner);
    if (!entry) {
        out += "not read\n";
    } else {
        const FieldLayout& field = *entry->field;
        std::string storage(type_name(field.type));
        if (field.type == FieldType::text) storage += " of " + std::to_string(field.size) + " bytes";
        // Which byte of the value it is gets told only when there is more than one; the value
        // printed after it is that of the whole entry.
        if (field.size > 1) out += "byte " + std::to_string(owner.byte_in_entry) + " of ";
        out += entry->name;
        if (!entry->entry_words.empty()) out += " (" + entry->entry_words + ")";
        out += ", " + storage + value_text(*entry) + "\n";
    }
    // The unit table begins inside the last city: its bytes there are the city's too.
    for (const TableLayout& table : TABLE_LAYOUTS) {
        // Looks for other records that span the same byte. Nested tables are passed over, since
        // owner_of_byte has already gone down into them.
        if (&table == owner.table || is_nested(table) || offset < table.offset ||
            offset >= table.offset + table.count * table.record_size)
            continue;
        const auto index = static_cast<std::size_t>((offset - table.offset) / table.record_size);
        // A hero's byte lies in its wizard's record as a matter of course, so that pair is not
        // reported as an overlap.
        if (owner.table->table != GameTable::heroes || table.table != GameTable::wizards)
            out += "also byte " + std::to_string(offset - table.record_offset(index)) + " of " +
                   std::string(table.name()) + "[" + std::to_string(index) +
                   "], which does not read it either\n";
    }
    // Asked for the innermost record, so for a hero's byte it is the hero that is looked up and
    // not the wizard around it.
    if (const auto left_out = left_out_record(save, *owner.table, owner.index))
        out += left_out_text(*left_out) + "\n";
    return out;
}

std::string byte_at_json(const SaveBytes& save, std::uint64_t offset) {
    rapidjson::StringBuffer buffer;
    Writer json(buffer);
    start_document(json, save);
    key(json, "offset");
    json.Uint64(offset);
    key(json, "byte");
    // Null past the end of the file, although "field" below can still have a value, made with
    // zeros for the missing bytes.
    if (offset < save.bytes.size())
        json.Uint(save.bytes[static_cast<std::size_t>(offset)]);
    else
        json.Null();
    const ByteOwner owner =
        offset < SAVED_GAME_BYTES ? owner_of_byte(static_cast<std::uint32_t>(offset)) : ByteOwner{};
    key(json, "record");
    if (owner.table == nullptr) {
        json.Null();
    } else {
        json.StartObject();
        key(json, "table");
        text(json, owner.table->name());
        key(json, "index");
        json.Uint64(owner.index);
        key(json, "offset");
        json.Uint(owner.record_offset);
        key(json, "byte");
        json.Uint64(offset - owner.record_offset);
        json.EndObject();
    }
    // Outside every record there is nothing to look up, and the table pointer is null.
    const std::optional<FieldEntry> entry =
        owner.table != nullptr ? entry_holding(save, owner) : std::nullopt;
    // Says whether a field of the layout covers the byte, not whether the file is long enough to
    // hold it.
    key(json, "read");
    json.Bool(entry.has_value());
    key(json, "field");
    if (entry)
        write_entry(json, *entry);
    else
        json.Null();
    // Counted within one entry of a list, like the size that "field" gives.
    key(json, "byte_in_field");
    if (entry)
        json.Uint(owner.byte_in_entry);
    else
        json.Null();
    key(json, "left_out");
    // The table is tested first here too, since left_out_record takes it by reference.
    const auto left_out =
        owner.table != nullptr ? left_out_record(save, *owner.table, owner.index) : std::nullopt;
    if (left_out)
        write_left_out(json, *left_out);
    else
        json.Null();
    return finish_document(json, buffer);
}
