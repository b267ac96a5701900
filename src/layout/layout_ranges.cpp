// The bytes the layout reads and those it does not.
#include "layout/layout_ranges.hpp"

#include <algorithm>

namespace {
// Ranges of the bytes in [0, size) that `taken` does not mark.
std::vector<ByteRange> gaps(const std::vector<bool>& taken) {
    std::vector<ByteRange> ranges;
    for (std::uint32_t at = 0; at < taken.size();) {
        if (taken[at]) {
            ++at;
            continue;
        }
        std::uint32_t end = at;
        while (end < taken.size() && !taken[end]) ++end;
        ranges.push_back({at, end - at});
        at = end;
    }
    return ranges;
}

void mark(std::vector<bool>& taken, std::uint32_t from, std::uint32_t size) {
    for (std::uint32_t at = from; at < from + size && at < taken.size(); ++at) taken[at] = true;
}
}  // namespace

bool is_nested(const TableLayout& table) { return table.per_group != table.count; }

std::vector<NestedTable> nested_tables(const TableLayout& table) {
    std::vector<NestedTable> nested;
    for (const TableLayout& inner : TABLE_LAYOUTS)
        if (is_nested(inner) && inner.group_stride == table.record_size && inner.offset > table.offset &&
            inner.offset < table.offset + table.record_size)
            nested.push_back({&inner, inner.offset - table.offset});
    return nested;
}

std::vector<ByteRange> unread_in_record(const TableLayout& table) {
    std::vector<bool> taken(table.record_size, false);
    for (const FieldLayout& field : table.fields)
        for (std::uint32_t entry = 0; entry < field.count; ++entry)
            mark(taken, field.offset + entry * field.stride, field.size);
    for (const NestedTable& inner : nested_tables(table))
        mark(taken, inner.offset, inner.table->per_group * inner.table->record_size);
    return gaps(taken);
}

std::vector<ByteRange> unread_in_file() {
    std::vector<bool> taken(SAVED_GAME_BYTES, false);
    for (const TableLayout& table : TABLE_LAYOUTS)
        if (!is_nested(table)) mark(taken, table.offset, table.count * table.record_size);
    return gaps(taken);
}

const FieldLayout* field_holding(const TableLayout& table, std::uint32_t at, std::uint32_t& entry,
                                 std::uint32_t& byte_in_entry) {
    const FieldLayout* found = nullptr;
    // The later row of two that read a byte: the item's icon rather than the name it ends.
    for (const FieldLayout& field : table.fields) {
        if (at < field.offset || at >= field.end()) continue;
        const std::uint32_t from = at - field.offset;
        if (from % field.stride >= field.size) continue;
        found = &field;
        entry = from / field.stride;
        byte_in_entry = from % field.stride;
    }
    return found;
}

ByteOwner owner_of_byte(std::uint32_t offset) {
    ByteOwner owner;
    for (const TableLayout& table : TABLE_LAYOUTS) {
        if (is_nested(table)) continue;
        if (offset < table.offset || offset >= table.offset + table.count * table.record_size) continue;
        owner.table = &table;
        owner.index = (offset - table.offset) / table.record_size;
        owner.record_offset = table.record_offset(owner.index);
    }
    if (owner.table == nullptr) return owner;
    std::uint32_t at = offset - owner.record_offset;
    for (const NestedTable& inner : nested_tables(*owner.table)) {
        const std::uint32_t size = inner.table->per_group * inner.table->record_size;
        if (at < inner.offset || at >= inner.offset + size) continue;
        const std::uint32_t slot = (at - inner.offset) / inner.table->record_size;
        owner.index = owner.index * inner.table->per_group + slot;
        owner.table = inner.table;
        owner.record_offset = owner.table->record_offset(owner.index);
        at = offset - owner.record_offset;
        break;
    }
    owner.field = field_holding(*owner.table, at, owner.entry, owner.byte_in_entry);
    return owner;
}

std::string_view type_name(FieldType type) {
    switch (type) {
        case FieldType::u8:
            return "u8";
        case FieldType::s8:
            return "s8";
        case FieldType::u16:
            return "u16";
        case FieldType::s16:
            return "s16";
        case FieldType::s32:
            return "s32";
        case FieldType::text:
            return "text";
        case FieldType::bits:
            return "bits";
    }
    return "";
}

const TableLayout* table_named(std::string_view name) {
    const auto found = std::find_if(TABLE_LAYOUTS.begin(), TABLE_LAYOUTS.end(),
                                    [name](const TableLayout& table) { return table.name() == name; });
    return found == TABLE_LAYOUTS.end() ? nullptr : &*found;
}
