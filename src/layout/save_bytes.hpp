// A saved game's bytes beside what they are: a dump of 16 bytes a line with the code page 437
// characters and the fields each line holds, or the one field that holds a given byte.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savegame/game_tables.hpp"
#include "savegame/left_out.hpp"
#include "savegame/saved_game_layout.hpp"

// The save: its bytes as the file holds them (all of them, however long), and its loaded tables.
struct SaveBytes {
    std::string_view path;
    std::span<const std::uint8_t> bytes;
    const GameTables& tables;
};

// One entry of one field of one record: where it lies in the file and what it holds.
struct FieldEntry {
    const TableLayout* table;
    std::size_t index;
    const FieldLayout* field;
    std::uint32_t entry;      // 0 for a field that is no list
    std::uint32_t offset;     // of its first byte in the file
    std::string name;         // "units[12].owner", "wizards[0].spells[5]"
    std::int64_t value;       // a number's stored value; a text's is `text`
    std::string text;         // a text's characters (UTF-8), up to its first zero byte
    std::string words;        // what the stored value means, "" for a number that means itself
    std::string entry_words;  // what the entry of a list stands for ("War Bears"), or ""
};

// Every field entry whose first byte lies in [from, to), in the order of their offsets.
std::vector<FieldEntry> entries_between(const SaveBytes& save, std::uint32_t from, std::uint32_t to);

// A record named as the outputs name it, "units[12]"; nothing for a table or index there is not.
struct RecordName {
    const TableLayout* table;
    std::size_t index;
};
std::optional<RecordName> parse_record_name(std::string_view name);

// The dump of bytes [from, to) of the file (cut at its end), each line with the fields it holds,
// a record that the checks leave out said so and why before its first line.
std::string bytes_text(const SaveBytes& save, std::uint32_t from, std::uint32_t to);
std::string bytes_json(const SaveBytes& save, std::uint32_t from, std::uint32_t to);

// What holds byte `offset`: its record, its place in it, the field, its stored value and words,
// or that it is not read.
std::string byte_at_text(const SaveBytes& save, std::uint64_t offset);
std::string byte_at_json(const SaveBytes& save, std::uint64_t offset);
