// Each table's records as JSON, written from their descriptions in the report's order.
#include "json/game_json.hpp"

#include <span>

#include "json/json_printer.hpp"
#include "report/record_descriptions.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
using Json = JsonOutput;

void write_left_out(Json& json, const GameTables& tables) {
    json.key("left_out");
    json.start_array();
    for (const LeftOutRecord& record : left_out_records(tables)) {
        json.start_object();
        json.key("table");
        json.word(game_table_name(record.table));
        json.field("index", static_cast<std::int64_t>(record.index));
        json.field("offset", record.offset);
        json.key("field");
        json.text(record.why.field);
        json.key("value");
        if (record.why.value)
            json.number(*record.why.value);
        else
            json.null();
        json.key("condition");
        json.text(record.why.text);
        json.end_object();
    }
    json.end_array();
}
}  // namespace

namespace {
// One record of the table, composed in a copy of the writer's composer in a local variable:
// every call on it is inlined into this one function, so that nothing takes the copy's address
// and its state stays in registers from field to field; the copy is handed back at the end.
// Each layout has a function of its own, so that what differs between them is settled when
// compiling. Measured on the whole process (Release, instructions a byte written), the record
// written straight through the writer / inlined without the copy / both: json of the full game
// 4.72 / 4.19 / 3.20; json --lines of 200 generated saves 5.56 / 4.89 / 3.58; their pretty JSON
// 4.87 / 4.34 / 3.37. The copy without the inlining takes more than neither (4.98 on the full
// game): its address then reaches every call.
template <GameTable table, JsonComposer::Layout layout>
[[gnu::flatten]] void write_table_record(JsonOutput& json, std::size_t index, const GameTables& tables) {
    JsonComposer composer = json.composer();
    composer.same_layout(layout);
    composer.start_object();
    composer.field("index", static_cast<std::int64_t>(index));
    JsonPrinter printer(composer);
    describe_table_record<table>(printer, tables, index);
    composer.end_object();
    json.composer() = composer;
}

template <GameTable table>
void write_table_record(JsonOutput& json, std::size_t index, const GameTables& tables) {
    if (json.layout() == JsonComposer::Layout::pretty)
        write_table_record<table, JsonComposer::Layout::pretty>(json, index, tables);
    else
        write_table_record<table, JsonComposer::Layout::compact>(json, index, tables);
}
}  // namespace

void write_json_record(JsonOutput& json, GameTable table, std::size_t index, const GameTables& tables) {
    visit_table(table, [&](auto kind) { write_table_record<decltype(kind)::value>(json, index, tables); });
}

void write_source_fields(JsonOutput& json, const JsonSource& source) {
    json.key("file");
    json.system_text(source.path);
    json.field("bytes", static_cast<std::int64_t>(source.length));
}

void write_game_json(JsonOutput& json, const JsonSource& source, const GameTables& tables) {
    json.start_object();
    json.key("format");
    json.word(JSON_FORMAT);
    write_source_fields(json, source);
    json.field("missing_bytes", source.length < SAVED_GAME_BYTES_READ
                                    ? static_cast<std::int64_t>(SAVED_GAME_BYTES_READ - source.length)
                                    : 0);
    // Only a file longer than a saved game has the key, so that every other document stays as it was.
    if (source.length > SAVED_GAME_BYTES) {
        json.key("longer_than_a_saved_game");
        json.boolean(true);
    }
    for (const RecordKind& kind : RECORD_KINDS) {
        json.key(kind.name);
        json.start_array();
        for (std::size_t index = 0; index < kind.count; ++index)
            if (kind.in_use(tables, index)) write_json_record(json, kind.table, index, tables);
        json.end_array();
    }
    write_left_out(json, tables);
    json.end_object();
}
