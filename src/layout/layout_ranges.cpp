// The bytes the layout reads and those it does not.
#include "layout/layout_ranges.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Ranges of the bytes in [0, size) that no range of `read` covers; read ranges may overlap and
// come in any order.
std::vector<ByteRange> gaps(std::vector<ByteRange> read, std::uint32_t size) {
    // With the ranges in order of their start, one pass is enough: no later range can begin before
    // a gap already written.
    std::sort(read.begin(), read.end(),
              [](const ByteRange& a, const ByteRange& b) { return a.offset < b.offset; });
    std::vector<ByteRange> ranges;
    std::uint32_t at = 0;  // the first byte not known to be read
    for (const ByteRange& range : read) {
        // An empty range would cut a gap in two: with size 10, {4, 0} would give {0, 4} and {4, 6}
        // in place of {0, 10}.
        if (range.size == 0) continue;
        // Cut at `size`, so a range that begins or ends past it neither adds bytes beyond the end
        // nor makes the last subtraction wrap.
        const std::uint32_t begin = std::min(range.offset, size);
        if (begin > at) ranges.push_back({at, begin - at});
        // The larger of the two, because a range inside an earlier one must not move back: after
        // {0, 8}, {2, 2} leaves `at` at 8.
        at = std::max(at, std::min(range.offset + range.size, size));
    }
    if (at < size) ranges.push_back({at, size - at});
    return ranges;
}
}  // namespace

// A table of the file's own is one group of all its records; a nested one is split into groups.
bool is_nested(const TableLayout& table) { return table.per_group != table.count; }

// An inner table belongs to `table` when its groups repeat at the length of the record and its
// first record begins inside the first record, past its first byte. With a table at 100 of 50-byte
// records, an inner table at 120 gets offset 20.
std::vector<NestedTable> nested_tables(const TableLayout& table) {
    std::vector<NestedTable> nested;
    for (const TableLayout& inner : TABLE_LAYOUTS)
        if (is_nested(inner) && inner.group_stride == table.record_size && inner.offset > table.offset &&
            inner.offset < table.offset + table.record_size)
            nested.push_back({&inner, inner.offset - table.offset});
    return nested;
}

std::vector<ByteRange> unread_in_record(const TableLayout& table) {
    // Each entry of a list is its own range, so the bytes between entries count as unread: size 2
    // with stride 4 leaves 2 bytes after each entry but the last.
    std::vector<ByteRange> read;
    for (const FieldLayout& field : table.fields)
        for (std::uint32_t entry = 0; entry < field.count; ++entry)
            read.push_back({field.offset + entry * field.stride, field.size});
    for (const NestedTable& inner : nested_tables(table))
        read.push_back({inner.offset, inner.table->per_group * inner.table->record_size});
    return gaps(std::move(read), table.record_size);
}

std::vector<ByteRange> unread_in_file() {
    // Nested tables are left out because the records that hold them already cover their bytes.
    std::vector<ByteRange> read;
    for (const TableLayout& table : TABLE_LAYOUTS)
        if (!is_nested(table)) read.push_back({table.offset, table.count * table.record_size});
    return gaps(std::move(read), SAVED_GAME_BYTES);
}

const FieldLayout* field_holding(const TableLayout& table, std::uint32_t at, std::uint32_t& entry,
                                 std::uint32_t& byte_in_entry) {
    // `entry` and `byte_in_entry` are set only when a field is found; on null they keep what the
    // caller had in them.
    const FieldLayout* found = nullptr;
    // The later row of two that read a byte: the item's icon rather than the name it ends.
    for (const FieldLayout& field : table.fields) {
        if (at < field.offset || at >= field.end()) continue;
        const std::uint32_t from = at - field.offset;
        // Skips the bytes between entries. For offset 10, size 2 and stride 4, byte 15 is byte 1
        // of entry 1, while byte 16 lies 2 into its stride and belongs to nothing.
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
        // The loop goes on after a match, which is how the later of two overlapping tables wins.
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
        // Inner records are numbered through all groups: slot 3 of record 2, with 6 to a group, is
        // index 15.
        owner.index = owner.index * inner.table->per_group + slot;
        owner.table = inner.table;
        owner.record_offset = owner.table->record_offset(owner.index);
        // field_holding counts from the start of the innermost record, so the distance is taken
        // again from there.
        at = offset - owner.record_offset;
        break;
    }
    owner.field = field_holding(*owner.table, at, owner.entry, owner.byte_in_entry);
    return owner;
}

std::string_view type_name(FieldType type) {
    // Indexed by the value of the enum, so the names have to stand in its order; the assertion
    // checks only how many there are.
    constexpr std::array<std::string_view, 7> NAMES = {"u8", "s8", "u16", "s16", "s32", "text", "bits"};
    static_assert(NAMES.size() == static_cast<std::size_t>(FieldType::bits) + 1);
    return NAMES[static_cast<std::size_t>(type)];
}

const TableLayout* table_named(std::string_view name) {
    const auto found = std::find_if(TABLE_LAYOUTS.begin(), TABLE_LAYOUTS.end(),
                                    [name](const TableLayout& table) { return table.name() == name; });
    // Points into TABLE_LAYOUTS, so the caller does not own it.
    return found == TABLE_LAYOUTS.end() ? nullptr : &*found;
}
