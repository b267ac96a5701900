// The events between two games, found by comparing their tables record by record.
#include <algorithm>
#include <array>
#include <tuple>

#include "events/events.hpp"
#include "report/record_values.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// Compares two saves slot by slot and turns the differences a player would care about into a
// sorted list of events. Four finders, for cities, wizards, heroes and items, append to one shared
// vector, and a final sort puts their output in telling order. A slot can be reused between saves,
// so cities, heroes and items are first tested for still holding the same thing. What has gone is
// described from the older tables and what has come from the newer, so names and owners fit the
// save they belong to.
constexpr std::uint8_t BUILT = 1;
constexpr std::uint8_t CAN_BE_CAST = 2;

// The name is copied into a string, so the owner stays valid after the tables are gone.
EventOwner owner_of(std::uint8_t code, const GameTables& tables) {
    return {code, std::string(owner_name(code, tables))};
}

// The name is kept as a view, not copied, so the text passed in must outlive the event.
EventCode code_named(std::int16_t code, std::string_view name) { return {code, name}; }

bool same_place(std::uint8_t x, std::uint8_t y, std::uint8_t plane, std::uint8_t other_x,
                std::uint8_t other_y, std::uint8_t other_plane) {
    // The plane counts too: the same x and y on another plane is another place.
    return x == other_x && y == other_y && plane == other_plane;
}

// A city record whose name and place both changed holds another city.
bool another_city(const CityRecord& older, const CityRecord& newer) {
    // Both must differ. A city renamed where it stands is still the same city, and so is one with
    // the same name at other coordinates; neither gives a gone or founded event.
    return name_text(older.name) != name_text(newer.name) &&
           !same_place(older.x, older.y, older.plane, newer.x, newer.y, newer.plane);
}

// A unit record whose name (its type) and place both changed holds another unit.
bool another_unit(const UnitRecord& older, const UnitRecord& newer) {
    // A unit that only moved keeps its type, and one whose type changed on the spot keeps its
    // place, so both still count as the same unit.
    return older.type != newer.type &&
           !same_place(older.x, older.y, older.plane, newer.x, newer.y, newer.plane);
}

// An item record whose name changed holds another item.
bool another_item(const ItemRecord& older, const ItemRecord& newer) {
    // The name alone decides here, so an item renamed in its slot is told as one gone and one
    // made.
    return name_text(older.name) != name_text(newer.name);
}

// An event of record `index`, under the name the record holds.
template <typename Record>
GameEvent record_event(EventKind kind, std::size_t index, const Record& record) {
    // Serves records that carry their own name, which is copied. Heroes are built by hero_event
    // instead, since their name lies in a separate entry.
    GameEvent event;
    event.kind = kind;
    event.record = index;
    event.record_name = name_text(record.name);
    return event;
}

// The events of the records that went and came between two saves of a table: a record went when
// it was present and the later save holds no same record that is present too, and came likewise;
// a record that holds another than before (see another_city and the like) did both.
template <typename Record, std::size_t COUNT, typename Present, typename Another, typename MakeEvent>
void went_and_came(std::vector<GameEvent>& events, const std::array<Record, COUNT>& older,
                   const std::array<Record, COUNT>& newer, Present present, Another another,
                   MakeEvent event) {
    for (std::size_t i = 0; i < COUNT; ++i) {
        const Record& was = older[i];
        const Record& is = newer[i];
        // Both slots must be in use before their contents are compared, so another is not asked
        // about an unused record.
        const bool same = was.in_use != 0 && is.in_use != 0 && !another(was, is);
        // For heroes present means alive. One alive before and dead now is the same record but no
        // longer present, so only the went event is added. One dead before and alive now gives
        // only the came event. If the slot holds another living hero, same is false and both are
        // added, the went event first.
        if (present(was) && !(same && present(is))) events.push_back(event(i, false));
        if (present(is) && !(same && present(was))) events.push_back(event(i, true));
    }
}

void city_events(std::vector<GameEvent>& events, const GameTables& older, const GameTables& newer) {
    for (std::size_t c = 0; c < CITY_COUNT; ++c) {
        const CityRecord& was = older.cities[c];
        const CityRecord& is = newer.cities[c];
        const bool was_in_use = was.in_use != 0;
        const bool is_in_use = is.in_use != 0;
        // The three flags sort each slot: only the older in use gives gone, only the newer gives
        // founded, both with another city give both events, and both with the same city go on to
        // the detailed comparison.
        const bool same_city = was_in_use && is_in_use && !another_city(was, is);
        if (was_in_use && !same_city) {
            GameEvent gone = record_event(EventKind::city_gone, c, was);
            gone.owner = owner_of(was.owner, older);
            events.push_back(std::move(gone));
        }
        if (is_in_use && !same_city) {
            GameEvent founded = record_event(EventKind::city_founded, c, is);
            founded.owner = owner_of(is.owner, newer);
            founded.x = is.x;
            founded.y = is.y;
            founded.plane = code_named(is.plane, plane_name(is.plane));
            events.push_back(std::move(founded));
        }
        // Owners, buildings and enchantments are compared only within one and the same city.
        // Without this a reused slot would report the new city's buildings as completed in the old
        // one.
        if (!same_city) continue;
        if (was.owner != is.owner) {
            GameEvent taken = record_event(EventKind::city_taken, c, is);
            // Each side is named from its own save, since the same owner code may go with a
            // different name in the other.
            taken.from = owner_of(was.owner, older);
            taken.to = owner_of(is.owner, newer);
            events.push_back(std::move(taken));
        }
        for (std::size_t b = 0; b < BUILDING_COUNT; ++b) {
            const std::uint8_t before = was.buildings[b];
            const std::uint8_t now = is.buildings[b];
            // Any state other than built that becomes built counts as completed, so a building
            // that was replaced or destroyed and stands again is told once more.
            const bool completed = before != BUILT && now == BUILT;
            // A building lost must have been built before and now be in a state that is neither
            // built nor CityRecord::NOT_BUILT. A change between two unbuilt states gives no event.
            const bool lost = before == BUILT && now != BUILT && now != CityRecord::NOT_BUILT;
            if (!completed && !lost) continue;
            GameEvent event =
                record_event(completed ? EventKind::building_completed : EventKind::building_lost, c, is);
            // The position in the array is the building's code, so the loop index is what gets
            // named.
            const auto building = static_cast<std::int16_t>(b);
            event.code = code_named(building, building_name(building));
            event.state = code_named(now, building_state_name(now));
            events.push_back(std::move(event));
        }
        // An enchantment cast again by another wizard is one ended and one cast.
        for (std::size_t e = 0; e < CITY_ENCHANTMENT_COUNT; ++e) {
            // Zero means no enchantment, and any other value is the caster's owner code plus one.
            // If the value goes from 1 to 3, the one cast by owner 0 ended and one cast by owner 2
            // began, so both blocks below run.
            const std::uint8_t before = was.enchantments[e];
            const std::uint8_t now = is.enchantments[e];
            if (before == now) continue;
            const auto enchantment = static_cast<std::int16_t>(e);
            if (before != 0) {
                GameEvent ended = record_event(EventKind::enchantment_ended, c, is);
                ended.code = code_named(enchantment, city_enchantment_name(enchantment));
                // The subtraction is allowed only because zero was ruled out above; on zero the
                // cast would wrap to 255.
                ended.owner = owner_of(static_cast<std::uint8_t>(before - 1), older);
                events.push_back(std::move(ended));
            }
            if (now != 0) {
                GameEvent cast = record_event(EventKind::enchantment_cast, c, is);
                cast.code = code_named(enchantment, city_enchantment_name(enchantment));
                cast.owner = owner_of(static_cast<std::uint8_t>(now - 1), newer);
                events.push_back(std::move(cast));
            }
        }
    }
}

std::int64_t units_of(const GameTables& tables, std::size_t wizard) {
    return std::count_if(tables.units.begin(), tables.units.end(), [wizard](const UnitRecord& unit) {
        // Counts the records in use that bear this owner index, walking the whole unit table on
        // each call.
        return unit.in_use != 0 && unit.owner == wizard;
    });
}

void wizard_events(std::vector<GameEvent>& events, const GameTables& older, const GameTables& newer) {
    for (std::size_t w = 0; w < WIZARD_COUNT; ++w) {
        const WizardRecord& was = older.wizards[w];
        const WizardRecord& is = newer.wizards[w];
        if (was.in_use != 0 && is.in_use == 0) events.push_back(record_event(EventKind::wizard_gone, w, was));
        // The rest needs the wizard in both saves. One present only in the newer save gives no
        // event, and one that is gone has just been told.
        if (was.in_use == 0 || is.in_use == 0) continue;
        for (std::size_t s = 0; s < SPELL_COUNT; ++s) {
            // Only the step into the castable state counts. A spell castable in both saves, or
            // moving between two other states, is passed over.
            if (was.spell_states[s] == CAN_BE_CAST || is.spell_states[s] != CAN_BE_CAST) continue;
            GameEvent learned = record_event(EventKind::spell_learned, w, is);
            const auto spell = static_cast<std::int16_t>(s);
            learned.code = code_named(spell, spell_name(spell));
            events.push_back(std::move(learned));
        }
        if (was.researching != is.researching) {
            GameEvent research = record_event(EventKind::research_changed, w, is);
            // The event's code is the new research and previous is the old one. Any change of the
            // value is told, whatever the reason for it.
            research.code = code_named(is.researching, spell_name(is.researching));
            research.previous = code_named(was.researching, spell_name(was.researching));
            events.push_back(std::move(research));
        }
        const std::int64_t had = units_of(older, w);
        const std::int64_t has = units_of(newer, w);
        // Only the net count is compared: three units lost and three gained give no event. Going
        // from 12 to 9 gives units 9 and change -3.
        if (had != has) {
            GameEvent armies = record_event(EventKind::armies, w, is);
            armies.units = has;
            armies.change = has - had;
            events.push_back(std::move(armies));
        }
    }
}

// A dead hero's record may still be in use, so being in use is not enough to count as present.
bool alive_hero(const UnitRecord& unit) { return unit.in_use != 0 && is_hero(unit) && !is_dead(unit); }

GameEvent hero_event(EventKind kind, std::size_t index, const GameTables& tables) {
    const UnitRecord& unit = tables.units[index];
    GameEvent event;
    event.kind = kind;
    event.record = index;
    // The personal name comes from the hero's entry, and only if that entry exists and is in use.
    // Otherwise record_name stays empty and the unit type alone names the hero.
    if (const HeroRecord* entry = hero_entry(unit, tables); entry != nullptr && entry->in_use != 0)
        event.record_name = name_text(entry->name);
    event.record_title = unit_type_name(unit.type);
    event.owner = owner_of(unit.owner, tables);
    return event;
}

void hero_events(std::vector<GameEvent>& events, const GameTables& older, const GameTables& newer) {
    went_and_came(events, older.units, newer.units, alive_hero, another_unit,
                  [&](std::size_t u, bool joined) {
                      // A hero who joined is read from the newer tables and one who fell from the
                      // older, where the slot still holds that hero alive.
                      return joined ? hero_event(EventKind::hero_joined, u, newer)
                                    : hero_event(EventKind::hero_fell, u, older);
                  });
}

// Who holds item `item`: a wizard with it among the items it owns, or one of whose heroes
// carries it; nothing when no one does.
std::optional<EventOwner> holder_of(std::size_t item, const GameTables& tables) {
    // Wizards' own items are searched before the heroes', so if an item is listed in both places
    // the wizard's list decides.
    for (std::size_t w = 0; w < WIZARD_COUNT; ++w) {
        const WizardRecord& wizard = tables.wizards[w];
        if (wizard.in_use == 0) continue;
        // Negative entries are skipped before the cast to an unsigned type, so they are not
        // compared as huge indexes.
        for (const std::int16_t owned : wizard.items_owned)
            if (owned >= 0 && static_cast<std::size_t>(owned) == item)
                return owner_of(static_cast<std::uint8_t>(w), tables);
    }
    for (std::size_t h = 0; h < HERO_COUNT; ++h) {
        const HeroRecord& hero = tables.heroes[h];
        // The hero table runs in equal groups, one for each wizard in order, so dividing the slot
        // by the group size gives the owner: the first HERO_SLOTS_PER_WIZARD slots belong to
        // wizard 0, the next to wizard 1. Heroes of a wizard not in use are passed over.
        if (hero.in_use == 0 || tables.wizards[h / HERO_SLOTS_PER_WIZARD].in_use == 0) continue;
        for (const std::int16_t carried : hero.item_index)
            if (carried >= 0 && static_cast<std::size_t>(carried) == item)
                return owner_of(static_cast<std::uint8_t>(h / HERO_SLOTS_PER_WIZARD), tables);
    }
    return std::nullopt;
}

GameEvent item_event(EventKind kind, std::size_t index, const GameTables& tables) {
    GameEvent event = record_event(kind, index, tables.items[index]);
    // The holder is looked up in the same tables the item was read from, and stays empty when
    // nobody has it.
    event.owner = holder_of(index, tables);
    return event;
}

void item_events(std::vector<GameEvent>& events, const GameTables& older, const GameTables& newer) {
    const auto in_use = [](const ItemRecord& item) { return item.in_use != 0; };
    went_and_came(events, older.items, newer.items, in_use, another_item, [&](std::size_t i, bool made) {
        return made ? item_event(EventKind::item_made, i, newer) : item_event(EventKind::item_gone, i, older);
    });
}
}  // namespace

std::vector<GameEvent> game_events(const GameTables& older, const GameTables& newer) {
    std::vector<GameEvent> events;
    // No kind is produced by more than one finder, so the order of these four calls does not
    // affect the sorted result.
    city_events(events, older, newer);
    wizard_events(events, older, newer);
    hero_events(events, older, newer);
    item_events(events, older, newer);
    // Each finder gives its records in table order, and within a record its entries in order:
    // a stable sort by kind, then record, keeps that order within.
    std::stable_sort(events.begin(), events.end(), [](const GameEvent& a, const GameEvent& b) {
        // The kind is compared first, by its place in the enumeration: a city_taken of record 7
        // comes before a city_gone of record 2. Moving an enumerator therefore changes the order
        // in which events are told.
        return std::tie(a.kind, a.record) < std::tie(b.kind, b.record);
    });
    return events;
}
