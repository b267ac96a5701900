// What the codes of a field mean: the vocabulary's lookup a field goes through, by its tag in the
// layout's table, and which codes it names.
#pragma once

// Private to layout, its reading of the record tables: other modules call layout_outputs.hpp,
// save_bytes.hpp and record_hex.hpp.
#if !defined(QMARK_MODULE_LAYOUT) && !defined(QMARK_TESTS)
#error "layout/field_words.hpp is private to its module"
#endif

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "savegame/game_tables.hpp"
#include "savegame/saved_game_layout.hpp"

struct WordsFacts {
    std::string_view name;  // "portrait", as the description's enums and the JSON call it
    std::string_view what;  // "the wizard's portrait", for a person
    // A closed table names the same codes in every saved game; the owners are the wizards of the
    // game itself, and a unit's level has two tables, a hero's and any other unit's.
    bool closed;
};

WordsFacts words_facts(FieldWords words);

// The words for one stored code, "" for a code the table does not name (or for `none`). The
// owners' names are those of `tables`; with no tables, "Wizard N" and "Rebels".
std::string code_words(FieldWords words, std::int64_t code, const GameTables* tables);

// Every code a closed table names, in order, with its words, among the codes a field of `type`
// can hold.
struct NamedCode {
    std::int64_t code;
    std::string words;
};
std::vector<NamedCode> named_codes(FieldWords words, FieldType type);

// The words of bit `bit` (0 for the bit of value 0x01) of entry `entry` of a field of bits.
std::string bit_words(FieldWords words, std::uint32_t entry, std::uint32_t bit);
