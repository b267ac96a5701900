// Finding the records a load left out although they hold something, and why.
#include "savegame/left_out.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <type_traits>

#include "savegame/saved_game_layout.hpp"

namespace {

// The owner byte a game leaves in a unit record it does not use.
constexpr std::uint8_t UNUSED_UNIT_OWNER = 0xFF;

template <typename Value>
bool is_zero(const Value& value) {
    if constexpr (std::is_arithmetic_v<Value>) {
        return value == 0;
    } else {
        return std::all_of(value.begin(), value.end(), [](auto element) { return element == 0; });
    }
}

// Whether every byte the loader reads for the record is 0: every member a row of its table fills
// holds its stored value whole, so a member is 0 exactly when the bytes it was read from are.
template <typename Record>
bool reads_only_zeros(const Record& record) {
    return std::apply([&](const auto&... row) { return (is_zero(record.*(row.member)) && ...); },
                      record_fields<Record>());
}

template <typename Record>
bool is_empty(const Record& record) {
    return reads_only_zeros(record);
}

// A unit also when only its owner is the byte a game leaves in a unit it does not use.
template <>
bool is_empty(const UnitRecord& unit) {
    UnitRecord without_owner = unit;
    if (without_owner.owner == UNUSED_UNIT_OWNER) without_owner.owner = 0;
    return reads_only_zeros(without_owner);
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
    return table_layout(table).record_offset(index);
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
