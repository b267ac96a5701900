// What happened between two saved games, told as a player tells it: a city taken, a spell
// learned, a hero fallen. Two games' tables in, events out; their lines and JSON through the
// output writer: no file, no console.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/output_writer.hpp"
#include "savegame/game_tables.hpp"

// The kinds of event, in the order a pair's events are told.
enum class EventKind {
    city_founded,
    city_taken,
    city_gone,
    building_completed,
    building_lost,
    enchantment_cast,
    enchantment_ended,
    spell_learned,
    research_changed,
    hero_joined,
    hero_fell,
    item_made,
    item_gone,
    wizard_gone,
    armies,
};
inline constexpr std::array<std::string_view, 15> EVENT_KIND_NAMES = {
    "city_founded",     "city_taken",        "city_gone",     "building_completed", "building_lost",
    "enchantment_cast", "enchantment_ended", "spell_learned", "research_changed",   "hero_joined",
    "hero_fell",        "item_made",         "item_gone",     "wizard_gone",        "armies"};
constexpr std::string_view event_kind_name(EventKind kind) {
    return EVENT_KIND_NAMES[static_cast<std::size_t>(kind)];
}

// Who owns or holds something: an owner index (0..4 a wizard, 5 the rebels) and its name as the
// report writes it (a wizard's name as saved, "Rebels", or "Error").
struct EventOwner {
    std::uint8_t code;
    std::string name;
};

// A coded value named by the vocabulary: a building, an enchantment, a spell, a state, a plane.
struct EventCode {
    std::int16_t code;
    std::string_view name;
};

// One event. Which members mean something depends on the kind:
//
//   city_founded        record (the city), owner, x, y, plane
//   city_taken          record, from, to
//   city_gone           record, owner
//   building_completed  record, code (the building), state
//   building_lost       record, code, state (Destroyed or Replaced)
//   enchantment_cast    record, code (the enchantment), owner (its caster)
//   enchantment_ended   record, code, owner
//   spell_learned       record (the wizard), code (the spell)
//   research_changed    record, code (the spell now researched), previous (the one before)
//   hero_joined         record (the hero's unit), owner
//   hero_fell           record, owner
//   item_made           record (the item), owner (who holds it, if anyone)
//   item_gone           record, owner
//   wizard_gone         record (the wizard)
//   armies              record (the wizard), units, change
//
// record_name is the record's name as saved (code page 437); a hero's is its entry's name, with
// its unit type in record_title ("Brannoc" and "The Dwarf"); a hero without an entry has only
// its type.
struct GameEvent {
    EventKind kind = EventKind::city_founded;
    std::size_t record = 0;
    std::string record_name;
    std::string_view record_title;
    std::optional<EventOwner> owner;
    std::optional<EventOwner> from;
    std::optional<EventOwner> to;
    EventCode code{0, {}};
    EventCode previous{0, {}};
    EventCode state{0, {}};
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    EventCode plane{0, {}};
    std::int64_t units = 0;
    std::int64_t change = 0;
};

// Every event from `older` to `newer`, in the order of the kinds, then by record, then by what
// in the record (a building, a spell) changed. A wizard's gold, a unit's moves and every other
// figure are no events; a city or unit record whose name and place both changed is another
// city or unit: the one went and the other came.
std::vector<GameEvent> game_events(const GameTables& older, const GameTables& newer);

// "Veyra took Grimspire from Orgrim Blackmaw": the event's line, without a line end. The names
// read from the saved game go through the writer's name writer, the program's own words as they
// are.
void write_event_line(OutputWriter& out, const GameEvent& event);

// The event as one JSON object of JSON Lines: "file" (the later save), "previous" (the earlier),
// "kind", then what the kind tells, its records and owners named as quillmark json names them.
// Ends the line. The writer is made from json/json_output.hpp.
class JsonOutput;
void write_event_json(JsonOutput& json, std::string_view file, std::string_view previous,
                      const GameEvent& event);
