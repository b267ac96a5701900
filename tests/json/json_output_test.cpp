// The JSON writer: for any structure the bytes RapidJSON's own writers write, in both layouts and
// across many hand-overs of the buffer; the pieces it keeps on one line; saved texts as UTF-8;
// and the vocabulary's texts, which it writes without looking for bytes to escape.
#include "json/json_output.hpp"

#include <gtest/gtest.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "json/game_json.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// One call on a JSON writer, made alike on JsonOutput and on RapidJSON's writers.
struct Event {
    // Both replayers below must handle each kind, or the two outputs drift apart. The last kind,
    // end_text, is no JSON token: it ends one whole top-level text, after which another may begin.
    enum class Kind {
        start_object,
        end_object,
        start_array,
        end_array,
        key,
        text,
        number,
        boolean,
        null,
        end_text
    };
    // The kind decides which of the other two fields counts: text for keys and texts, number for
    // numbers and for booleans, where 0 is false. The remaining kinds leave both at their
    // defaults.
    Kind kind;
    std::string text = {};
    std::int64_t number = 0;
};

// Keys and texts of every length that is copied its own way (up to 3, 7, 16, 32 bytes, and
// longer); texts with every kind of escape, characters of two to four bytes, and lengths past
// the writer's long texts and its buffer.
std::vector<std::string> keys() {
    // The lengths are 1, 2, 3, 5, 10, 16, 17, 32, 33 and 70 bytes, so the limits 3, 16 and 32 are
    // each met exactly, and 16 and 32 are also passed by one byte.
    return {"a",
            "xy",
            "abc",
            "index",
            "name_of_it",
            "sixteen_letters_",
            "seventeen_letters",
            "a_key_of_thirty_two_letters_long",
            std::string(33, 'k'),
            std::string(70, 'q')};
}
std::vector<std::string> texts() {
    std::string every_control;
    // Appending char by char keeps the zero byte, which a C string would end at. The result is 32
    // bytes, 0x00 to 0x1F.
    for (char c = 0; c < 0x20; ++c) every_control += c;
    // The 3000 quotes double to 6000 bytes once each gets its backslash, so the written length is
    // not the text's length. The last text has its only byte to escape after 200000 plain ones.
    return {"",
            "x",
            "Rebels",
            "Spearmen",
            "Fire Breath (no ranged attack)",
            "quote \" and backslash \\ and slash /",
            every_control,
            "caf\xC3\xA9 \xE2\x88\x9A \xF0\x9F\x90\x89 \x7F",
            std::string(1500, 'a'),
            std::string(3000, '"'),
            std::string(200000, 'b') + "\n"};
}
std::vector<std::int64_t> numbers() {
    // Values lie on both sides of a change in digit count, such as 99 and 100. 105 and 1009 have
    // zeros inside that must not be dropped. The int64 minimum has no positive counterpart in its
    // own type, so negating it as int64 would overflow.
    return {0,
            9,
            10,
            99,
            100,
            105,
            999,
            1000,
            1009,
            9999,
            10000,
            -1,
            -32768,
            78892,
            std::numeric_limits<std::int64_t>::min(),
            std::numeric_limits<std::int64_t>::max()};
}

// A document of random shape from a fixed seed (the generator's output is the same everywhere).
class DocumentMaker {
public:
    explicit DocumentMaker(std::uint32_t seed) : random_(seed) {}

    // Appends exactly one complete value. A container is appended with its start, its contents and
    // its matching end, so the event list stays balanced whatever is drawn.
    void value(std::vector<Event>& events, int depth) {
        // Choices 4 and 5 are the containers. From depth 7 on only 0 to 3 can be drawn, which ends
        // the recursion. documents() starts at depth 1, so containers occur at depths 1 to 6.
        const std::uint32_t choice = below(depth >= 7 ? 4 : 6);
        switch (choice) {
            case 0:
                events.push_back({Event::Kind::text, pick(texts_)});
                break;
            case 1:
                events.push_back({Event::Kind::number, {}, pick(numbers_)});
                break;
            case 2:
                events.push_back({Event::Kind::boolean, {}, below(2)});
                break;
            case 3:
                events.push_back({Event::Kind::null});
                break;
            case 4:
                events.push_back({Event::Kind::start_object});
                // The count is drawn once, from 0 to 4, so empty objects occur too. Keys are
                // picked independently and may repeat within one object.
                for (std::uint32_t n = below(5); n > 0; --n) {
                    events.push_back({Event::Kind::key, pick(keys_)});
                    // The value must directly follow its key, since a JSON writer takes an
                    // object's contents as alternating keys and values.
                    value(events, depth + 1);
                }
                events.push_back({Event::Kind::end_object});
                break;
            default:
                events.push_back({Event::Kind::start_array});
                for (std::uint32_t n = below(5); n > 0; --n) value(events, depth + 1);
                events.push_back({Event::Kind::end_array});
                break;
        }
    }

private:
    // Gives 0 to end - 1; end must not be 0. The remainder is taken by hand because the standard
    // fixes mt19937's numbers but leaves the results of its distributions to each library.
    std::uint32_t below(std::uint32_t end) { return static_cast<std::uint32_t>(random_() % end); }
    template <typename T>
    const T& pick(const std::vector<T>& from) {
        // The list must not be empty. The reference points into one of the maker's own lists, and
        // the event built from it takes a copy.
        return from[below(static_cast<std::uint32_t>(from.size()))];
    }

    // Each draw moves this state on, so adding, removing or reordering a draw changes everything
    // generated after it for the same seed.
    std::mt19937 random_;
    std::vector<std::string> keys_ = keys();
    std::vector<std::string> texts_ = texts();
    std::vector<std::int64_t> numbers_ = numbers();
};

// Several JSON texts one after another, each an object or an array at the top.
std::vector<Event> documents(std::uint32_t seed, int count) {
    // One maker serves all the documents, so they continue a single random sequence and don't
    // repeat each other.
    DocumentMaker maker(seed);
    std::vector<Event> events;
    for (int n = 0; n < count; ++n) {
        // Even positions give objects and odd ones arrays; 40 documents are 20 of each.
        const bool object = n % 2 == 0;
        events.push_back({object ? Event::Kind::start_object : Event::Kind::start_array});
        for (int member = 0; member < 6; ++member) {
            // All six members share this key. Only an object takes keys, so an array gets the
            // values alone.
            if (object) events.push_back({Event::Kind::key, "member"});
            maker.value(events, 1);
        }
        events.push_back({object ? Event::Kind::end_object : Event::Kind::end_array});
        events.push_back({Event::Kind::end_text});
    }
    return events;
}

// Replays the events on a JsonOutput and returns the bytes that reached the string. A depth above
// 0 writes a value as it would look inside that many containers, which matters for the indentation
// in the pretty layout.
std::string through_json_output(const std::vector<Event>& events, JsonOutput::Layout layout,
                                std::size_t depth = 0) {
    std::string written;
    OutputWriter out(string_sink(written), LineEnds::lf);
    JsonOutput json(out, layout, depth);
    for (const Event& event : events) {
        switch (event.kind) {
            case Event::Kind::start_object:
                json.start_object();
                break;
            case Event::Kind::end_object:
                json.end_object();
                break;
            case Event::Kind::start_array:
                json.start_array();
                break;
            case Event::Kind::end_array:
                json.end_array();
                break;
            case Event::Kind::key:
                json.key(std::string_view(event.text));
                break;
            case Event::Kind::text:
                json.text(event.text);
                break;
            case Event::Kind::number:
                json.number(event.number);
                break;
            case Event::Kind::boolean:
                json.boolean(event.number != 0);
                break;
            case Event::Kind::null:
                json.null();
                break;
            case Event::Kind::end_text:
                json.end_text();
                break;
        }
    }
    // The order matters: json writes through out, so its remaining bytes must be handed over
    // before out is finished. A failed finish is recorded, and the bytes are still returned for
    // comparison.
    json.flush();
    EXPECT_TRUE(out.finish());
    return written;
}

// The writer's type is a template parameter because PrettyWriter hides Writer's methods and
// doesn't override them virtually: through a Writer reference the pretty layout would be lost. The
// buffer must be the one the writer was built on.
template <typename Writer>
std::string through_rapidjson(const std::vector<Event>& events, rapidjson::StringBuffer& buffer,
                              Writer& writer) {
    for (const Event& event : events) {
        // The length is passed along so that a text with a zero byte inside is written whole.
        const auto length = static_cast<rapidjson::SizeType>(event.text.size());
        switch (event.kind) {
            case Event::Kind::start_object:
                writer.StartObject();
                break;
            case Event::Kind::end_object:
                writer.EndObject();
                break;
            case Event::Kind::start_array:
                writer.StartArray();
                break;
            case Event::Kind::end_array:
                writer.EndArray();
                break;
            case Event::Kind::key:
                writer.Key(event.text.data(), length);
                break;
            case Event::Kind::text:
                writer.String(event.text.data(), length);
                break;
            case Event::Kind::number:
                writer.Int64(event.number);
                break;
            case Event::Kind::boolean:
                writer.Bool(event.number != 0);
                break;
            case Event::Kind::null:
                writer.Null();
                break;
            case Event::Kind::end_text:
                // RapidJSON's writers put no newline after a text, so it is added here to match
                // end_text(). Reset lets the writer begin another root value; it doesn't clear the
                // buffer, where the texts gather one after another.
                buffer.Put('\n');
                writer.Reset(buffer);
                break;
        }
    }
    return {buffer.GetString(), buffer.GetSize()};
}

// Where two long texts first differ, with some bytes of each from there; "" when they are equal.
std::string first_difference(const std::string& written, const std::string& expected) {
    // Comparing this result with "" keeps a failure message short, where comparing the texts
    // themselves would print all of both.
    if (written == expected) return "";
    // With both ends given, the search stops at the end of the shorter text. If one text is the
    // start of the other, the difference is reported at the shorter one's length.
    const auto [at, _] = std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
    const auto offset = static_cast<std::size_t>(at - written.begin());
    // Shows up to 40 bytes before the difference: for offset 100 the excerpt covers bytes 60 to
    // 139. The offset is at most the shorter length, so substr's start never lies beyond either
    // text.
    const auto from = offset < 40 ? 0 : offset - 40;
    return "at byte " + std::to_string(offset) + ":\n  written:  " + written.substr(from, 80) +
           "\n  expected: " + expected.substr(from, 80);
}

TEST(JsonOutput, WritesAnyStructureAsRapidJsonsWritersDo) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::vector<Event> events = documents(seed, 40);

        rapidjson::StringBuffer pretty_buffer;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> pretty(pretty_buffer);
        // RapidJSON indents by four spaces unless told otherwise; JsonOutput's pretty layout uses
        // two.
        pretty.SetIndent(' ', 2);
        const std::string expected_pretty = through_rapidjson(events, pretty_buffer, pretty);
        // Guards the test's own strength: with less output than this, the places where the buffer
        // is handed over would hardly be tried.
        ASSERT_GT(expected_pretty.size(), 4 * OutputWriter::BUFFER_BYTES) << "many hand-overs";
        EXPECT_EQ(first_difference(through_json_output(events, JsonOutput::Layout::pretty), expected_pretty),
                  "");

        rapidjson::StringBuffer compact_buffer;
        rapidjson::Writer<rapidjson::StringBuffer> compact(compact_buffer);
        EXPECT_EQ(first_difference(through_json_output(events, JsonOutput::Layout::compact),
                                   through_rapidjson(events, compact_buffer, compact)),
                  "");
    }
}

TEST(JsonOutput, KeepsCodedValuesAndLineObjectsOnOneLine) {
    // The same calls run in both layouts, so the two expected texts below differ only in their
    // spaces and line breaks.
    const auto write = [&](JsonOutput::Layout layout) {
        std::string written;
        OutputWriter out(string_sink(written), LineEnds::lf);
        JsonOutput json(out, layout);
        json.start_object();
        json.coded("plane", 1, "Myrror");
        // A saved text is converted and escaped as well: byte 0x8E becomes the two bytes C3 84,
        // and the quote gets a backslash.
        json.coded_saved("owner", 2, "\x8E\"");
        json.key("spells");
        json.start_array();
        // Up to end_line_object() everything stays on this line even in the pretty layout,
        // including the coded objects and the array nested inside.
        json.start_line_object();
        json.coded("spell", 0, "Earth To Mud");
        // A code without a name still gets both members, with null as the name.
        json.coded_none("state", 3);
        json.field("count", 5);
        json.key("held");
        json.boolean(true);
        json.key("bonuses");
        json.start_array();
        for (const std::int64_t bonus : {3, -2, 0}) json.number(bonus);
        json.end_array();
        json.end_line_object();
        // An empty line object is written as {} and still takes its own line in the array.
        json.start_line_object();
        json.end_line_object();
        json.end_array();
        // After the line objects the normal layout resumes. An empty array closes on the same line
        // in both layouts.
        json.key("none");
        json.start_array();
        json.end_array();
        json.field("bytes", 78892);
        json.end_object();
        json.end_text();
        json.flush();
        EXPECT_TRUE(out.finish());
        return written;
    };
    EXPECT_EQ(write(JsonOutput::Layout::pretty),
              "{\n"
              "  \"plane\": {\"code\": 1, \"name\": \"Myrror\"},\n"
              "  \"owner\": {\"code\": 2, \"name\": \"\xC3\x84\\\"\"},\n"
              "  \"spells\": [\n"
              "    {\"spell\": {\"code\": 0, \"name\": \"Earth To Mud\"}, \"state\": {\"code\": 3, \"name\": "
              "null}, "
              "\"count\": 5, \"held\": true, \"bonuses\": [3, -2, 0]},\n"
              "    {}\n"
              "  ],\n"
              "  \"none\": [],\n"
              "  \"bytes\": 78892\n"
              "}\n");
    EXPECT_EQ(
        write(JsonOutput::Layout::compact),
        "{\"plane\":{\"code\":1,\"name\":\"Myrror\"},\"owner\":{\"code\":2,\"name\":\"\xC3\x84\\\"\"},"
        "\"spells\":[{\"spell\":{\"code\":0,\"name\":\"Earth To Mud\"},\"state\":{\"code\":3,\"name\":null},"
        "\"count\":5,\"held\":true,\"bonuses\":[3,-2,0]},{}],"
        "\"none\":[],\"bytes\":78892}\n");
}

// An array whose values are written apart, each by a JsonOutput of its own at the array's depth
// into a writer of its own, and passed on after the separator the array's output writes: the
// same bytes as one writer writing it all, in either layout, the first value and an empty one
// included.
TEST(JsonOutput, ValuesWrittenApartMakeTheSameDocument) {
    const std::vector<Event> events = documents(7, 6);
    // The values of the documents' first object, each from its start to its end.
    std::vector<std::vector<Event>> values;
    // Counts the containers open inside the first object. The loop begins at event 1, past that
    // object's own start, so depth 0 means directly inside it.
    int depth = 0;
    for (std::size_t k = 1; k < events.size(); ++k) {
        const Event::Kind kind = events[k].kind;
        // A closing event lowers the depth before it is looked at, so a container's end is seen at
        // the same depth as its start. The first object's own end gives -1 and stops the loop.
        if (kind == Event::Kind::end_object || kind == Event::Kind::end_array) --depth;
        if (depth < 0) break;
        // Member keys are dropped because the values become elements of an array. Keys deeper down
        // belong to a value and stay.
        if (depth == 0 && kind == Event::Kind::key) continue;
        // At depth 0 anything but an end begins a new value; an end there closes the value already
        // begun. For key, [, 1, ], key, null this gives two values: the array's three events, then
        // null.
        if (depth == 0 && kind != Event::Kind::end_object && kind != Event::Kind::end_array)
            values.emplace_back();
        values.back().push_back(events[k]);
        if (kind == Event::Kind::start_object || kind == Event::Kind::start_array) ++depth;
    }
    values.push_back({{Event::Kind::start_object}, {Event::Kind::end_object}});
    ASSERT_GE(values.size(), 6u);
    // The reference document: the same values in one array, written by a single JsonOutput.
    std::vector<Event> whole = {{Event::Kind::start_array}};
    for (const auto& value : values) whole.insert(whole.end(), value.begin(), value.end());
    whole.push_back({Event::Kind::end_array});
    whole.push_back({Event::Kind::end_text});

    for (const JsonOutput::Layout layout : {JsonOutput::Layout::pretty, JsonOutput::Layout::compact}) {
        std::string written;
        OutputWriter out(string_sink(written), LineEnds::lf);
        JsonOutput json(out, layout);
        json.start_array();
        // pass_on() goes to out directly, past json. The opening bracket must have left json by
        // then, or it would land after the first value.
        json.flush();
        for (const auto& value : values) {
            // Called before every value, the first included, where the array needs no comma but
            // the pretty layout still needs a new line and its indentation. No flush follows, so
            // the test relies on the separator reaching out by itself.
            json.value_written_next();
            // Depth 1 because the value stands inside one array. In the pretty layout the members
            // of an object written here are indented by four spaces and its closing brace by two.
            out.pass_on(through_json_output(value, layout, 1));
        }
        json.end_array();
        json.end_text();
        json.flush();
        EXPECT_TRUE(out.finish());
        EXPECT_EQ(first_difference(written, through_json_output(whole, layout)), "");
    }
}

TEST(JsonOutput, WritesSavedTextsAsCodePage437InUtf8) {
    // Each of the 400 bytes grows to two, so the converted name takes 800 bytes before its escaped
    // quote: room reckoned from the saved length would be too small.
    const std::string long_name = std::string(400, '\x8E') + "\"";
    std::string long_expected = "\"";
    for (int n = 0; n < 400; ++n) long_expected += "\xC3\x84";
    long_expected += "\\\"\"";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Merlin", "\"Merlin\""},
        {"\x8E\xE1\xFB", "\"\xC3\x84\xC3\x9F\xE2\x88\x9A\""},
        {"\x01\x0A\x1F\x7F", "\"\xE2\x98\xBA\xE2\x97\x99\xE2\x96\xBC\xE2\x8C\x82\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\xFF\"", "\"\xC2\xA0\\\"\""},
        {std::string("nul\0", 4), "\"nul\\u0000\""},
        // The odd byte first or last in texts of eight bytes and more, tested eight at a time.
        {"Wizard 0 abcdefghijk", "\"Wizard 0 abcdefghijk\""},
        {"seven q\"", "\"seven q\\\"\""},
        {"\\eight ch", "\"\\\\eight ch\""},
        {"sixteen letters\x7F", "\"sixteen letters\xE2\x8C\x82\""},
        {"Wizard 0 abcdefghij\x8E", "\"Wizard 0 abcdefghij\xC3\x84\""},
        {"\x19ineteen letters", "\"\xE2\x86\x93ineteen letters\""},
        {long_name, long_expected},
    };
    for (const auto& [saved, expected] : cases) {
        SCOPED_TRACE(expected);
        std::string written;
        OutputWriter out(string_sink(written), LineEnds::lf);
        JsonOutput json(out, JsonOutput::Layout::compact);
        json.start_array();
        // Each text is tried twice, alone and as the name in a coded value, since both calls must
        // convert it alike.
        json.saved_text(saved);
        json.start_object();
        json.coded_saved("owner", 7, saved);
        json.end_object();
        json.end_array();
        json.flush();
        EXPECT_TRUE(out.finish());
        // No end_text() is called, so the expected text ends at the bracket without a newline.
        const std::string coded = "{\"code\":7,\"name\":" + expected + "}";
        EXPECT_EQ(written, "[" + expected + ",{\"owner\":" + coded + "}]");
    }
}

// Whether JSON writes a text as it stands, with no byte escaped.
bool written_as_it_stands(std::string_view text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
    // below 0x20, and make every text with a UTF-8 character fail.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return false;
    return true;
}

// A quote or control byte in one of these names would go into the output unescaped and break the
// JSON around it, so a new name must pass here.
TEST(JsonOutput, NoTextOfTheVocabularyNeedsAnEscape) {
    using Lookup = std::string_view (*)(std::int16_t);
    // Lookups that take one code and return a view share this table. Those with other parameters
    // or another result are called separately below.
    const std::vector<std::pair<const char*, Lookup>> lookups = {
        {"ability", ability_name},
        {"banner color", banner_color_name},
        {"building", building_name},
        {"building state", building_state_name},
        {"city size", city_size_name},
        {"item type", item_type_name},
        {"objective", objective_name},
        {"personality", personality_name},
        {"plane", plane_name},
        {"portrait", portrait_name},
        {"race", race_name},
        {"realm", realm_name},
        {"slot type", slot_type_name},
        {"spell state", spell_state_name},
        {"unit flag", unit_flag_name},
        {"unit status", unit_status_name},
        {"weapon type", weapon_type_name},
        {"spell", spell_name},
        {"unit type", unit_type_name},
        {"city enchantment", city_enchantment_name},
    };
    // All 65536 codes are tried, so what a lookup returns for an unknown code is checked too. The
    // counter is an int because a 16-bit one could never exceed the upper limit, and the loop
    // would not end.
    for (int code = std::numeric_limits<std::int16_t>::min();
         code <= std::numeric_limits<std::int16_t>::max(); ++code) {
        const auto code16 = static_cast<std::int16_t>(code);
        // ASSERT stops at the first bad text, so one fault doesn't fill the log with thousands of
        // lines.
        for (const auto& [table, lookup] : lookups)
            ASSERT_TRUE(written_as_it_stands(lookup(code16))) << table << " " << code;
        ASSERT_TRUE(written_as_it_stands(item_icon_name(code16).view())) << "icon " << code;
        for (const std::int16_t hero : {std::int16_t{0}, std::int16_t{1}})
            ASSERT_TRUE(written_as_it_stands(level_name(code16, hero))) << "level " << code;
    }
    // The ranges start at -1, so the texts returned for negative positions are checked as well: 7
    // bytes by 11 bits, 77 pairs.
    for (std::int16_t byte = -1; byte <= 5; ++byte)
        for (std::int16_t bit = -1; bit <= 9; ++bit)
            EXPECT_TRUE(written_as_it_stands(item_power_name(byte, bit))) << "power " << byte << " " << bit;
    for (const GameTable table :
         {GameTable::wizards, GameTable::heroes, GameTable::items, GameTable::cities, GameTable::units})
        EXPECT_TRUE(written_as_it_stands(game_table_name(table)));
    EXPECT_TRUE(written_as_it_stands(JSON_FORMAT));
}
}  // namespace
