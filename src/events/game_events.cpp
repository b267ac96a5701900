// The events between two games, found by comparing their tables record by record.
#include <algorithm>
#include <tuple>

#include "events/events.hpp"
#include "report/record_values.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
constexpr std::uint8_t BUILT = 1;
constexpr std::uint8_t CAN_BE_CAST = 2;

EventOwner owner_of(std::uint8_t code, const GameTables& tables) {
    return {code, std::string(owner_name(code, tables))};
}

EventCode code_named(std::int16_t code, std::string_view name) { return {code, name}; }

bool same_place(std::uint8_t x, std::uint8_t y, std::uint8_t plane, std::uint8_t other_x,
                std::uint8_t other_y, std::uint8_t other_plane) {
    return x == other_x && y == other_y && plane == other_plane;
}

// A city record whose name and place both changed holds another city.
bool another_city(const CityRecord& older, const CityRecord& newer) {
    return name_text(older.name) != name_text(newer.name) &&
           !same_place(older.x, older.y, older.plane, newer.x, newer.y, newer.plane);
}

// A unit record whose name (its type) and place both changed holds another unit.
bool another_unit(const UnitRecord& older, const UnitRecord& newer) {
    return older.type != newer.type &&
           !same_place(older.x, older.y, older.plane, newer.x, newer.y, newer.plane);
}

// An item record whose name changed holds another item.
bool another_item(const ItemRecord& older, const ItemRecord& newer) {
    return name_text(older.name) != name_text(newer.name);
}

GameEvent city_event(EventKind kind, std::size_t index, const CityRecord& city) {
    GameEvent event;
    event.kind = kind;
    event.record = index;
    event.record_name = name_text(city.name);
    return event;
}

void city_events(std::vector<GameEvent>& events, const GameTables& older, const GameTables& newer) {
    for (std::size_t c = 0; c < CITY_COUNT; ++c) {
        const CityRecord& was = older.cities[c];
        const CityRecord& is = newer.cities[c];
        const bool was_in_use = was.in_use != 0;
        const bool is_in_use = is.in_use != 0;
        const bool same_city = was_in_use && is_in_use && !another_city(was, is);
        if (was_in_use && !same_city) {
            GameEvent gone = city_event(EventKind::city_gone, c, was);
            gone.owner = owner_of(was.owner, older);
            events.push_back(std::move(gone));
        }
        if (is_in_use && !same_city) {
            GameEvent founded = city_event(EventKind::city_founded, c, is);
            founded.owner = owner_of(is.owner, newer);
            founded.x = is.x;
            founded.y = is.y;
            founded.plane = code_named(is.plane, plane_name(is.plane));
            events.push_back(std::move(founded));
        }
        if (!same_city) continue;
        if (was.owner != is.owner) {
            GameEvent taken = city_event(EventKind::city_taken, c, is);
            taken.from = owner_of(was.owner, older);
            taken.to = owner_of(is.owner, newer);
            events.push_back(std::move(taken));
        }
        for (std::size_t b = 0; b < BUILDING_COUNT; ++b) {
            const std::uint8_t before = was.buildings[b];
            const std::uint8_t now = is.buildings[b];
            const bool completed = before != BUILT && now == BUILT;
            const bool lost = before == BUILT && now != BUILT && now != CityRecord::NOT_BUILT;
            if (!completed && !lost) continue;
            GameEvent event =
                city_event(completed ? EventKind::building_completed : EventKind::building_lost, c, is);
            const auto building = static_cast<std::int16_t>(b);
            event.code = code_named(building, building_name(building));
            event.state = code_named(now, building_state_name(now));
            events.push_back(std::move(event));
        }
        // An enchantment cast again by another wizard is one ended and one cast.
        for (std::size_t e = 0; e < CITY_ENCHANTMENT_COUNT; ++e) {
            const std::uint8_t before = was.enchantments[e];
            const std::uint8_t now = is.enchantments[e];
            if (before == now) continue;
            const auto enchantment = static_cast<std::int16_t>(e);
            if (before != 0) {
                GameEvent ended = city_event(EventKind::enchantment_ended, c, is);
                ended.code = code_named(enchantment, city_enchantment_name(enchantment));
                ended.owner = owner_of(static_cast<std::uint8_t>(before - 1), older);
                events.push_back(std::move(ended));
            }
            if (now != 0) {
                GameEvent cast = city_event(EventKind::enchantment_cast, c, is);
                cast.code = code_named(enchantment, city_enchantment_name(enchantment));
                cast.owner = owner_of(static_cast<std::uint8_t>(now - 1), newer);
                events.push_back(std::move(cast));
            }
        }
    }
}

GameEvent wizard_event(EventKind kind, std::size_t index, const WizardRecord& wizard) {
    GameEvent event;
    event.kind = kind;
    event.record = index;
    event.record_name = name_text(wizard.name);
    return event;
}

std::int64_t units_of(const GameTables& tables, std::size_t wizard) {
    return std::count_if(tables.units.begin(), tables.units.end(), [wizard](const UnitRecord& unit) {
        return unit.in_use != 0 && unit.owner == wizard;
    });
}

void wizard_events(std::vector<GameEvent>& events, const GameTables& older, const GameTables& newer) {
    for (std::size_t w = 0; w < WIZARD_COUNT; ++w) {
        const WizardRecord& was = older.wizards[w];
        const WizardRecord& is = newer.wizards[w];
        if (was.in_use != 0 && is.in_use == 0) events.push_back(wizard_event(EventKind::wizard_gone, w, was));
        if (was.in_use == 0 || is.in_use == 0) continue;
        for (std::size_t s = 0; s < SPELL_COUNT; ++s) {
            if (was.spell_states[s] == CAN_BE_CAST || is.spell_states[s] != CAN_BE_CAST) continue;
            GameEvent learned = wizard_event(EventKind::spell_learned, w, is);
            const auto spell = static_cast<std::int16_t>(s);
            learned.code = code_named(spell, spell_name(spell));
            events.push_back(std::move(learned));
        }
        if (was.researching != is.researching) {
            GameEvent research = wizard_event(EventKind::research_changed, w, is);
            research.code = code_named(is.researching, spell_name(is.researching));
            research.previous = code_named(was.researching, spell_name(was.researching));
            events.push_back(std::move(research));
        }
        const std::int64_t had = units_of(older, w);
        const std::int64_t has = units_of(newer, w);
        if (had != has) {
            GameEvent armies = wizard_event(EventKind::armies, w, is);
            armies.units = has;
            armies.change = has - had;
            events.push_back(std::move(armies));
        }
    }
}

bool alive_hero(const UnitRecord& unit) { return unit.in_use != 0 && is_hero(unit) && !is_dead(unit); }

GameEvent hero_event(EventKind kind, std::size_t index, const GameTables& tables) {
    const UnitRecord& unit = tables.units[index];
    GameEvent event;
    event.kind = kind;
    event.record = index;
    if (const HeroRecord* entry = hero_entry(unit, tables); entry != nullptr && entry->in_use != 0)
        event.record_name = name_text(entry->name);
    event.record_title = unit_type_name(unit.type);
    event.owner = owner_of(unit.owner, tables);
    return event;
}

void hero_events(std::vector<GameEvent>& events, const GameTables& older, const GameTables& newer) {
    for (std::size_t u = 0; u < UNIT_COUNT; ++u) {
        const UnitRecord& was = older.units[u];
        const UnitRecord& is = newer.units[u];
        const bool same_unit = was.in_use != 0 && is.in_use != 0 && !another_unit(was, is);
        if (alive_hero(was) && !(same_unit && alive_hero(is)))
            events.push_back(hero_event(EventKind::hero_fell, u, older));
        if (alive_hero(is) && !(same_unit && alive_hero(was)))
            events.push_back(hero_event(EventKind::hero_joined, u, newer));
    }
}

// Who holds item `item`: a wizard with it among the items it owns, or one of whose heroes
// carries it; nothing when no one does.
std::optional<EventOwner> holder_of(std::size_t item, const GameTables& tables) {
    for (std::size_t w = 0; w < WIZARD_COUNT; ++w) {
        const WizardRecord& wizard = tables.wizards[w];
        if (wizard.in_use == 0) continue;
        for (const std::int16_t owned : wizard.items_owned)
            if (owned >= 0 && static_cast<std::size_t>(owned) == item)
                return owner_of(static_cast<std::uint8_t>(w), tables);
    }
    for (std::size_t h = 0; h < HERO_COUNT; ++h) {
        const HeroRecord& hero = tables.heroes[h];
        if (hero.in_use == 0 || tables.wizards[h / HERO_SLOTS_PER_WIZARD].in_use == 0) continue;
        for (const std::int16_t carried : hero.item_index)
            if (carried >= 0 && static_cast<std::size_t>(carried) == item)
                return owner_of(static_cast<std::uint8_t>(h / HERO_SLOTS_PER_WIZARD), tables);
    }
    return std::nullopt;
}

GameEvent item_event(EventKind kind, std::size_t index, const GameTables& tables) {
    GameEvent event;
    event.kind = kind;
    event.record = index;
    event.record_name = name_text(tables.items[index].name);
    event.owner = holder_of(index, tables);
    return event;
}

void item_events(std::vector<GameEvent>& events, const GameTables& older, const GameTables& newer) {
    for (std::size_t i = 0; i < ITEM_COUNT; ++i) {
        const ItemRecord& was = older.items[i];
        const ItemRecord& is = newer.items[i];
        const bool same_item = was.in_use != 0 && is.in_use != 0 && !another_item(was, is);
        if (was.in_use != 0 && !same_item) events.push_back(item_event(EventKind::item_gone, i, older));
        if (is.in_use != 0 && !same_item) events.push_back(item_event(EventKind::item_made, i, newer));
    }
}
}  // namespace

std::vector<GameEvent> game_events(const GameTables& older, const GameTables& newer) {
    std::vector<GameEvent> events;
    city_events(events, older, newer);
    wizard_events(events, older, newer);
    hero_events(events, older, newer);
    item_events(events, older, newer);
    // Each finder gives its records in table order, and within a record its entries in order:
    // a stable sort by kind, then record, keeps that order within.
    std::stable_sort(events.begin(), events.end(), [](const GameEvent& a, const GameEvent& b) {
        return std::tie(a.kind, a.record) < std::tie(b.kind, b.record);
    });
    return events;
}
