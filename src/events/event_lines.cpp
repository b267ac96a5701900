// Each event's line, in the report's words.

#include "events/events.hpp"

namespace {
// Turns one event into one sentence without a line end, choosing the wording by the event's kind.
// Text read from a saved game goes through the writer's name call, while the program's own words,
// unit types and vocabulary names go through its text call. Small helpers write the owner, the
// record and the building, so each case only puts the sentence together. Nothing is kept between
// calls, and the event has to arrive with the members its kind needs already filled.
constexpr std::string_view THE_REBELS = "the rebels";
constexpr std::string_view THE_REBELS_AT_START = "The rebels";

// A wizard by its name, or the rebels.
void write_owner(OutputWriter& out, const EventOwner& owner, bool at_start = false) {
    // The rebels are recognised by their code, so the name stored with them is not used. The
    // capital is needed only where the owner opens the sentence.
    if (owner.code == REBELS_OWNER)
        out.text(at_start ? THE_REBELS_AT_START : THE_REBELS);
    else
        out.name(owner.name);
}

// "Brannoc The Dwarf": a hero's name and its unit type; a city's, an item's or a wizard's name.
void write_record(OutputWriter& out, const GameEvent& event) {
    out.name(event.record_name);
    if (event.record_title.empty()) return;
    // A hero without an entry has a type but no name, so the space is left out and the line does
    // not start with a blank.
    if (!event.record_name.empty()) out.text(" ");
    out.text(event.record_title);
}

// "a War College", "an Armory", "City Walls".
void write_building(OutputWriter& out, std::string_view building) {
    // The empty test comes first because back() needs at least one character. A name ending in "s"
    // is taken as plural and gets no article. find_first_of gives 0 only when the first letter is
    // one of the four: "Armory" gives 0 and gets "an", "War College" has no match and gets "a". U
    // is left out, so a name starting with it gets "a".
    if (!building.empty() && building.back() != 's')
        out.text(building.find_first_of("AEIO") == 0 ? "an " : "a ");
    out.text(building);
}
}  // namespace

// The owner, from and to members are read unchecked except for the item kinds, so an event built
// by hand must fill those its kind uses.
void write_event_line(OutputWriter& out, const GameEvent& event) {
    switch (event.kind) {
        case EventKind::city_founded:
            write_owner(out, *event.owner, true);
            out.text(" founded ");
            write_record(out, event);
            out.text(" (");
            out.text(event.plane.name);
            out.text(", ");
            out.number(event.x);
            out.text("X ");
            out.number(event.y);
            out.text("Y)");
            return;
        case EventKind::city_taken:
            // When the rebels are the new owner the line names only the city, and who held it
            // before is not told.
            if (event.to->code == REBELS_OWNER) {
                write_record(out, event);
                out.text(" rebelled");
                return;
            }
            write_owner(out, *event.to, true);
            out.text(" took ");
            write_record(out, event);
            out.text(" from ");
            write_owner(out, *event.from);
            return;
        case EventKind::city_gone:
            write_record(out, event);
            out.text(" of ");
            write_owner(out, *event.owner);
            out.text(" is gone");
            return;
        case EventKind::building_completed:
            write_record(out, event);
            out.text(" built ");
            write_building(out, event.code.name);
            return;
        case EventKind::building_lost:
            write_record(out, event);
            out.text(" lost its ");
            // The state tells how the building was lost and follows its name in brackets, as in
            // "lost its Armory (Destroyed)".
            out.text(event.code.name);
            out.text(" (");
            out.text(event.state.name);
            out.text(")");
            return;
        case EventKind::enchantment_cast:
            write_owner(out, *event.owner, true);
            out.text(" cast ");
            out.text(event.code.name);
            out.text(" on ");
            write_record(out, event);
            return;
        case EventKind::enchantment_ended:
            out.text(event.code.name);
            out.text(" on ");
            write_record(out, event);
            out.text(" ended (cast by ");
            write_owner(out, *event.owner);
            out.text(")");
            return;
        case EventKind::spell_learned:
            write_record(out, event);
            out.text(" learned ");
            out.text(event.code.name);
            return;
        case EventKind::research_changed:
            write_record(out, event);
            out.text(" now researches ");
            out.text(event.code.name);
            return;
        case EventKind::hero_joined:
            write_record(out, event);
            out.text(" joined ");
            write_owner(out, *event.owner);
            return;
        case EventKind::hero_fell:
            // The possessive differs: the plural "rebels" takes a bare apostrophe, a wizard's name
            // takes "'s". That is why write_owner is not used here.
            if (event.owner->code == REBELS_OWNER) {
                out.text("The rebels' ");
            } else {
                out.name(event.owner->name);
                out.text("'s ");
            }
            write_record(out, event);
            out.text(" fell");
            return;
        case EventKind::item_made:
            // An item may have no holder, and then the line tells only that it was made.
            if (event.owner) {
                write_owner(out, *event.owner, true);
                out.text(" now holds ");
                write_record(out, event);
            } else {
                write_record(out, event);
                out.text(" was made");
            }
            return;
        case EventKind::item_gone:
            write_record(out, event);
            if (event.owner) {
                out.text(" of ");
                write_owner(out, *event.owner);
            }
            out.text(" is gone");
            return;
        case EventKind::wizard_gone:
            write_record(out, event);
            out.text(" is gone from the game");
            return;
        case EventKind::armies:
            write_record(out, event);
            out.text(": ");
            out.number(event.units);
            // Going from 12 units to 9 gives "9 units (-3)", and from 0 to 1 gives "1 unit (+1)".
            // Only the plus is added by hand.
            out.text(event.units == 1 ? " unit (" : " units (");
            if (event.change > 0) out.text("+");
            out.number(event.change);
            out.text(")");
            return;
    }
}
