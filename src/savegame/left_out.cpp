// Finding the records a load left out although they hold something, and why.
#include "savegame/left_out.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "savegame/saved_game_layout.hpp"

namespace {

// The owner byte a game leaves in a unit record it does not use.
constexpr std::uint8_t UNUSED_UNIT_OWNER = 0xFF;

// Tests the whole array and does not stop at a first zero, so a name field with a nonzero byte
// after a leading zero still makes its record count as holding something.
template <typename Array>
bool all_zero(const Array& field) {
    return std::all_of(field.begin(), field.end(), [](auto element) { return element == 0; });
}

// Hero slots live in their own table, so a wizard record whose only nonzero bytes lie in its hero
// block counts as empty here.
bool is_empty(const WizardRecord& w) {
    return w.portrait == 0 && all_zero(w.name) && w.banner_color == 0 && w.personality == 0 &&
           w.objective == 0 && w.fame == 0 && w.circle_x == 0 && w.circle_y == 0 && w.circle_plane == 0 &&
           all_zero(w.spellbooks) && all_zero(w.abilities) && all_zero(w.items_owned) &&
           w.mana_crystals == 0 && w.skill_points == 0 && all_zero(w.spell_states) && w.gold == 0 &&
           w.researching == 0;
}

// Unlike item_is_blank, this counts bonuses and powers: an item whose only nonzero field is
// bonuses[2] == 5 fails its rule as blank, yet is not empty, so it is listed.
bool is_empty(const ItemRecord& i) {
    return all_zero(i.name) && i.icon == 0 && i.slot_type == 0 && i.item_type == 0 && i.cost == 0 &&
           all_zero(i.bonuses) && i.spell == 0 && i.charges == 0 && all_zero(i.powers);
}

// A city with size 2 and every other field 0 is not empty; its rule stops at population, since
// only size 0 allows no people, and that becomes the reason given.
bool is_empty(const CityRecord& c) {
    return all_zero(c.name) && c.race == 0 && c.x == 0 && c.y == 0 && c.plane == 0 && c.owner == 0 &&
           c.size == 0 && c.population == 0 && c.farmers == 0 && all_zero(c.buildings) &&
           all_zero(c.enchantments) && c.nightshade == 0;
}

// An all-zero unit matters here because it passes unit_rule as a hero type in slot 0. When the
// orphan check then drops it, this test keeps it off the list.
bool is_empty(const UnitRecord& u) {
    return u.x == 0 && u.y == 0 && u.plane == 0 && (u.owner == 0 || u.owner == UNUSED_UNIT_OWNER) &&
           u.total_moves == 0 && u.type == 0 && u.hero_slot == 0 && u.moves_left == 0 && u.dest_x == 0 &&
           u.dest_y == 0 && u.status == 0 && u.level == 0 && u.experience == 0 && u.damage == 0 &&
           u.flags == 0;
}

// Why a hero unit that passed its rule is not in use: its hero entry names another unit or none.
FailedCondition orphan_reason(const UnitRecord& unit, const GameTables& tables) {
    // The same lookup as in drop_orphan_hero_units, so the text explains the very test that
    // cleared in_use.
    const auto entry = hero_entry_index(unit);
    std::string text = "hero_slot " + std::to_string(unit.hero_slot);
    if (!entry) {
        text += " has no hero entry: owner " + std::to_string(unit.owner) + " has no hero slots";
    } else {
        // For owner 2 and slot 3 the entry is 2 * 6 + 3 = 15; if it holds 417, the text ends in
        // "which names unit 417".
        const std::int16_t named = tables.heroes[*entry].unit_index;
        text += " is hero entry " + std::to_string(*entry) + " (wizard " + std::to_string(unit.owner) +
                ", slot " + std::to_string(unit.hero_slot) + "), which names ";
        text += named == HeroRecord::EMPTY_SLOT ? std::string("no unit") : "unit " + std::to_string(named);
    }
    return {"hero_slot", unit.hero_slot, std::move(text)};
}

// `reason` returns an optional: a record for which it gives nothing is not added, even if it holds
// something and is not in use.
template <typename Record, std::size_t N, typename Reason>
void add_left_out(std::vector<LeftOutRecord>& found, GameTable table, const std::array<Record, N>& records,
                  Reason reason) {
    for (std::size_t index = 0; index < records.size(); ++index) {
        const Record& record = records[index];
        // Relies on in_use as a finished load leaves it, with orphaned hero units already dropped.
        if (record.in_use != 0 || is_empty(record)) continue;
        // A record its rule passes and that is not in use can only be a hero unit (below).
        if (auto why = reason(record))
            found.push_back({table, index, record_offset(table, index), *std::move(why)});
    }
}
}  // namespace

std::uint32_t record_offset(GameTable table, std::size_t index) {
    // The index is not checked against the table's size; the caller must pass one that exists.
    const auto i = static_cast<std::uint32_t>(index);
    constexpr auto SLOTS = static_cast<std::uint32_t>(HERO_SLOTS_PER_WIZARD);
    switch (table) {
        case GameTable::wizards:
            return WIZARD_TABLE_OFFSET + WIZARD_RECORD_SIZE * i;
        // Heroes are nested in wizard records, so the index is split again: hero 15 is wizard 2,
        // slot 3, at 2536 + 1224 * 2 + 118 + 28 * 3 = 5186.
        case GameTable::heroes:
            return WIZARD_TABLE_OFFSET + WIZARD_RECORD_SIZE * (i / SLOTS) + HERO_BLOCK_OFFSET +
                   HERO_RECORD_SIZE * (i % SLOTS);
        case GameTable::items:
            return ITEM_TABLE_OFFSET + ITEM_RECORD_SIZE * i;
        case GameTable::cities:
            return CITY_TABLE_OFFSET + CITY_RECORD_SIZE * i;
        case GameTable::units:
            return UNIT_TABLE_OFFSET + UNIT_RECORD_SIZE * i;
    }
    // Reached only for a value that is none of the tables above; 0 cannot be mistaken for a
    // record, as the first one starts at 2536.
    return 0;
}

std::vector<LeftOutRecord> left_out_records(const GameTables& tables) {
    std::vector<LeftOutRecord> found;
    add_left_out(found, GameTable::wizards, tables.wizards, wizard_failed_condition);
    add_left_out(found, GameTable::items, tables.items, item_failed_condition);
    add_left_out(found, GameTable::cities, tables.cities, city_failed_condition);
    // Units need the whole tables, not just the record, because a hero unit can pass its own rule
    // and still be dropped over its hero entry.
    add_left_out(found, GameTable::units, tables.units, [&tables](const UnitRecord& u) {
        auto failed = unit_failed_condition(u);
        // A broken rule comes first: the orphan check skips units that already failed, so the hero
        // entry explains only those that passed.
        if (!failed && u.hero_slot != UnitRecord::NOT_A_HERO) failed = orphan_reason(u, tables);
        return failed;
    });
    return found;
}
