// The bytes of a saved game that the layout reads, and those it does not: of the file, of each
// record, and which field holds a given byte.
#pragma once

// Private to layout, its reading of the record tables: other modules call layout_outputs.hpp,
// save_bytes.hpp and record_hex.hpp.
#if !defined(QMARK_MODULE_LAYOUT) && !defined(QMARK_TESTS)
#error "layout/layout_ranges.hpp is private to its module"
#endif

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "savegame/saved_game_layout.hpp"

struct ByteRange {
    std::uint32_t offset;
    std::uint32_t size;
};

// The bytes of a record of `table` that none of its rows reads, nor a table inside it (the hero
// slots of a wizard), as ranges from the record's start.
std::vector<ByteRange> unread_in_record(const TableLayout& table);

// The bytes of the file outside every record of every table, up to a saved game's length.
std::vector<ByteRange> unread_in_file();

// The tables that lie inside another's records (heroes), and the offset in that record of their
// first: nothing for a table of the file's own.
struct NestedTable {
    const TableLayout* table;
    std::uint32_t offset;  // in the record of the table holding it
};
std::vector<NestedTable> nested_tables(const TableLayout& table);
bool is_nested(const TableLayout& table);

// What holds a byte of the file: the record (by table and index, its offset in the file), and the
// field, the entry of a list and the byte of that entry. A byte the loader does not read has no
// field; one outside every record has no table either. The record is the innermost one: a hero
// slot's byte is the hero's, not its wizard's. Of two records holding a byte (the last city and
// the first unit share 4 bytes that neither reads), the later table's.
struct ByteOwner {
    const TableLayout* table = nullptr;
    std::size_t index = 0;
    std::uint32_t record_offset = 0;
    const FieldLayout* field = nullptr;
    std::uint32_t entry = 0;
    std::uint32_t byte_in_entry = 0;
};
ByteOwner owner_of_byte(std::uint32_t offset);

// The field of `table` holding byte `at` of its record, with the entry and its byte.
const FieldLayout* field_holding(const TableLayout& table, std::uint32_t at, std::uint32_t& entry,
                                 std::uint32_t& byte_in_entry);

// "u8", "s8", "u16", "s16", "s32", "text", "bits".
std::string_view type_name(FieldType type);

// A table by the name the outputs call it, or nothing.
const TableLayout* table_named(std::string_view name);
