// The schema printed from the descriptions: a printer walks every record of each kind in tables
// made so that each of a description's branches is taken by some record (a hero unit and one
// that is not, a rebel hero, an item number inside the item table and outside it, an enchantment
// cast and one absent), and learns for each property every type its value takes; a property
// every record has is required.
#include "json/json_schema.hpp"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/game_json.hpp"
#include "report/record_descriptions.hpp"
#include "report/record_printer.hpp"
#include "report/report.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
using Value = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// What a value is, as the JSON printer writes it.
enum Shape : unsigned {
    // One bit a shape, so that the shapes a property takes from record to record can be gathered
    // in one unsigned by OR and compared as a set.
    U8 = 1U << 0,
    S8 = 1U << 1,
    U16 = 1U << 2,
    S16 = 1U << 3,
    S32 = 1U << 4,
    INTEGER = 1U << 5,  // wider than the record holds, or worked out
    CODED = 1U << 6,
    CODED_NONE = 1U << 7,  // a code whose name is null
    NONE = 1U << 8,        // null: a value the record cannot give
    TEXT = 1U << 9,
    YES_OR_NO = 1U << 10,
    LIST = 1U << 11,
};
// The shapes that JSON writes as a bare integer. property() masks them off to see whether a
// property ever held anything else; CODED is not among them, as it is an object.
constexpr unsigned NUMBERS = U8 | S8 | U16 | S16 | S32 | INTEGER;

// The shape comes from the static type of the argument, never from its value: a std::uint8_t
// holding 0 still gives U8 and so the range 0 to 255. A type that is none of the five, such as
// std::int64_t, gives INTEGER, which has no bounds in the schema.
template <typename Number>
constexpr Shape number_shape() {
    if constexpr (std::is_same_v<Number, std::uint8_t>)
        return U8;
    else if constexpr (std::is_same_v<Number, std::int8_t>)
        return S8;
    else if constexpr (std::is_same_v<Number, std::uint16_t>)
        return U16;
    else if constexpr (std::is_same_v<Number, std::int16_t>)
        return S16;
    else if constexpr (std::is_same_v<Number, std::int32_t>)
        return S32;
    else
        return INTEGER;
}

// Declared ahead because the two types hold each other: a Property owns the Object of its entries,
// an Object holds its properties.
struct Object;

struct Property {
    std::string name;
    // The OR of each Shape the property was added with.
    unsigned shapes = 0;
    std::size_t records = 0;  // the walks it was in
    // The owner's walks count when this property was last added. 0 stands for not yet, which works
    // because walks is raised to 1 before the first record or entry is described.
    std::size_t last_walk = 0;
    // The length seen last. list() uses it as both the least and the greatest length, so a list
    // must have the same length in each record.
    std::size_t count = 0;  // a list's entries
    // What was learnt of a list's entries, one Object for all positions in all records; null for a
    // property that is no list.
    std::unique_ptr<Object> entry;
};

// The properties of a record kind or of a list's entries, in the order they first came.
struct Object {
    std::vector<Property> properties;
    // How often this object was described: once a record for a record kind, once an entry for a
    // list, summed over all records. A property whose records equals it was never absent.
    std::size_t walks = 0;

    // Finds the property or appends it, which keeps the order of first appearance for the schema.
    // The reference holds only until another property is appended to the same object, since the
    // vector may then move its elements.
    Property& property(std::string_view name) {
        for (Property& p : properties)
            if (p.name == name) return p;
        properties.emplace_back();
        properties.back().name = name;
        return properties.back();
    }
};

// Takes the same calls from a description as JsonPrinter, but notes the shape of each value under
// its name instead of writing it. A change in what JsonPrinter writes for a call needs the
// matching change here, or the schema no longer describes the output.
class SchemaPrinter : public ValuesOnlyPrinter<SchemaPrinter> {
public:
    explicit SchemaPrinter(Object& record) : object_(&record) {}

    // Learns the list itself in the current object, then points object_ at the list's entry object
    // while the body describes each entry, so that the names inside land there. Lists within lists
    // work the same way, each level restoring its own outer object.
    template <typename Name, typename Shown, typename Body>
    void entries(const Name& name, std::size_t count, Shown, Body body) {
        Property& list = add(name, LIST);
        list.count = count;
        // Made at the first record and kept for the later ones, so that what the entries hold adds
        // up: a list of 3 entries seen in 2 records gives 6 walks, and a property found in 5 of
        // them is not required.
        if (!list.entry) list.entry = std::make_unique<Object>();
        Object* const outer = object_;
        object_ = list.entry.get();
        for (std::size_t k = 0; k < count; ++k) {
            // Raised before the body runs, since add() tells one entry from the next by this
            // number.
            ++object_->walks;
            body(*this, k);
        }
        // Names that come after the list belong to the enclosing object again.
        object_ = outer;
    }
    // Number is deduced rather than fixed as std::int64_t: a conversion at the call would lose the
    // field's width, which is all that is learnt here.
    template <typename Name, typename Number>
    void number(const Name& name, Number) {
        add(name, number_shape<Number>());
    }
    template <typename Name, typename Number>
    void stored(const Name& name, Number) {
        add(name, number_shape<Number>());
    }
    template <typename Name>
    void flag(const Name& name, bool) {
        add(name, YES_OR_NO);
    }
    template <typename Name>
    void coded(const Name& name, std::int64_t, std::string_view) {
        add(name, CODED);
    }
    // The same shape as coded(): the name comes from the saved game, but the JSON is still an
    // object with a code and a string.
    template <typename Name>
    void coded_saved(const Name& name, std::int64_t, std::string_view) {
        add(name, CODED);
    }
    template <typename Name>
    void coded_none(const Name& name, std::int64_t) {
        add(name, CODED_NONE);
    }
    template <typename Name>
    void saved_text(const Name& name, std::string_view) {
        add(name, TEXT);
    }
    template <typename Name>
    void word(const Name& name, std::string_view) {
        add(name, TEXT);
    }
    // As the JSON printer writes it: "index" and "name", each null where it is not known.
    void item(const ItemReference& reference) {
        // If some records have a number and others do not, the shapes become S16 | NONE, which
        // property() turns into an integer or null without the 16-bit bounds.
        add("index", reference.index ? S16 : NONE);
        add("name", reference.name ? TEXT : NONE);
    }
    template <typename Name>
    void unknown(const Name& name) {
        add(name, NONE);
    }

private:
    // Each call above ends here. It adds the shape to those the property already has in the
    // current object and counts the walk.
    Property& add(std::string_view name, Shape shape) {
        Property& p = object_->property(name);
        p.shapes |= shape;
        // Counts a property once a walk even if it is added twice in it. One present in walks 1
        // and 3 of 3 ends with records 2 and last_walk 3, and is therefore optional.
        if (p.last_walk != object_->walks) {
            p.last_walk = object_->walks;
            ++p.records;
        }
        return p;
    }

    // Not owned: the record's Object, or the entry Object of the list being described.
    Object* object_;
};

// Tables whose records between them take every branch of every description.
std::unique_ptr<GameTables> every_branch() {
    // The records not set below stay as a default GameTables has them and are walked too. A new
    // branch in a description needs a record here that takes it: a property no walk meets is
    // missing from the schema, which allows no others.
    auto tables = std::make_unique<GameTables>();
    *tables = GameTables{};
    // An item number inside the table, an empty place and the first number past the table's end,
    // so that the name is learnt both as a text and as null.
    tables->wizards[0].items_owned = {0, -1, static_cast<std::int16_t>(ITEM_COUNT), -1};
    // Hero 0 has a unit in the unit table; hero 1 below has -1, outside it, which makes the type
    // of its unit null.
    tables->heroes[0].unit_index = 0;
    tables->heroes[0].item_index = {0, HeroRecord::EMPTY_ITEM_SLOT, static_cast<std::int16_t>(ITEM_COUNT)};
    tables->heroes[1].unit_index = -1;
    tables->units[0].hero_slot = 0;  // owner 0's first hero
    // A unit without a hero entry, so that hero_items is missing in some walk and is learnt as
    // optional.
    tables->units[1].hero_slot = UnitRecord::NOT_A_HERO;
    tables->units[1].status = UnitRecord::GOING_TO_STATUS;
    tables->units[2].owner = REBELS_OWNER;  // a rebel hero, with no hero entry
    tables->units[2].hero_slot = 0;
    tables->units[2].damage = UnitRecord::DEAD_DAMAGE;
    // A caster's code is the owner index + 1, so 1 is owner 0; the places left at 0 are
    // enchantments that are absent and have null for the name.
    tables->cities[0].enchantments[0] = 1;
    tables->cities[0].nightshade = 1;
    return tables;
}

// What the schema says of a property beyond its type, where a reader needs to be told.
struct Note {
    GameTable table;
    std::string_view property;
    std::string_view text;
};
// Matched by table and exact property name, for a record's own properties and not for those inside
// its lists. record_definition throws when a note matches no property, so renaming one in a
// description means renaming it here.
constexpr Note NOTES[] = {
    {GameTable::wizards, "spellbooks", "the books of each realm 0..4"},
    {GameTable::wizards, "abilities", "each ability 0..17: its stored byte, held when it is not 0"},
    {GameTable::wizards, "items_owned",
     "a negative index is an empty place; a name is null outside the item table"},
    {GameTable::wizards, "casting_skill", "derived from skill_points as the report derives it"},
    {GameTable::wizards, "spells", "each spell 0..213 and its state"},
    {GameTable::heroes, "unit_type", "the type of its unit; null for a unit number outside the unit table"},
    {GameTable::items, "bonuses", "each bonus 0..6 and its value"},
    {GameTable::items, "spell", "the stored code is the spell number + 1; 0 is none"},
    {GameTable::items, "powers",
     "each bit of the four power bytes, byte by byte from 1, each byte from bit 1 (value 0x01) to bit 8 "
     "(0x80); "
     "held when the bit is set"},
    {GameTable::cities, "nightshade", "not 0: NightShade is present"},
    {GameTable::cities, "enchantments",
     "each city enchantment 0..24 and who cast it: the caster's code is its owner index + 1, 0 (with the "
     "name "
     "null) when the enchantment is absent"},
    {GameTable::cities, "buildings", "each building 0..32 and its state"},
    {GameTable::units, "special_flags",
     "the special flags of the flags byte, bit 3 (value 0x04) to bit 7 (0x40); set when the bit is"},
    {GameTable::units, "hero_entry", "owner x 6 + hero_slot; null for a unit that is no hero"},
    {GameTable::units, "hero_items", "a hero's only: present exactly when hero_entry is not null"},
};

// The singular of a table's name, for its definitions ("wizard", "city").
std::string record_name(GameTable table) {
    // Three endings are handled: "ies" becomes "y" (cities, city), "oes" loses two letters
    // (heroes, hero), and otherwise the last letter goes (wizards, wizard). Definitions and the
    // references to them both take their names from here, which keeps them in step.
    const std::string name(game_table_name(table));
    if (name.ends_with("ies")) return name.substr(0, name.size() - 3) + "y";
    if (name.ends_with("oes")) return name.substr(0, name.size() - 2);
    return name.substr(0, name.size() - 1);
}

// Makes the pieces of the schema in one allocator, the schema document's, so that they can be
// added to it without copying. Adding a Value to another moves it and leaves the source null, so a
// piece can be added once only.
class SchemaBuilder {
public:
    explicit SchemaBuilder(Allocator& allocator) : a_(allocator) {}

    // Copies the characters into the allocator, so a temporary string may be passed. String
    // literals given straight to AddMember or PushBack are only pointed to.
    Value text(std::string_view s) { return Value(s.data(), static_cast<rapidjson::SizeType>(s.size()), a_); }
    Value reference(std::string_view definition) {
        Value v(rapidjson::kObjectType);
        v.AddMember("$ref", text("#/definitions/" + std::string(definition)), a_);
        return v;
    }
    Value type(std::string_view name) {
        Value v(rapidjson::kObjectType);
        v.AddMember("type", text(name), a_);
        return v;
    }
    Value type_or_null(std::string_view name) {
        Value v(rapidjson::kObjectType);
        Value types(rapidjson::kArrayType);
        types.PushBack(text(name), a_).PushBack("null", a_);
        v.AddMember("type", types, a_);
        return v;
    }
    // Both bounds are inclusive.
    Value integer(std::int64_t least, std::int64_t most) {
        Value v = type("integer");
        v.AddMember("minimum", least, a_);
        v.AddMember("maximum", most, a_);
        return v;
    }
    // Parses a piece written as JSON text. Callers splice names and numbers into that text as they
    // stand, so these must need no JSON escape; text that does not parse is a programming error
    // and throws.
    Value fixed(std::string_view json) {
        rapidjson::Document parsed(&a_);
        parsed.Parse(json.data(), json.size());
        if (parsed.HasParseError()) throw std::logic_error("a schema piece that is not JSON");
        return Value(parsed, a_);
    }

    // Turns the set of shapes into a type. The exact sets are tested first and the integer cases
    // last, as those mask bits off; a mixture that fits none, such as TEXT with CODED, throws
    // rather than giving a schema that is too loose.
    Value property(const Property& p) {
        const unsigned s = p.shapes;
        if (s & LIST) return list(p);
        if (s == CODED) return reference("coded");
        // Here the object is always present and its name may be null. In the next case the whole
        // value is null instead of an object, hence two definitions.
        if (s == CODED_NONE || s == (CODED | CODED_NONE)) return reference("coded_or_absent");
        if (s == (CODED | NONE)) return reference("coded_or_unknown");
        if (s == TEXT) return type("string");
        if (s == (TEXT | NONE)) return type_or_null("string");
        if (s == YES_OR_NO) return type("boolean");
        if (s == NONE) return type("null");
        // NONE alone was answered above, so at least one integer shape is present. The width is
        // given up: U8 | NONE is any integer or null.
        if ((s & ~NUMBERS) == NONE) return type_or_null("integer");
        if ((s & ~NUMBERS) == 0) {
            // A single width gives its range. Two widths together, such as U8 | S16, equal no case
            // and fall to a plain integer, as INTEGER does.
            switch (s) {
                case U8:
                    return reference("u8");
                case S8:
                    return reference("s8");
                case U16:
                    return reference("u16");
                case S16:
                    return reference("s16");
                case S32:
                    return reference("s32");
                default:
                    return type("integer");
            }
        }
        throw std::logic_error("a property of shapes the schema cannot tell: " + p.name);
    }

    Value list(const Property& p) {
        Value v = type("array");
        // Equal bounds fix the length, as a record's arrays have one entry for each position.
        v.AddMember("minItems", static_cast<std::uint64_t>(p.count), a_);
        v.AddMember("maxItems", static_cast<std::uint64_t>(p.count), a_);
        // The empty second argument is a null Value, so the entries get no "index" put before
        // their properties, and the notes are not applied to them.
        v.AddMember("items", object(*p.entry, {}), a_);
        return v;
    }

    // An object of the properties learnt, `first` before them (a record's "index").
    Value object(const Object& o, Value first, GameTable table = GameTable::heroes, bool record = false) {
        Value v = type("object");
        // Closes the object to names that were not learnt, which is why the walk has to meet each
        // property at least once.
        v.AddMember("additionalProperties", false, a_);
        Value required(rapidjson::kArrayType);
        Value properties(rapidjson::kObjectType);
        // A null `first` means none. The index is put in by hand because the descriptions do not
        // give it; it is required in each record.
        if (first.IsObject()) {
            required.PushBack("index", a_);
            properties.AddMember("index", first, a_);
        }
        for (const Property& p : o.properties) {
            // Present in each walk means required. A unit's hero_items, missing for units that are
            // no heroes, stays out of this list.
            if (p.records == o.walks) required.PushBack(text(p.name), a_);
            // Calls itself through list() for a property that is a list, as deep as the lists
            // nest.
            Value schema = property(p);
            if (record)
                for (const Note& note : NOTES)
                    if (note.table == table && note.property == p.name)
                        schema.AddMember("description", text(note.text), a_);
            // Moves the property's schema in, so a description has to be added before this line.
            properties.AddMember(text(p.name), schema, a_);
        }
        v.AddMember("required", required, a_);
        v.AddMember("properties", properties, a_);
        return v;
    }

private:
    Allocator& a_;
};

// The table is a template argument because describe_table_record takes it as one. Goes through all
// records the kind can have, and one printer gathers them in one Object.
template <GameTable table>
void learn_record(Object& record, const GameTables& tables) {
    SchemaPrinter printer(record);
    for (std::size_t index = 0; index < record_kind(table).count; ++index) {
        // Must come before the description: with walks still 0, add() would take a property's
        // first appearance for one already counted.
        ++record.walks;
        describe_table_record<table>(printer, tables, index);
    }
}

Value record_definition(SchemaBuilder& build, const RecordKind& kind, const GameTables& tables) {
    Object record;
    // visit_table turns the table known at run time into a type whose value the lambda can use as
    // a template argument.
    visit_table(kind.table, [&](auto table) { learn_record<decltype(table)::value>(record, tables); });
    for (const Note& note : NOTES)
        if (note.table == kind.table && note.property != "index") {
            // A note that matches nothing would otherwise vanish from the schema without a sign.
            bool found = false;
            for (const Property& p : record.properties) found = found || p.name == note.property;
            if (!found)
                throw std::logic_error("a note of a property no record has: " + std::string(note.property));
        }
    // Indexes run from 0, so a kind of 6 records allows 0 to 5.
    return build.object(record, build.integer(0, static_cast<std::int64_t>(kind.count) - 1), kind.table,
                        true);
}
}  // namespace

// Builds the schema of the game document and, under its definitions, that of the differences, and
// answers it as text. The tables are made and walked anew at each call, so a description that no
// longer fits the notes or the known shapes shows as a std::logic_error here.
std::string json_schema(std::string_view diff_format) {
    // Declared before the builder and the values made from it, as its allocator owns their memory.
    rapidjson::Document schema;
    Allocator& a = schema.GetAllocator();
    SchemaBuilder build(a);
    const auto tables = every_branch();
    const std::string format(JSON_FORMAT);
    const std::string bytes_read = std::to_string(SAVED_GAME_BYTES_READ);
    const std::string whole = std::to_string(SAVED_GAME_BYTES);

    schema.SetObject();
    schema.AddMember("$schema", "http://json-schema.org/draft-04/schema#", a);
    schema.AddMember("title", build.text(format + ": one saved game as written by quillmark json"), a);
    schema.AddMember(
        "description",
        build.text("Each record holds its fields in the order of its report block, a coded value as "
                   "{code, name}: the code as stored, the name the report writes. Each entry of a "
                   "fixed-length array of a record is an object that names what its position stands "
                   "for beside its value. The differences quillmark diff --json writes are described "
                   "by #/definitions/diff."),
        a);
    schema.AddMember("type", "object", a);
    Value required(rapidjson::kArrayType);
    for (const std::string_view key : {"format", "file", "bytes", "missing_bytes"})
        required.PushBack(build.text(key), a);
    // Each table's array must be there, even when it holds no record.
    for (const RecordKind& kind : RECORD_KINDS) required.PushBack(build.text(kind.name), a);
    required.PushBack("left_out", a);
    schema.AddMember("required", required, a);
    schema.AddMember("additionalProperties", false, a);

    Value properties(rapidjson::kObjectType);
    properties.AddMember("format", build.fixed("{\"enum\": [\"" + format + "\"]}"), a);
    properties.AddMember(
        "file",
        build.fixed(R"({"type": "string", "description": "the path as given; - for standard input"})"), a);
    properties.AddMember(
        "bytes",
        build.fixed(
            R"({"$ref": "#/definitions/count", "description": "a regular file's length, taken from the file itself; for standard input from a pipe or a terminal, the bytes read, which stop one past a saved game's end"})"),
        a);
    // The greatest value is that of an empty file, which lacks all the bytes that are read.
    properties.AddMember("missing_bytes",
                         build.fixed("{\"type\": \"integer\", \"minimum\": 0, \"maximum\": " + bytes_read +
                                     ", \"description\": \"bytes of the " + bytes_read +
                                     " read that the file lacks; they read as 0\"}"),
                         a);
    for (const RecordKind& kind : RECORD_KINDS) {
        Value list = build.type("array");
        // An upper bound without a lower one: records may be left out, and left_out then tells
        // which.
        list.AddMember("maxItems", static_cast<std::uint64_t>(kind.count), a);
        list.AddMember("items", build.reference(record_name(kind.table)), a);
        properties.AddMember(build.text(kind.name), list, a);
    }
    properties.AddMember("left_out",
                         build.fixed(R"({"type": "array", "items": {"$ref": "#/definitions/left_out"}})"), a);
    // Not in the required list above; the anyOf below ties its presence to the file's length.
    properties.AddMember(
        "longer_than_a_saved_game",
        build.fixed("{\"enum\": [true], \"description\": \"present only when the file is longer "
                    "than the " +
                    whole +
                    " bytes of a saved game; its tables are read from those "
                    "and the rest is not read\"}"),
        a);
    schema.AddMember("properties", properties, a);
    // Two cases that meet without a gap: up to a saved game's length the member must be absent,
    // from one byte more it must be present. No length fits both.
    schema.AddMember(
        "anyOf",
        build.fixed("[{\"properties\": {\"bytes\": {\"maximum\": " + whole +
                    "}}, \"not\": {\"required\": [\"longer_than_a_saved_game\"]}}, {\"properties\": "
                    "{\"bytes\": {\"minimum\": " +
                    std::to_string(SAVED_GAME_BYTES + 1) +
                    "}}, \"required\": [\"longer_than_a_saved_game\"]}]"),
        a);

    // The names added here are the ones reference() and the "$ref" texts point at, so both sides
    // have to change together.
    Value definitions(rapidjson::kObjectType);
    definitions.AddMember("count", build.fixed(R"({"type": "integer", "minimum": 0})"), a);
    definitions.AddMember("u8", build.integer(0, 255), a);
    definitions.AddMember("s8", build.integer(-128, 127), a);
    definitions.AddMember("u16", build.integer(0, 65535), a);
    definitions.AddMember("s16", build.integer(-32768, 32767), a);
    definitions.AddMember("s32", build.integer(-2147483648LL, 2147483647LL), a);
    // The code has no range here, since one definition serves coded fields of different widths.
    definitions.AddMember(
        "coded",
        build.fixed(
            R"({"type": "object", "required": ["code", "name"], "additionalProperties": false, "properties": {"code": {"type": "integer"}, "name": {"type": "string"}}})"),
        a);
    definitions.AddMember(
        "coded_or_absent",
        build.fixed(
            R"({"type": "object", "required": ["code", "name"], "additionalProperties": false, "properties": {"code": {"type": "integer"}, "name": {"type": ["string", "null"]}}})"),
        a);
    definitions.AddMember(
        "coded_or_unknown",
        build.fixed(
            R"({"oneOf": [{"$ref": "#/definitions/coded"}, {"type": "null"}], "description": "null where the record cannot give the value"})"),
        a);
    for (const RecordKind& kind : RECORD_KINDS) {
        // Walks the whole table and gives the closed object for one record, its notes included.
        Value record = record_definition(build, kind, *tables);
        // A hero's items come with its hero entry, which the walk alone cannot tell.
        if (kind.table == GameTable::units)
            record.AddMember(
                "oneOf",
                build.fixed(
                    R"([{"properties": {"hero_entry": {"type": "null"}}, "not": {"required": ["hero_items"]}}, {"properties": {"hero_entry": {"type": "integer"}}, "required": ["hero_items"]}])"),
                a);
        definitions.AddMember(build.text(record_name(kind.table)), record, a);
    }

    // The records a load left out: those of a report section's table.
    Value left_out = build.fixed(
        R"({"type": "object", "additionalProperties": false, "required": ["table", "index", "offset", "field", "value", "condition"], "properties": {}})");
    // The tables' names are gathered twice: in one enum for the "table" member, and in one branch
    // a table that ties the name to its own index and offset limits.
    Value tables_enum(rapidjson::kArrayType);
    Value by_table(rapidjson::kArrayType);
    std::size_t most_records = 0;
    for (const GameTable section : REPORT_SECTIONS) {
        const RecordKind& kind = record_kind(section);
        const TableLayout& layout = table_layout(section);
        // The "index" member gets the limit of the largest table; the branch for the named table
        // narrows it.
        most_records = std::max(most_records, kind.count);
        tables_enum.PushBack(build.text(kind.name), a);
        by_table.PushBack(
            build.fixed("{\"properties\": {\"table\": {\"enum\": [\"" + std::string(kind.name) +
                        "\"]}, \"index\": {\"maximum\": " + std::to_string(kind.count - 1) +
                        "}, \"offset\": {\"minimum\": " + std::to_string(layout.record_offset(0)) +
                        ", \"maximum\": " + std::to_string(layout.record_offset(kind.count - 1)) + "}}}"),
            a);
    }
    // A reference into left_out, filled in place. Adding a member to left_out itself may move its
    // members, so "oneOf" is added only after the last use of this reference.
    Value& left_out_properties = left_out["properties"];
    Value table_property(rapidjson::kObjectType);
    table_property.AddMember("enum", tables_enum, a);
    left_out_properties.AddMember("table", table_property, a);
    left_out_properties.AddMember("index", build.integer(0, static_cast<std::int64_t>(most_records) - 1), a);
    // The widest range, from the first section's first record to the last section's last one. This
    // relies on REPORT_SECTIONS being in the order the tables have in the file.
    Value offset = build.integer(
        table_layout(REPORT_SECTIONS.front()).record_offset(0),
        table_layout(REPORT_SECTIONS.back()).record_offset(record_kind(REPORT_SECTIONS.back()).count - 1));
    offset.AddMember(
        "description",
        "where the record starts in the file: its table's first record, plus index times the record's size",
        a);
    left_out_properties.AddMember("offset", offset, a);
    left_out_properties.AddMember("field", build.type("string"), a);
    // Null is allowed beside an integer, so a reader must not count on a number here.
    left_out_properties.AddMember("value", build.type_or_null("integer"), a);
    left_out_properties.AddMember("condition", build.type("string"), a);
    // The branches name different tables, so exactly one can match, as oneOf demands.
    left_out.AddMember("oneOf", by_table, a);
    definitions.AddMember("left_out", left_out, a);

    // The differences: one array for each section compared.
    const std::string diff(diff_format);
    Value diff_document = build.fixed("{\"description\": \"" + diff +
                                      ": what changed between two saved games, as quillmark diff --json "
                                      "writes it. One array for each section "
                                      "compared, in the report's order; each holds the records of its table "
                                      "that differ, in table order.\", "
                                      "\"type\": \"object\", \"additionalProperties\": false, \"required\": "
                                      "[\"format\", \"old\", \"new\"], "
                                      "\"properties\": {\"format\": {\"enum\": [\"" +
                                      diff +
                                      "\"]}, \"old\": {\"$ref\": \"#/definitions/diff_source\"}, \"new\": "
                                      "{\"$ref\": \"#/definitions/diff_source\"}}}");
    // These arrays are left out of the required list, because a document has one only for a
    // section that was compared.
    for (const GameTable section : REPORT_SECTIONS) {
        Value list = build.type("array");
        list.AddMember("maxItems", static_cast<std::uint64_t>(record_kind(section).count), a);
        list.AddMember("items", build.reference(record_name(section) + "_difference"), a);
        // The member is named by section_name, whereas the game document's arrays take the record
        // kind's name.
        diff_document["properties"].AddMember(build.text(section_name(section)), list, a);
    }
    definitions.AddMember("diff", diff_document, a);
    definitions.AddMember(
        "diff_source",
        build.fixed(
            R"({"type": "object", "additionalProperties": false, "required": ["file", "bytes"], "properties": {"file": {"type": "string", "description": "the path as given; - for standard input"}, "bytes": {"$ref": "#/definitions/count", "description": "the file's length"}}})"),
        a);
    definitions.AddMember(
        "record_change",
        build.fixed(
            R"({"enum": ["changed", "new", "gone"], "description": "in use in both games and different; in use in the new game only; in the old game only"})"),
        a);
    // Ties the members present to the value of "change". The three values exclude each other, so
    // one branch at most matches.
    definitions.AddMember(
        "old_and_new_by_change",
        build.fixed(
            R"({"description": "a changed record has both old and new, a new one only new, one gone only old", "oneOf": [{"properties": {"change": {"enum": ["changed"]}}, "required": ["old", "new"]}, {"properties": {"change": {"enum": ["new"]}}, "required": ["new"], "not": {"required": ["old"]}}, {"properties": {"change": {"enum": ["gone"]}}, "required": ["old"], "not": {"required": ["new"]}}]})"),
        a);
    // Each form of entry is closed and has its own set of required members, so an entry fits one
    // form at most: one with caption, old and new fails the second form for want of "entry".
    definitions.AddMember(
        "changes",
        build.fixed(
            R"({"type": "array", "description": "one entry for each line of the text: empty for a record that is new or gone", "items": {"oneOf": [{"description": "a label whose value changed", "type": "object", "additionalProperties": false, "required": ["caption", "old", "new"], "properties": {"caption": {"type": "string"}, "old": {"type": "string"}, "new": {"type": "string"}}}, {"description": "a list line that changed: both lines begin with entry", "type": "object", "additionalProperties": false, "required": ["caption", "entry", "old", "new"], "properties": {"caption": {"type": "string"}, "entry": {"type": "string"}, "old": {"type": "string"}, "new": {"type": "string"}}}, {"description": "a list line only the old record has", "type": "object", "additionalProperties": false, "required": ["caption", "removed"], "properties": {"caption": {"type": "string"}, "removed": {"type": "string"}}}, {"description": "a list line only the new record has", "type": "object", "additionalProperties": false, "required": ["caption", "added"], "properties": {"caption": {"type": "string"}, "added": {"type": "string"}}}]}})"),
        a);
    // Makes the definitions that the diff arrays above refer to, with the same name: the record's
    // name and "_difference".
    for (const GameTable section : REPORT_SECTIONS) {
        const std::string record = record_name(section);
        const std::string name =
            section == GameTable::units
                ? R"({"type": "string", "description": "the owner, a comma and a space, then the unit's type, a hero's name before it"})"
                : R"({"type": "string"})";
        // In draft 4 additionalProperties looks only at the properties of its own schema, not at
        // those under allOf. So "old" and "new" are listed here, and the shared definition says
        // just when each must be present.
        definitions.AddMember(
            build.text(record + "_difference"),
            build.fixed(
                "{\"type\": \"object\", \"additionalProperties\": false, \"allOf\": [{\"$ref\": "
                "\"#/definitions/old_and_new_by_change\"}], \"required\": [\"index\", \"name\", \"change\", "
                "\"changes\"], \"properties\": {\"index\": {\"type\": \"integer\", \"minimum\": 0, "
                "\"maximum\": " +
                std::to_string(record_kind(section).count - 1) + "}, \"name\": " + name +
                ", \"change\": {\"$ref\": \"#/definitions/record_change\"}, \"changes\": {\"$ref\": "
                "\"#/definitions/changes\"}, \"old\": {\"$ref\": \"#/definitions/" +
                record +
                "\", \"description\": \"absent when the record is new\"}, \"new\": {\"$ref\": "
                "\"#/definitions/" +
                record + "\", \"description\": \"absent when the record is gone\"}}}"),
            a);
    }
    schema.AddMember("definitions", definitions, a);

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    // Keeps arrays such as the required lists on one line, while objects are still indented.
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    schema.Accept(writer);
    // The writer ends without a line end, so one is added to make the text a whole file.
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}
