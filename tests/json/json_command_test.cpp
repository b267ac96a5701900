// quillmark json, run as a user runs it: every document valid against the schema in doc/, the
// values as the tables hold them, and the layouts for one file, several, and JSON Lines.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/schema.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>

#include "../cli/run_quillmark.hpp"
#include "diff/json_differences.hpp"
#include "json/game_json.hpp"
#include "savegame/loaded_tables.hpp"
#include "schema_validation.hpp"

namespace {
// Counts the records of a loaded table that are marked in use. The tests compare this number with
// the size of the matching JSON array, so the expected count comes from the loader and not from
// the command under test.
std::size_t in_use(const auto& table) {
    // count_if returns a signed difference; the cast gives it the unsigned kind that Size() has,
    // so EXPECT_EQ does not compare signed with unsigned.
    return static_cast<std::size_t>(
        std::count_if(table.begin(), table.end(), [](const auto& r) { return r.in_use != 0; }));
}

// A hero with its unit and an item, and a unit left out: the kinds of value a record holds, in
// a document short enough to show whole.
SaveBuilder small_game() {
    // The records refer to one another: hero (1, 2) names unit 3, and unit 3 names owner 1 and
    // hero slot 2. Change one side and the other has to follow, and so does SMALL_GAME_JSON, which
    // spells out the result byte for byte. No wizard is added, so owner 1 comes out with the name
    // "Error".
    SaveBuilder save;
    // The three item places cover three outcomes: 0 is an item in use and gets its name, -1 is an
    // empty place and gets null, 7 is an item not in use and gets an empty name. Slot type 9 has
    // no name and shows "Error". The byte 0x84 is ä in code page 437, and the quotes and the
    // backslash in the item's name need escaping in JSON.
    save.hero(1, 2,
              {.unit_index = 3, .name = "Gr\x84n \"Axe\"", .item_index = {0, -1, 7}, .slot_type = {1, 6, 9}})
        .item(0, {.name = "Blade\\5",
                  .icon = 4,
                  .slot_type = 1,
                  .item_type = 0,
                  .cost = 250,
                  .bonuses = {3, 0, 0, 0, 0, 0, 2},
                  .spell = 1,
                  .charges = 2,
                  .powers = {0x81, 0, 0, 0x40}})
        .unit(3, {.x = 12,
                  .y = 59,
                  .plane = 1,
                  .owner = 1,
                  .total_moves = 4,
                  .type = 2,
                  .hero_slot = 2,
                  .moves_left = 3,
                  .dest_x = 40,
                  .dest_y = 7,
                  .status = 3,
                  .level = 1,
                  .experience = 120,
                  .damage = 255,
                  .flags = 0x8A})
        .unit(4, {.owner = 9});
    // Unit 4's owner 9 lies outside 0..5, so this record must show up under left_out and not among
    // the units.
    return save;
}

// The expected text of small_game(), down to spaces and line ends. Some values are worked out from
// the stored ones. Powers 0x81 in byte 1 hold bits 1 and 8, counted from 1 at the lowest, and 0x40
// in byte 4 holds bit 7. Flags 0x8A are 138: the two lowest bits give weapon type 2, and 0x08 is
// bit 4, Demon Wings. The offset of unit 4 is 46896 + 4 * 32 = 47024.
constexpr std::string_view SMALL_GAME_JSON = R"json({
  "format": "quillmark/2",
  "file": "game.sav",
  "bytes": 78896,
  "missing_bytes": 0,
  "wizards": [],
  "heroes": [
    {
      "index": 8,
      "wizard": 1,
      "slot": 2,
      "unit_index": 3,
      "name": "Grän \"Axe\"",
      "unit_type": {"code": 2, "name": "The Sage"},
      "items": [
        {"slot": 1, "slot_type": {"code": 1, "name": "Sword"}, "index": 0, "name": "Blade\\5"},
        {"slot": 2, "slot_type": {"code": 6, "name": "Miscellaneous"}, "index": -1, "name": null},
        {"slot": 3, "slot_type": {"code": 9, "name": "Error"}, "index": 7, "name": ""}
      ]
    }
  ],
  "items": [
    {
      "index": 0,
      "name": "Blade\\5",
      "icon": {"code": 4, "name": "Sword Nr.5"},
      "slot_type": {"code": 1, "name": "Sword"},
      "item_type": {"code": 0, "name": "Sword"},
      "cost": 250,
      "bonuses": [
        {"bonus": {"code": 0, "name": "Attack"}, "value": 3},
        {"bonus": {"code": 1, "name": "To Hit"}, "value": 0},
        {"bonus": {"code": 2, "name": "Defense"}, "value": 0},
        {"bonus": {"code": 3, "name": "Movement"}, "value": 0},
        {"bonus": {"code": 4, "name": "Resistance"}, "value": 0},
        {"bonus": {"code": 5, "name": "Casting Skill"}, "value": 0},
        {"bonus": {"code": 6, "name": "Spell Save"}, "value": 2}
      ],
      "spell": {"code": 1, "name": "Earth To Mud"},
      "charges": 2,
      "powers": [
        {"byte": 1, "bit": 1, "power": "Vampiric", "held": true},
        {"byte": 1, "bit": 2, "power": "Guardian Wind", "held": false},
        {"byte": 1, "bit": 3, "power": "Lightning", "held": false},
        {"byte": 1, "bit": 4, "power": "Cloak Of Fear", "held": false},
        {"byte": 1, "bit": 5, "power": "Destruction", "held": false},
        {"byte": 1, "bit": 6, "power": "WraithForm", "held": false},
        {"byte": 1, "bit": 7, "power": "Regeneration", "held": false},
        {"byte": 1, "bit": 8, "power": "PathFinding", "held": true},
        {"byte": 2, "bit": 1, "power": "Water Walking", "held": false},
        {"byte": 2, "bit": 2, "power": "Resist Elements", "held": false},
        {"byte": 2, "bit": 3, "power": "Elemental Armour", "held": false},
        {"byte": 2, "bit": 4, "power": "Doom (Chaos)", "held": false},
        {"byte": 2, "bit": 5, "power": "Stoning", "held": false},
        {"byte": 2, "bit": 6, "power": "Endurance", "held": false},
        {"byte": 2, "bit": 7, "power": "Haste", "held": false},
        {"byte": 2, "bit": 8, "power": "Invisibility", "held": false},
        {"byte": 3, "bit": 1, "power": "Death", "held": false},
        {"byte": 3, "bit": 2, "power": "Flight", "held": false},
        {"byte": 3, "bit": 3, "power": "Resist Magic", "held": false},
        {"byte": 3, "bit": 4, "power": "Magic Immunity", "held": false},
        {"byte": 3, "bit": 5, "power": "Flaming", "held": false},
        {"byte": 3, "bit": 6, "power": "Holy Avenger", "held": false},
        {"byte": 3, "bit": 7, "power": "True Sight", "held": false},
        {"byte": 3, "bit": 8, "power": "Phantasmal", "held": false},
        {"byte": 4, "bit": 1, "power": "Power Drain", "held": false},
        {"byte": 4, "bit": 2, "power": "Bless", "held": false},
        {"byte": 4, "bit": 3, "power": "Lionheart", "held": false},
        {"byte": 4, "bit": 4, "power": "Giant Strength", "held": false},
        {"byte": 4, "bit": 5, "power": "Planar Travel", "held": false},
        {"byte": 4, "bit": 6, "power": "Merging", "held": false},
        {"byte": 4, "bit": 7, "power": "Righteousness", "held": true},
        {"byte": 4, "bit": 8, "power": "Invulnerability", "held": false}
      ]
    }
  ],
  "cities": [],
  "units": [
    {
      "index": 3,
      "owner": {"code": 1, "name": "Error"},
      "type": {"code": 2, "name": "The Sage"},
      "hero_slot": 2,
      "hero_entry": 8,
      "hero_items": [
        {"slot": 1, "slot_type": {"code": 1, "name": "Sword"}, "index": 0, "name": "Blade\\5"},
        {"slot": 2, "slot_type": {"code": 6, "name": "Miscellaneous"}, "index": -1, "name": null},
        {"slot": 3, "slot_type": {"code": 9, "name": "Error"}, "index": 7, "name": ""}
      ],
      "level": {"code": 1, "name": "Myrmidon"},
      "experience": 120,
      "x": 12,
      "y": 59,
      "plane": {"code": 1, "name": "Myrror"},
      "status": {"code": 3, "name": "Going To"},
      "dest_x": 40,
      "dest_y": 7,
      "moves_left": 3,
      "total_moves": 4,
      "damage": 255,
      "dead": true,
      "weapon_type": {"code": 2, "name": "Mithril"},
      "flags": 138,
      "special_flags": [
        {"bit": 3, "flag": "Demon Skin", "set": false},
        {"bit": 4, "flag": "Demon Wings", "set": true},
        {"bit": 5, "flag": "Fire Breath (no ranged attack)", "set": false},
        {"bit": 6, "flag": "Undead", "set": false},
        {"bit": 7, "flag": "This unit is in Stasis", "set": false}
      ]
    }
  ],
  "left_out": [
    {
      "table": "units",
      "index": 4,
      "offset": 47024,
      "field": "owner",
      "value": 9,
      "condition": "owner 9 is not 0..5"
    }
  ]
}
)json";

// The lines of a text, each ending in a line feed, indented by two more spaces, as a document is
// inside an array.
std::string indented(std::string_view lines) {
    // Works on whole lines only: text after the last line feed would be dropped, and an empty text
    // gives an empty result.
    std::string result;
    // Each round takes the line from start up to and including its line feed at end, hence the
    // length end + 1 - start. The next line begins just after it, and the loop ends when no line
    // feed is left.
    for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string_view::npos;
         start = end + 1)
        result.append("  ").append(lines.substr(start, end + 1 - start));
    return result;
}

// Checks the three layouts against the one expected text. The pretty form is compared directly,
// while the compact and the array form are derived from it, so a change to the document needs an
// edit in SMALL_GAME_JSON alone.
TEST(Json, LaysOutEachDocumentToTheByte) {
    TempDir dir;
    small_game().write(dir / "game.sav");
    const RunResult pretty = run_quillmark(dir.path(), {"json", "game.sav"});
    EXPECT_EQ(pretty.exit_status, 0);
    EXPECT_EQ(pretty.out, SMALL_GAME_JSON);
    // The result is not needed here; the call is made for its check against the schema, which also
    // covers the expected text, as the two have just been compared.
    valid_document(pretty.out);

    // JSON Lines: the same document as RapidJSON writes it without any space.
    rapidjson::Document parsed;
    // The length is passed along because a string_view does not promise a terminating zero in
    // general.
    parsed.Parse(SMALL_GAME_JSON.data(), SMALL_GAME_JSON.size());
    rapidjson::StringBuffer compact;
    rapidjson::Writer<rapidjson::StringBuffer> writer(compact);
    parsed.Accept(writer);
    // Member order counts here, since the texts are compared and not the parsed values.
    // RapidJSON's writer keeps the order in which it parsed the members.
    EXPECT_EQ(run_quillmark(dir.path(), {"json", "--lines", "game.sav"}).out,
              std::string(compact.GetString()) + "\n");

    // Two files: an array of the two documents, each a level deeper.
    std::string from_input(SMALL_GAME_JSON);
    // The second document is read from standard input, which the output calls "-". The first
    // "game.sav" in the text is the value of "file", and 8 is its length, so nothing else changes.
    from_input.replace(from_input.find("game.sav"), 8, "-");
    const RunResult array =
        run_quillmark(dir.path(), {"json", "game.sav", "-"}, {.input = bytes_of(small_game())});
    // The indented text ends in a closing brace and a line feed. The comma takes the place of that
    // line feed, and a new one is added in the comparison below, which gives the separator between
    // two array elements.
    std::string first = indented(SMALL_GAME_JSON);
    first.back() = ',';
    EXPECT_EQ(array.out, "[\n" + first + "\n" + indented(from_input) + "]\n");
}

// Runs the command on two games and compares the size of every array with the number of records in
// use that the loader finds in the same bytes. An empty left_out shows that no record was turned
// down on the way.
TEST(Json, OfEachGameIsValidAndHoldsEveryRecordInUse) {
    TempDir dir;
    using Make = SaveBuilder (*)();
    // The pair type is written out because a braced list of names and functions gives the compiler
    // nothing to deduce one from.
    for (const auto& [name, make] :
         {std::pair<const char*, Make>{"sample", sample_game}, {"full", full_game}}) {
        SCOPED_TRACE(name);
        const SaveBuilder save = make();
        save.write(dir / "game.sav");
        const RunResult run = run_quillmark(dir.path(), {"json", "game.sav"});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err, "");
        // An ASSERT, so that output without its final line feed ends the test before anything is
        // parsed.
        ASSERT_EQ(run.out.back(), '\n');
        const rapidjson::Document json = valid_document(run.out);
        const auto tables = load(save);
        EXPECT_STREQ(json["format"].GetString(), "quillmark/2");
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

// Uses values at the edges of what a field can hold: a portrait code with no name, negative fame,
// the largest signed 16-bit experience, an owner who is not in use, and name bytes that need both
// conversion and escaping. For all of these the number must stay as stored, whatever becomes of
// the name beside it.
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
    // Each code page 437 byte turns into a UTF-8 sequence of its own length: 0x8E into C3 84, 0xE1
    // into C3 9F, and 0xFB into the three bytes E2 88 9A. The quote and the backslash are back to
    // single characters because the parser has undone their escapes.
    EXPECT_STREQ(wizard["name"].GetString(), "\xC3\x84\xC3\x9F\xE2\x88\x9A\"\\");  // ÄßÓ√"\ .
    EXPECT_EQ(wizard["fame"].GetInt(), -3);
    EXPECT_EQ(wizard["casting_skill"].GetInt(), 20 + 10) << "the root of 400, and 10 for an Archmage";
    EXPECT_STREQ(wizard["abilities"][10]["ability"]["name"].GetString(), "Archmage");
    EXPECT_TRUE(wizard["abilities"][10]["held"].GetBool());
    EXPECT_FALSE(wizard["abilities"][9]["held"].GetBool());

    // Position in the array is not the record's index: unit 5 is the only one written, so it comes
    // first and its "index" tells which it is.
    const auto& unit = json["units"][0];
    EXPECT_EQ(unit["index"].GetInt(), 5);
    EXPECT_STREQ(unit["owner"]["name"].GetString(), "\xC3\x84\xC3\x9F\xE2\x88\x9A\"\\");
    EXPECT_EQ(unit["experience"].GetInt(), 32767);
    // Flags 0x27 are 0010 0111 in binary. The two lowest bits give weapon type 3, and 0x04 is set
    // while 0x08 is not, which is what the special flags are checked for below.
    EXPECT_EQ(unit["weapon_type"]["code"].GetInt(), 3);
    EXPECT_EQ(unit["flags"].GetInt(), 0x27);
    ASSERT_EQ(unit["special_flags"].Size(), 5u);
    EXPECT_EQ(unit["special_flags"][0]["bit"].GetInt(), 3) << "the bit of value 0x04";
    EXPECT_TRUE(unit["special_flags"][0]["set"].GetBool());
    EXPECT_FALSE(unit["special_flags"][1]["set"].GetBool());
    // The member is there even for a unit that is no hero; its value is null, so a reader can tell
    // such units without testing for a missing member.
    EXPECT_TRUE(unit["hero_entry"].IsNull());

    const auto& city = json["cities"][0];
    EXPECT_STREQ(city["owner"]["name"].GetString(), "Error") << "wizard 4 is not in use";
    EXPECT_STREQ(city["enchantments"][0]["enchantment"]["name"].GetString(), "Wall of Fire");
    EXPECT_EQ(city["enchantments"][0]["caster"]["code"].GetInt(), 5) << "the owner index + 1";
    EXPECT_STREQ(city["enchantments"][0]["caster"]["name"].GetString(), "Error") << "wizard 4 is not in use";
    // A stored 0 means that nobody cast the enchantment. Its name is null, unlike the "Error" of a
    // caster who is given but not in use.
    EXPECT_EQ(city["enchantments"][1]["caster"]["code"].GetInt(), 0);
    EXPECT_TRUE(city["enchantments"][1]["caster"]["name"].IsNull());

    ASSERT_EQ(json["left_out"].Size(), 1u);
    const auto& left_out = json["left_out"][0];
    EXPECT_STREQ(left_out["table"].GetString(), "units");
    EXPECT_EQ(left_out["index"].GetInt(), 6);
    // Units start at 46896 and take 32 bytes each, so unit 6 is at 47088.
    EXPECT_EQ(left_out["offset"].GetInt(), 46896 + 6 * 32);
    EXPECT_STREQ(left_out["field"].GetString(), "owner");
    EXPECT_EQ(left_out["value"].GetInt(), 9);
    EXPECT_STREQ(left_out["condition"].GetString(), "owner 9 is not 0..5");
}

// The report writes "Error" both for an item of that name and for a number outside the item table;
// JSON tells them apart.
TEST(Json, TellsAReferenceToNoItemFromAnItemNamedError) {
    TempDir dir;
    SaveBuilder save;
    // Four kinds of reference in one list: 300 is beyond the item table, 5 is an item really named
    // "Error", -1 is an empty place, and 137 is inside the table but not in use.
    save.wizard(0, {.name = "Veyra", .items_owned = {300, 5, -1, 137}}).item(5, {.name = "Error", .cost = 1});
    save.write(dir / "game.sav");
    const rapidjson::Document json = valid_document(run_quillmark(dir.path(), {"json", "game.sav"}).out);
    const auto& owned = json["wizards"][0]["items_owned"];
    EXPECT_EQ(owned[0]["index"].GetInt(), 300);
    EXPECT_TRUE(owned[0]["name"].IsNull());
    EXPECT_EQ(owned[1]["index"].GetInt(), 5);
    EXPECT_STREQ(owned[1]["name"].GetString(), "Error");
    EXPECT_TRUE(owned[2]["name"].IsNull()) << "an empty place";
    EXPECT_STREQ(owned[3]["name"].GetString(), "") << "an item not in use, as the report names it";
    const std::string report = run_quillmark(dir.path(), {"report", "game.sav"}).out;
    // The report has three lines for the four places: "Error" for 300, "Error" for item 5, and
    // five spaces with an empty name for 137. The empty place -1 gets no line. The "Mana" that
    // follows makes sure that nothing else is listed.
    EXPECT_NE(report.find("Items Owned:\n     Error\n     Error\n     \nMana"), std::string::npos) << report;
}

// Covers a complete file, a file cut to 50000 bytes, a five-byte standard input and a file that
// does not exist. Short input is still written, with the lack told in missing_bytes, and does not
// make the command fail.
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
    // Each element is written out again as a text of its own, because valid_document() takes text
    // and the schema describes a single document, not the array around it.
    for (auto& element : parsed.GetArray()) {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        element.Accept(writer);
        valid_document(text.GetString());
    }
    // The count runs to 78892, the end of the last field, and not to the full 78896 bytes of a
    // saved game: 78892 - 50000 = 28892.
    EXPECT_EQ(parsed[1]["missing_bytes"].GetInt(), 78892 - 50000);
    EXPECT_EQ(parsed[2]["bytes"].GetInt(), 5);
    EXPECT_STREQ(parsed[2]["file"].GetString(), "-");

    // The missing file stands between two that can be read, to show that the command goes on after
    // it: the exit status is 1, yet both other files get their line.
    const RunResult lines = run_quillmark(dir.path(), {"json", "--lines", "a.sav", "missing.sav", "b.sav"});
    EXPECT_EQ(lines.exit_status, 1);
    EXPECT_EQ(
        lines.err,
        "quillmark: missing.sav: No such file or directory\n"
        "quillmark: b.sav: 50000 bytes, shorter than the 78892 bytes that hold every field; the missing "
        "bytes read as 0\n");
    std::istringstream stream(lines.out);
    std::vector<std::string> each;
    // getline gives no extra empty line after the final line feed, so the count of 2 below is
    // exactly the number of documents.
    for (std::string line; std::getline(stream, line);) each.push_back(line);
    ASSERT_EQ(each.size(), 2u);
    for (const std::string& line : each) valid_document(line);
    // The same values as the pretty object of the same file.
    rapidjson::Document compact, pretty;
    compact.Parse(each[0].c_str());
    pretty.Parse(single.c_str());
    // RapidJSON compares objects without regard to member order, so this is about the values; the
    // order is held by the byte comparison in LaysOutEachDocumentToTheByte.
    EXPECT_TRUE(compact == pretty);
}

// JSON text has to be UTF-8, but a file name may be any bytes. 0xFF can't occur in UTF-8, and 0xC3
// opens a two-byte sequence that the dot after it does not complete. Each of the two becomes one
// U+FFFD, the bytes EF BF BD.
TEST(Json, FileNameThatIsNoUtf8StillGivesValidJson) {
    TempDir dir;
    const std::string name = "save\xFF\xC3.sav";
    SaveBuilder().write(dir / name);
    const RunResult run = run_quillmark(dir.path(), {"json", name});
    const rapidjson::Document json = valid_document(run.out);
    EXPECT_STREQ(json["file"].GetString(), "save\xEF\xBF\xBD\xEF\xBF\xBD.sav");
}
}  // namespace

namespace {
// Saves the test support makes, and each of them changed at random: some bytes of each record
// table set to any value, so that records are left out for every reason at every place, unit
// 999 among them, and heroes lose or keep their units.
std::vector<std::string> generated_saves() {
    // The result holds the five unchanged saves first, at 0 to 4, and then 300 changed ones. The
    // test below relies on this order to find the save that a changed one was made from.
    std::vector<std::string> saves;
    for (const SaveBuilder& save :
         {sample_game(), sample_game_next_turn(), full_game(), SaveBuilder(), SaveBuilder::zeros()})
        saves.push_back(bytes_of(save));
    // The seed is fixed so that a failing save can be made again by running the test again.
    std::mt19937 random(20);
    // Taken before the loop adds to the list: every changed save is then made from one of the five
    // unchanged ones, never from another changed save.
    const std::size_t made = saves.size();
    constexpr int CHANGED_SAVES = 300;
    for (int n = 0; n < CHANGED_SAVES; ++n) {
        // A copy, so the unchanged save stays as it is for the next round that uses it.
        std::string save = saves[static_cast<std::size_t>(n) % made];
        std::uniform_int_distribution<std::size_t> place(0, save.size() - 1);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> how_many(1, 400);
        // The number of changes is drawn once for each save. A place may be drawn twice, or get
        // the value it already had, so up to that many bytes differ.
        for (int change = how_many(random); change > 0; --change)
            save[place(random)] = static_cast<char>(byte(random));
        saves.push_back(std::move(save));
    }
    return saves;
}

TEST(JsonSchema, AcceptsTheDocumentOfEveryGeneratedSaveAndEachOfItsDifferences) {
    // One run converts all the saves, and the output is matched to them by line number. This works
    // because the files are named and passed in the order of the list and each gives one line.
    TempDir dir;
    const std::vector<std::string> saves = generated_saves();
    std::vector<std::string> command = {"json", "--lines"};
    for (std::size_t n = 0; n < saves.size(); ++n) {
        write_file(dir / (std::to_string(n) + ".gam"), saves[n]);
        command.push_back(std::to_string(n) + ".gam");
    }
    const RunResult run = run_quillmark(dir.path(), command);
    // All generated saves have their full length, so there must be no warning about missing bytes
    // or about any file.
    EXPECT_EQ(run.err, "");
    std::istringstream lines(run.out);
    std::size_t checked = 0;
    // Counts how often unit 999, at 46896 + 999 * 32 = 78864, is left out. Without the check after
    // the loop, random changes that never hit this record would let the test pass without having
    // tried the highest offset.
    std::size_t last_unit_left_out = 0;
    for (std::string line; std::getline(lines, line); ++checked) {
        SCOPED_TRACE(std::to_string(checked) + ".gam");
        const rapidjson::Document json = valid_document(line);
        for (const auto& record : json["left_out"].GetArray())
            if (record["offset"].GetInt() == 78864) ++last_unit_left_out;
    }
    EXPECT_EQ(checked, saves.size());
    EXPECT_GT(last_unit_left_out, 0u) << "the highest offset, unit 999's, is among them";

    // Each changed save against the save it was made from, as the diff writes it in JSON.
    for (std::size_t n = 5; n < saves.size(); n += 7) {
        // Changed save n was made in round n - 5 from save (n - 5) % 5. For n = 12 that is round 7
        // and save 2. The steps of 7 give 43 pairs and reach all five unchanged saves, as 7 and 5
        // have no common factor.
        const std::string from = std::to_string((n - 5) % 5) + ".gam";
        const RunResult diff =
            run_quillmark(dir.path(), {"diff", "--json", from, std::to_string(n) + ".gam"});
        SCOPED_TRACE(from + " against " + std::to_string(n) + ".gam");
        EXPECT_EQ(diff.err, "");
        valid_diff_document(diff.out);
    }
}
}  // namespace

namespace {
// Whether a document, changed by `change`, still passes the schema.
bool still_valid(const rapidjson::SchemaDocument& schema, const std::string& text,
                 const std::function<void(rapidjson::Document&)>& change) {
    // Parsed anew from the text on every call, so one change can't carry over into the next check.
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    change(document);
    // A validator keeps the outcome of the document it has seen, so each document gets a new one.
    rapidjson::SchemaValidator validator(schema);
    return document.Accept(validator);
}

// Each check makes a single change to a document that has just passed, so a rejection can only
// come from the rule that the change breaks. The conditions are tried in both directions: a member
// missing where it is needed, and one present where it does not belong.
TEST(JsonSchema, RequiresEachConditionalFieldWhereItAppliesAndNowhereElse) {
    TempDir dir;
    sample_game().write(dir / "SAVE1.GAM");
    sample_game_next_turn().write(dir / "SAVE2.GAM");
    const std::string game = run_quillmark(dir.path(), {"json", "SAVE1.GAM"}).out;
    const rapidjson::Document json = valid_document(game);
    // The next two checks need a hero unit in first place; if the sample changes, this stops the
    // test before they are tried on the wrong kind of unit.
    ASSERT_FALSE(json["units"][0]["hero_entry"].IsNull()) << "the sample's first unit is a hero";
    const auto& schema = quillmark_schema();
    EXPECT_FALSE(still_valid(schema, game, [](rapidjson::Document& d) {
        d["units"][0].RemoveMember("hero_items");
    })) << "a hero unit without its items";
    EXPECT_FALSE(still_valid(schema, game, [](rapidjson::Document& d) {
        d["units"][0]["hero_entry"].SetNull();
    })) << "items for a unit that is no hero";
    EXPECT_FALSE(still_valid(schema, game, [](rapidjson::Document& d) { d["bytes"].SetInt(80000); }))
        << "a longer file that does not say so";
    EXPECT_FALSE(still_valid(schema, game, [](rapidjson::Document& d) {
        d.AddMember("longer_than_a_saved_game", true, d.GetAllocator());
    })) << "a file of a saved game's length said to be longer";

    const std::string diff = run_quillmark(dir.path(), {"diff", "--json", "SAVE1.GAM", "SAVE2.GAM"}).out;
    const rapidjson::Document differences = valid_diff_document(diff);
    // A changed record has both an old and a new version. The three checks below start from that:
    // they take one version away, or rename the change so that one version is too many.
    ASSERT_STREQ(differences["cities"][0]["change"].GetString(), "changed");
    const auto& diff_schema = quillmark_diff_schema();
    EXPECT_FALSE(still_valid(diff_schema, diff, [](rapidjson::Document& d) {
        d["cities"][0].RemoveMember("old");
    })) << "a changed record without its old version";
    EXPECT_FALSE(still_valid(diff_schema, diff, [](rapidjson::Document& d) {
        d["cities"][0]["change"].SetString("new");
    })) << "a new record with an old version";
    EXPECT_FALSE(still_valid(diff_schema, diff, [](rapidjson::Document& d) {
        d["cities"][0]["change"].SetString("gone");
    })) << "a record gone with a new version";
}
}  // namespace

namespace {
// The schema's text with every "description" left out, compact: what it says of the documents'
// shape and nothing of its prose.
void leave_out_descriptions(rapidjson::Value& value) {
    // Goes through objects and arrays at every depth and changes the value in place. Other values
    // have nothing inside them and are left alone.
    if (value.IsObject()) {
        // Done before the iterator and the count are taken, since removing a member changes both.
        // RapidJSON fills the gap with the last member, so the order may differ from the schema's,
        // but it is the same for the same input.
        value.RemoveMember("description");
        // Counted rather than compared with MemberEnd(): clang's C++20 finds RapidJSON's != between
        // two mutable member iterators ambiguous.
        auto member = value.MemberBegin();
        for (rapidjson::SizeType left = value.MemberCount(); left > 0; --left, ++member)
            leave_out_descriptions(member->value);
    } else if (value.IsArray()) {
        for (auto& element : value.GetArray()) leave_out_descriptions(element);
    }
}

// Hashes the schema's compact text after its descriptions are gone. Rewording a description keeps
// the number, while a new member, another type or a different order of members changes it.
std::uint64_t shape_of(const std::string& schema) {
    rapidjson::Document document;
    document.Parse(schema.c_str(), schema.size());
    // An EXPECT, because ASSERT needs a function that returns void.
    EXPECT_FALSE(document.HasParseError());
    leave_out_descriptions(document);
    rapidjson::StringBuffer compact;
    rapidjson::Writer<rapidjson::StringBuffer> writer(compact);
    document.Accept(writer);
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    // The cast to unsigned char matters where char is signed: a byte above 0x7F would otherwise
    // extend into the upper bits and give another hash. The multiplication is meant to wrap at 64
    // bits.
    for (const char c : std::string_view(compact.GetString(), compact.GetSize()))
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

// The schema in doc/ is what json --schema prints from the record descriptions, to standard
// output or to a file, and nothing else comes with it.
TEST(JsonSchema, PrintedFromTheDescriptionsIsTheOneInDoc) {
    TempDir dir;
    const RunResult printed = run_quillmark(dir.path(), {"json", "--schema"});
    EXPECT_EQ(printed.exit_status, 0);
    EXPECT_EQ(printed.err, "");
    EXPECT_EQ(printed.out, read_file(QUILLMARK_SCHEMA))
        << "doc/quillmark.schema.json is quillmark json --schema's output: print it again";
    EXPECT_EQ(run_quillmark(dir.path(), {"json", "--schema", "-o", "schema.json"}).exit_status, 0);
    EXPECT_EQ(read_file(dir / "schema.json"), printed.out);
    // The save exists, so the first wrong command is turned down for combining a file with
    // --schema and not because the file can't be opened.
    sample_game().write(dir / "SAVE1.GAM");
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"json", "--schema", "SAVE1.GAM"},
                                                  {"json", "--schema", "--lines"},
                                                  {"json"}}) {
        const RunResult run = run_quillmark(dir.path(), wrong);
        EXPECT_EQ(run.exit_status, 2) << wrong.back();
        EXPECT_EQ(run.out, "") << wrong.back();
    }
}

// A reader of "quillmark/2" relies on its shape: the shape the schema gives is recorded here with
// its format's name, and a change of shape needs a new name. When this fails on purpose, give the
// documents a new JSON_FORMAT (or DIFF_JSON_FORMAT) and record the shape the message tells.
constexpr std::string_view RECORDED_FORMATS = "quillmark/2 quillmark-diff/2";
// The value shape_of() gives for the printed schema. It belongs to the format names above, so the
// two are replaced together.
constexpr std::uint64_t RECORDED_SHAPE = 0x6bc67bd1ec551afe;

// Passes only if both names and shape are as recorded. The same names with another shape fail, and
// new names fail whatever the shape, until both constants are brought up to date. Either message
// prints the shape in hexadecimal, ready to be copied.
TEST(JsonSchema, ChangesShapeOnlyWithANewFormatName) {
    TempDir dir;
    const std::uint64_t shape = shape_of(run_quillmark(dir.path(), {"json", "--schema"}).out);
    const std::string formats = std::string(JSON_FORMAT) + " " + std::string(DIFF_JSON_FORMAT);
    if (formats == RECORDED_FORMATS)
        EXPECT_EQ(shape, RECORDED_SHAPE)
            << "the documents' shape changed while their formats are still " << formats
            << ": name them anew, and record their shape, 0x" << std::hex << shape;
    else
        ADD_FAILURE() << "new formats " << formats << ": record their shape, 0x" << std::hex << shape;
}
}  // namespace
