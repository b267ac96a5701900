// A loaded saved game as JSON: its records in use, each field under its name, every coded field
// as {"code", "name"}, what the report derives from them, and the records left out.
//
// Other outputs that write records as JSON (diff --json) call write_json_record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/json_output.hpp"
#include "savegame/game_tables.hpp"
#include "savegame/left_out.hpp"

// The value of "format" in every document: the name and version of its layout.
inline constexpr std::string_view JSON_FORMAT = "quillmark/2";

// One record as the json command writes it in its table's array: an object with "index" and every
// field, whether or not the record is in use.
void write_json_record(JsonOutput& json, GameTable table, std::size_t index, const GameTables& tables);

// What one document says about where its game came from.
struct JsonSource {
    std::string_view path;  // as the user gave it
    // The file's length in bytes; for a pipe, the bytes read, which stop one past a saved game.
    std::uint64_t length;
};

// The keys "file" and "bytes" of the object being written, from `source`.
void write_source_fields(JsonOutput& json, const JsonSource& source);

// The whole document of one saved game: "format", "file", "bytes", "missing_bytes",
// "longer_than_a_saved_game" for a file that is, the five tables' records in use, and
// "left_out". Ends the object, not the JSON text.
void write_game_json(JsonOutput& json, const JsonSource& source, const GameTables& tables);
