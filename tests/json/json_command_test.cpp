// quillmark json, run as a user runs it: every document valid against the schema in doc/, the
// values as the tables hold them, and the layouts for one file, several, and JSON Lines.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/schema.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <sstream>

#include "../cli/run_quillmark.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
const rapidjson::SchemaDocument& schema() {
    static const rapidjson::SchemaDocument document = [] {
        rapidjson::Document parsed;
        parsed.Parse(read_file(QUILLMARK_SCHEMA).c_str());
        EXPECT_FALSE(parsed.HasParseError()) << "the schema is JSON";
        return rapidjson::SchemaDocument(parsed);
    }();
    return document;
}

// Parses one JSON text and checks it against the schema.
rapidjson::Document valid_document(const std::string& text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError())
        << "not JSON: error " << document.GetParseError() << " at " << document.GetErrorOffset();
    rapidjson::SchemaValidator validator(schema());
    if (!document.HasParseError() && !document.Accept(validator)) {
        rapidjson::StringBuffer where;
        validator.GetInvalidDocumentPointer().StringifyUriFragment(where);
        ADD_FAILURE() << "not valid against the schema at " << where.GetString() << ": "
                      << validator.GetInvalidSchemaKeyword();
    }
    return document;
}

std::size_t in_use(const auto& table) {
    return static_cast<std::size_t>(
        std::count_if(table.begin(), table.end(), [](const auto& r) { return r.in_use != 0; }));
}

TEST(Json, OfEachGameIsValidAndHoldsEveryRecordInUse) {
    TempDir dir;
    using Make = SaveBuilder (*)();
    for (const auto& [name, make] :
         {std::pair<const char*, Make>{"sample", sample_game}, {"full", full_game}}) {
        SCOPED_TRACE(name);
        const SaveBuilder save = make();
        save.write(dir / "game.sav");
        const RunResult run = run_quillmark(dir.path(), {"json", "game.sav"});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(run.out.back(), '\n');
        const rapidjson::Document json = valid_document(run.out);
        const auto tables = load(save);
        EXPECT_STREQ(json["format"].GetString(), "quillmark/1");
        EXPECT_STREQ(json["file"].GetString(), "game.sav");
        EXPECT_EQ(json["bytes"].GetUint64(), save.bytes().size());
        EXPECT_EQ(json["wizards"].Size(), in_use(tables->wizards));
        EXPECT_EQ(json["heroes"].Size(), in_use(tables->heroes));
        EXPECT_EQ(json["items"].Size(), in_use(tables->items));
        EXPECT_EQ(json["cities"].Size(), in_use(tables->cities));
        EXPECT_EQ(json["units"].Size(), in_use(tables->units));
        EXPECT_EQ(json["left_out"].Size(), 0u);
    }
}

TEST(Json, ShowsTheCodeBesideEveryNameTheNumbersAsStoredAndNamesAsUtf8) {
    TempDir dir;
    SaveBuilder save;
    // Name bytes of code page 437 beyond ASCII, and a quote and a backslash to escape.
    save.wizard(0, {.portrait = 200,
                    .name = "\x8E\xE1\xFB\"\\",
                    .fame = -3,
                    .abilities = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                    .skill_points = 400})
        .unit(5, {.x = 7, .owner = 0, .type = 200 - 3, .experience = 32767, .flags = 0x27})
        .unit(6, {.owner = 9})
        .city(3, {.name = "Far", .owner = 4, .enchantments = {5}});
    save.write(dir / "odd.sav");
    const RunResult run = run_quillmark(dir.path(), {"json", "odd.sav"});
    const rapidjson::Document json = valid_document(run.out);

    const auto& wizard = json["wizards"][0];
    EXPECT_EQ(wizard["portrait"]["code"].GetInt(), 200);
    EXPECT_STREQ(wizard["portrait"]["name"].GetString(), "Error");
    EXPECT_STREQ(wizard["name"].GetString(), "\xC3\x84\xC3\x9F\xE2\x88\x9A\"\\");  // ÄßÓ√"\ .
    EXPECT_EQ(wizard["fame"].GetInt(), -3);
    EXPECT_EQ(wizard["casting_skill"].GetInt(), 20 + 10) << "the root of 400, and 10 for an Archmage";
    EXPECT_STREQ(wizard["ability_names"][0].GetString(), "Archmage");

    const auto& unit = json["units"][0];
    EXPECT_EQ(unit["index"].GetInt(), 5);
    EXPECT_STREQ(unit["owner"]["name"].GetString(), "\xC3\x84\xC3\x9F\xE2\x88\x9A\"\\");
    EXPECT_EQ(unit["experience"].GetInt(), 32767);
    EXPECT_EQ(unit["weapon_type"]["code"].GetInt(), 3);
    EXPECT_EQ(unit["special_flags"].Size(), 2u);
    EXPECT_TRUE(unit["hero_entry"].IsNull());

    const auto& city = json["cities"][0];
    EXPECT_STREQ(city["owner"]["name"].GetString(), "Error") << "wizard 4 is not in use";
    EXPECT_TRUE(city["enchantments"][1]["name"].IsNull());
    EXPECT_EQ(city["enchantments"][0]["code"].GetInt(), 5);

    ASSERT_EQ(json["left_out"].Size(), 1u);
    const auto& left_out = json["left_out"][0];
    EXPECT_STREQ(left_out["table"].GetString(), "units");
    EXPECT_EQ(left_out["index"].GetInt(), 6);
    EXPECT_EQ(left_out["offset"].GetInt(), 46896 + 6 * 32);
    EXPECT_STREQ(left_out["field"].GetString(), "owner");
    EXPECT_EQ(left_out["value"].GetInt(), 9);
    EXPECT_STREQ(left_out["condition"].GetString(), "owner 9 is not 0..5");
}

TEST(Json, OfSeveralFilesIsAnArrayOrOneLineEach) {
    TempDir dir;
    sample_game().write(dir / "a.sav");
    full_game().write(dir / "b.sav", 50000);
    const std::string single = run_quillmark(dir.path(), {"json", "a.sav"}).out;

    const RunResult array = run_quillmark(dir.path(), {"json", "a.sav", "b.sav", "-"}, {.input = "short"});
    EXPECT_EQ(array.exit_status, 0);
    rapidjson::Document parsed;
    parsed.Parse(array.out.c_str());
    ASSERT_TRUE(parsed.IsArray());
    ASSERT_EQ(parsed.Size(), 3u);
    for (auto& element : parsed.GetArray()) {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        element.Accept(writer);
        valid_document(text.GetString());
    }
    EXPECT_EQ(parsed[1]["missing_bytes"].GetInt(), 78892 - 50000);
    EXPECT_EQ(parsed[2]["bytes"].GetInt(), 5);
    EXPECT_STREQ(parsed[2]["file"].GetString(), "-");

    const RunResult lines = run_quillmark(dir.path(), {"json", "--lines", "a.sav", "missing.sav", "b.sav"});
    EXPECT_EQ(lines.exit_status, 1);
    EXPECT_EQ(lines.err, "quillmark: missing.sav: No such file or directory\n");
    std::istringstream stream(lines.out);
    std::vector<std::string> each;
    for (std::string line; std::getline(stream, line);) each.push_back(line);
    ASSERT_EQ(each.size(), 2u);
    for (const std::string& line : each) valid_document(line);
    // The same values as the pretty object of the same file.
    rapidjson::Document compact, pretty;
    compact.Parse(each[0].c_str());
    pretty.Parse(single.c_str());
    EXPECT_TRUE(compact == pretty);
}

TEST(Json, FileNameThatIsNoUtf8StillGivesValidJson) {
    TempDir dir;
    const std::string name = "save\xFF\xC3.sav";
    SaveBuilder().write(dir / name);
    const RunResult run = run_quillmark(dir.path(), {"json", name});
    const rapidjson::Document json = valid_document(run.out);
    EXPECT_STREQ(json["file"].GetString(), "save\xEF\xBF\xBD\xEF\xBF\xBD.sav");
}
}  // namespace
