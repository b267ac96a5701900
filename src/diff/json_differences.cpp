// The differences as JSON: for each section compared, its records that differ, each with its
// changes in the report's words and the old and new record as the json command writes them.
#include "diff/json_differences.hpp"

#include <cstdint>
#include <string>

#include "diff/diff.hpp"
#include "diff/record_differences.hpp"
#include "json/game_json.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
void write_source(JsonOutput& json, std::string_view key, const JsonSource& source) {
    json.key(key);
    json.start_object();
    write_source_fields(json, source);
    json.end_object();
}

// The texts read from the saved game as JSON reads them, each byte a character of code page 437
// in UTF-8, while the blocks are written: the program's own texts around them (a tab in
// "Nature: \t5") stay as they are, and a change's texts are UTF-8 throughout.
void write_saved_as_utf8(OutputWriter& out, std::string_view saved) {
    out.text(code_page_437_as_utf8(saved));
}

void utf8_text(JsonOutput& json, std::string_view key, std::string_view text) {
    json.key(key);
    json.text(text);
}

// One change, with the keys its kind has: "caption", then "old" and "new" (a field), "entry",
// "old" and "new" (a list line that changed), "removed" or "added" (a list line).
void write_change(JsonOutput& json, const Change& change) {
    json.start_object();
    json.key("caption");
    json.text(change.caption);
    switch (change.kind) {
        case Change::Kind::entry:
            utf8_text(json, "entry", change.entry);
            [[fallthrough]];
        case Change::Kind::field:
            utf8_text(json, "old", change.old_text);
            utf8_text(json, "new", change.new_text);
            break;
        case Change::Kind::removed:
            utf8_text(json, "removed", change.old_text);
            break;
        case Change::Kind::added:
            utf8_text(json, "added", change.new_text);
            break;
    }
    json.end_object();
}

struct JsonWalk {
    JsonOutput& json;
    std::string name;  // kept from record to record
};

bool write_difference(void* context, const RecordDifference& difference) {
    JsonWalk& walk = *static_cast<JsonWalk*>(context);
    JsonOutput& json = walk.json;
    json.start_object();
    json.field("index", static_cast<std::int64_t>(difference.index));
    walk.name.clear();
    {
        OutputWriter name_out(string_sink(walk.name), LineEnds::lf);
        name_out.write_names_with(write_saved_as_utf8);
        write_record_name(name_out, difference.section, difference.index, difference.naming_tables());
        static_cast<void>(name_out.finish());
    }
    utf8_text(json, "name", walk.name);
    json.key("change");
    json.text(state_word(difference.state));
    json.key("changes");
    json.start_array();
    for (const Change& change : difference.changes) write_change(json, change);
    json.end_array();
    const GameTable table = difference.section;
    if (difference.state != RecordState::came) {
        json.key("old");
        write_json_record(json, table, difference.index, difference.old_tables);
    }
    if (difference.state != RecordState::went) {
        json.key("new");
        write_json_record(json, table, difference.index, difference.new_tables);
    }
    json.end_object();
    return true;
}
}  // namespace

bool write_differences_json(OutputWriter& out, const GameTables& old_tables, const GameTables& new_tables,
                            std::span<const GameTable> sections, const JsonSource& old_source,
                            const JsonSource& new_source) {
    JsonOutput json(out, JsonOutput::Layout::pretty);
    JsonWalk walk{json, {}};
    json.start_object();
    json.key("format");
    json.text(DIFF_JSON_FORMAT);
    write_source(json, "old", old_source);
    write_source(json, "new", new_source);
    std::size_t count = 0;
    for (const GameTable& section : sections) {
        json.key(section_name(section));
        json.start_array();
        count += visit_differences(old_tables, new_tables, {&section, 1},
                                   {write_difference, &walk, write_saved_as_utf8});
        json.end_array();
        if (out.failed()) break;
    }
    json.end_object();
    json.end_text();
    json.flush();
    return count > 0;
}
