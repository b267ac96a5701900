// Each event as one JSON object of JSON Lines, its records and owners named as quillmark json
// names them.
#include "events/events.hpp"
#include "json/json_output.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// {"code", "name"} of an owner, or null.
void write_owner(JsonOutput& json, std::string_view key, const std::optional<EventOwner>& owner) {
    // The key is written in both cases, so a reader finds it even when nobody owns the record and
    // its value is null.
    if (owner) {
        json.coded_saved(key, owner->code, owner->name);
    } else {
        json.key(key);
        json.null();
    }
}

// {"index", "name"}: the record, its name as saved; a hero's name with its unit type.
void write_record(JsonOutput& json, std::string_view key, const GameEvent& event) {
    json.key(key);
    json.start_object();
    // The index is the record's place in its table, which tells apart two records that bear the
    // same name.
    json.field("index", static_cast<std::int64_t>(event.record));
    json.key("name");
    // Without a title the saved bytes are handed over as they are, and saved_text deals with their
    // encoding.
    if (event.record_title.empty()) {
        json.saved_text(event.record_name);
    } else {
        // The saved name is converted to UTF-8 before the title is added, so the joined string has
        // one encoding and can go through text. "Brannoc" and "The Dwarf" become "Brannoc The
        // Dwarf"; with an empty name no space is added and the title stands alone.
        std::string name = code_page_437_as_utf8(event.record_name);
        if (!name.empty()) name += ' ';
        name += event.record_title;
        json.text(name);
    }
    json.end_object();
}

// Gives the key that the event's record is written under, which also tells the table its index
// refers to. Hero events answer "unit" because their index counts unit records, not hero entries.
// A new kind needs a case here as well as in write_event_json.
std::string_view record_key(EventKind kind) {
    switch (kind) {
        case EventKind::city_founded:
        case EventKind::city_taken:
        case EventKind::city_gone:
        case EventKind::building_completed:
        case EventKind::building_lost:
        case EventKind::enchantment_cast:
        case EventKind::enchantment_ended:
            return "city";
        case EventKind::hero_joined:
        case EventKind::hero_fell:
            return "unit";
        case EventKind::item_made:
        case EventKind::item_gone:
            return "item";
        case EventKind::spell_learned:
        case EventKind::research_changed:
        case EventKind::wizard_gone:
        case EventKind::armies:
            return "wizard";
    }
    // Reached only by a value that is none of the enumerators above.
    return "record";
}
}  // namespace

void write_event_json(JsonOutput& json, std::string_view file, std::string_view previous,
                      const GameEvent& event) {
    // The members common to all kinds come first, in a fixed order, and those of the kind follow
    // the record.
    json.start_object();
    json.key("file");
    json.system_text(file);
    json.key("previous");
    json.system_text(previous);
    json.key("kind");
    json.text(event_kind_name(event.kind));
    write_record(json, record_key(event.kind), event);
    switch (event.kind) {
        case EventKind::city_founded:
            write_owner(json, "owner", event.owner);
            json.field("x", event.x);
            json.field("y", event.y);
            json.coded("plane", event.plane.code, event.plane.name);
            break;
        case EventKind::city_taken:
            write_owner(json, "from", event.from);
            write_owner(json, "to", event.to);
            break;
        case EventKind::building_completed:
        case EventKind::building_lost:
            // Both building kinds share one shape. The state is the one in the later save, so for
            // a lost building it tells what became of it.
            json.coded("building", event.code.code, event.code.name);
            json.coded("state", event.state.code, event.state.name);
            break;
        case EventKind::enchantment_cast:
        case EventKind::enchantment_ended:
            json.coded("enchantment", event.code.code, event.code.name);
            // The owner member holds the caster here, who need not be the city's owner, hence the
            // different key.
            write_owner(json, "caster", event.owner);
            break;
        case EventKind::spell_learned:
            json.coded("spell", event.code.code, event.code.name);
            break;
        case EventKind::research_changed:
            json.coded("spell", event.code.code, event.code.name);
            // The code of the earlier research goes out with its name, so the change can be
            // followed from this one object.
            json.coded("previous_spell", event.previous.code, event.previous.name);
            break;
        // These kinds tell nothing beyond the record and its owner. For an item the owner may be
        // null.
        case EventKind::city_gone:
        case EventKind::hero_joined:
        case EventKind::hero_fell:
        case EventKind::item_made:
        case EventKind::item_gone:
            write_owner(json, "owner", event.owner);
            break;
        case EventKind::wizard_gone:
            break;
        case EventKind::armies:
            json.field("units", event.units);
            json.field("change", event.change);
            break;
    }
    json.end_object();
    // Ending the text after the object closes the line, so the same writer can take the next event
    // as a new object.
    json.end_text();
}
