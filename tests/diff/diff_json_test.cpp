// quillmark diff --json, run as a user runs it: every document valid against the diff part of the
// schema in doc/, the same changes as the text, and each old and new record as quillmark json
// writes it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/schema.h>
#include <rapidjson/stringbuffer.h>

#include <string>
#include <vector>

#include "cli/run_quillmark.hpp"
#include "json/schema_validation.hpp"
#include "next_turn.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError())
        << "not JSON: error " << document.GetParseError() << " at " << document.GetErrorOffset();
    return document;
}

rapidjson::Document valid_diff(const std::string& text) { return valid_diff_document(text); }

std::string string_of(const rapidjson::Value& value) { return {value.GetString(), value.GetStringLength()}; }

// A record of quillmark json's document by its table and index.
const rapidjson::Value* json_record(const rapidjson::Document& game, const char* table, std::int64_t index) {
    for (const rapidjson::Value& record : game[table].GetArray())
        if (record["index"].GetInt64() == index) return &record;
    return nullptr;
}

// The lines of the text form, rebuilt from one document: they must be the text diff's lines.
std::string as_text(const rapidjson::Document& diff) {
    std::string text;
    for (const char* table : {"wizards", "items", "cities", "units"}) {
        if (!diff.HasMember(table)) continue;
        for (const rapidjson::Value& record : diff[table].GetArray()) {
            text += std::string(table) + "[" + std::to_string(record["index"].GetInt64()) +
                    "]: " + string_of(record["name"]);
            const std::string change = string_of(record["change"]);
            text += change == "changed" ? "\n" : " (" + change + ")\n";
            for (const rapidjson::Value& line : record["changes"].GetArray()) {
                text += "  " + string_of(line["caption"]) + " ";
                if (line.HasMember("removed")) text += "- " + string_of(line["removed"]);
                if (line.HasMember("added")) text += "+ " + string_of(line["added"]);
                if (line.HasMember("entry")) text += string_of(line["entry"]);
                if (line.HasMember("old")) text += string_of(line["old"]) + " -> " + string_of(line["new"]);
                text += "\n";
            }
        }
    }
    return text;
}

// The text diff's lines without its section headers.
std::string without_headers(const std::string& text) {
    std::string kept;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at) + 1;
        const std::string line = text.substr(at, end - at);
        const bool header = line == "\n" || line.find_first_not_of("-\n") == std::string::npos ||
                            (end < text.size() && text[end] == '-');
        if (!header) kept += line;
        at = end;
    }
    return kept;
}

struct Pair {
    const char* what;
    SaveBuilder old_save;
    SaveBuilder new_save;
};

// Each pair: the document is valid, its changes are the text's, and each old and new record is
// the record quillmark json writes for that game.
TEST(DiffJson, HoldsTheTextsChangesAndTheRecordsAsTheJsonCommandWritesThem) {
    const Pair pairs[] = {
        {"sample and its next turn", sample_game(), sample_game_next_turn()},
        {"full and its next turn", full_game(), next_turn(full_game())},
        {"sample and an all-zero game", sample_game(), SaveBuilder::zeros()},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        TempDir dir;
        pair.old_save.write(dir / "old.gam");
        pair.new_save.write(dir / "new.gam");
        const RunResult run = run_quillmark(dir.path(), {"diff", "--json", "old.gam", "new.gam"});
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, "");
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.back(), '\n');
        const rapidjson::Document diff = valid_diff(run.out);
        ASSERT_FALSE(diff.HasParseError());
        EXPECT_EQ(string_of(diff["old"]["file"]), "old.gam");
        EXPECT_EQ(diff["new"]["bytes"].GetInt64(), static_cast<std::int64_t>(SaveBuilder::file_size));

        const RunResult text = run_quillmark(dir.path(), {"diff", "old.gam", "new.gam"});
        EXPECT_EQ(as_text(diff), without_headers(text.out));

        const rapidjson::Document old_game = parsed(run_quillmark(dir.path(), {"json", "old.gam"}).out);
        const rapidjson::Document new_game = parsed(run_quillmark(dir.path(), {"json", "new.gam"}).out);
        for (const char* table : {"wizards", "items", "cities", "units"}) {
            for (const rapidjson::Value& record : diff[table].GetArray()) {
                const std::int64_t index = record["index"].GetInt64();
                const std::string change = string_of(record["change"]);
                SCOPED_TRACE(std::string(table) + " " + std::to_string(index));
                EXPECT_EQ(record.HasMember("old"), change != "new");
                EXPECT_EQ(record.HasMember("new"), change != "gone");
                if (record.HasMember("old")) {
                    const rapidjson::Value* expected = json_record(old_game, table, index);
                    ASSERT_NE(expected, nullptr);
                    EXPECT_TRUE(record["old"] == *expected);
                }
                if (record.HasMember("new")) {
                    const rapidjson::Value* expected = json_record(new_game, table, index);
                    ASSERT_NE(expected, nullptr);
                    EXPECT_TRUE(record["new"] == *expected);
                }
            }
        }
    }
}

TEST(DiffJson, SameGamesGiveEmptyArraysOfTheSectionsAskedFor) {
    TempDir dir;
    sample_game().write(dir / "a.gam");
    const RunResult all = run_quillmark(dir.path(), {"diff", "--json", "a.gam", "a.gam"});
    EXPECT_EQ(all.exit_status, 0);
    EXPECT_EQ(all.out,
              "{\n  \"format\": \"quillmark-diff/2\",\n"
              "  \"old\": {\n    \"file\": \"a.gam\",\n    \"bytes\": 78896\n  },\n"
              "  \"new\": {\n    \"file\": \"a.gam\",\n    \"bytes\": 78896\n  },\n"
              "  \"wizards\": [],\n  \"items\": [],\n  \"cities\": [],\n  \"units\": []\n}\n");
    valid_diff(all.out);
    // The schema is the diff's: the json command's document is no diff.
    rapidjson::Document game = parsed(run_quillmark(dir.path(), {"json", "a.gam"}).out);
    rapidjson::SchemaValidator validator(quillmark_diff_schema());
    EXPECT_FALSE(game.Accept(validator));
    const RunResult two =
        run_quillmark(dir.path(), {"diff", "--json", "--sections", "units,items", "a.gam", "a.gam"});
    const rapidjson::Document document = valid_diff(two.out);
    std::vector<std::string> keys;
    for (const auto& member : document.GetObject()) keys.push_back(string_of(member.name));
    EXPECT_EQ(keys, (std::vector<std::string>{"format", "old", "new", "items", "units"}));
}

// Names are bytes of code page 437 in the text, as the report writes them, and UTF-8 in JSON.
TEST(DiffJson, NamesAreCodePage437AsUtf8) {
    TempDir dir;
    SaveBuilder old_save, new_save;
    old_save.city(4, {.name = "Caf\x82", .x = 1, .y = 2, .size = 1, .population = 2});
    new_save.city(4, {.name = "Caf\x82 \xAB", .x = 1, .y = 2, .size = 1, .population = 2});
    old_save.write(dir / "old.gam");
    new_save.write(dir / "new.gam");
    const RunResult text = run_quillmark(dir.path(), {"diff", "old.gam", "new.gam"});
    EXPECT_EQ(text.out, "Cities\n------\ncities[4]: Caf\x82 \xAB\n  Name: Caf\x82 -> Caf\x82 \xAB\n");
    const rapidjson::Document diff =
        valid_diff(run_quillmark(dir.path(), {"diff", "--json", "old.gam", "new.gam"}).out);
    const rapidjson::Value& city = diff["cities"][0];
    EXPECT_EQ(string_of(city["name"]), "Caf\u00e9 \u00bd");
    EXPECT_EQ(string_of(city["changes"][0]["old"]), "Caf\u00e9");
    EXPECT_EQ(string_of(city["changes"][0]["new"]), "Caf\u00e9 \u00bd");
}
// The program's own texts are never read as code page 437: the report's tab before a spellbook
// count stays a tab, while a name's tab byte is the code page's circle, as quillmark json has it.
TEST(DiffJson, KeepsTheReportsOwnTabAndReadsANamesTabByteAsTheCodePageDoes) {
    TempDir dir;
    SaveBuilder old_save, new_save;
    old_save.wizard(0, {.name = "Vey\tra", .spellbooks = {1, 0, 0, 0, 0}});
    new_save.wizard(0, {.name = "Vey\tra", .spellbooks = {3, 0, 0, 0, 0}});
    old_save.write(dir / "old.gam");
    new_save.write(dir / "new.gam");
    const RunResult text = run_quillmark(dir.path(), {"diff", "old.gam", "new.gam"});
    EXPECT_EQ(text.out, "Wizards\n-------\nwizards[0]: Vey\tra\n  SpellBooks: Nature: \t1 -> 3\n");
    const rapidjson::Document diff =
        valid_diff(run_quillmark(dir.path(), {"diff", "--json", "old.gam", "new.gam"}).out);
    const rapidjson::Value& wizard = diff["wizards"][0];
    EXPECT_EQ(string_of(wizard["name"]), "Vey\u25CBra");
    EXPECT_EQ(string_of(wizard["changes"][0]["entry"]), "Nature: \t");
    EXPECT_EQ(string_of(wizard["new"]["name"]), "Vey\u25CBra");
}
}  // namespace
