// Reads the four file tables into GameTables, record by record, and drops orphaned hero units.
#include "savegame/loader.hpp"

#include <algorithm>
#include <array>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "savegame/field_readers.hpp"
#include "savegame/record_loaders.hpp"
#include "savegame/saved_game_layout.hpp"
#include "savegame/validity.hpp"

namespace {
// Keeps the offset arithmetic in 32 bits; the indexes passed here are below 1000, so the narrowing
// loses nothing.
std::uint32_t as_offset(std::size_t index) { return static_cast<std::uint32_t>(index); }

// One stored value at `at`, read as its row says it is stored and given the member's type.
template <FieldType type, typename Value>
Value read_value_at(const SavedGameFile& file, std::uint32_t at) {
    if constexpr (type == FieldType::u16 || type == FieldType::s16) {
        using Stored = std::conditional_t<type == FieldType::s16, std::int16_t, std::uint16_t>;
        static_assert(sizeof(Value) >= sizeof(Stored) && std::is_signed_v<Value> == std::is_signed_v<Stored>);
        return static_cast<Value>(static_cast<Stored>(read_word_at(file, at)));
    } else if constexpr (type == FieldType::s32) {
        static_assert(std::is_same_v<Value, std::int32_t>);
        return static_cast<Value>(read_long_at(file, at));
    } else {
        using Stored = std::conditional_t<type == FieldType::s8, std::int8_t, std::uint8_t>;
        static_assert(sizeof(Value) >= sizeof(Stored) && std::is_signed_v<Value> == std::is_signed_v<Stored>);
        return static_cast<Value>(static_cast<Stored>(read_byte_at(file, at)));
    }
}

template <typename>
struct is_std_array : std::false_type {};
template <typename Element, std::size_t N>
struct is_std_array<std::array<Element, N>> : std::true_type {};

// A row's bytes into its member. Every member takes its stored value whole (the static_asserts
// above and here): a member is 0 exactly when all the bytes its row reads are 0.
template <const auto& Fields, std::size_t I, typename Record>
void read_row(const SavedGameFile& file, Record& record, std::uint32_t offset) {
    constexpr const auto& row = std::get<I>(Fields);
    constexpr FieldLayout layout = row.layout;
    auto& member = record.*(row.member);
    using Member = std::remove_reference_t<decltype(member)>;
    if constexpr (layout.type == FieldType::text) {
        static_assert(sizeof(Member) == layout.size);
        read_block_at(file, member, offset + layout.offset);
    } else if constexpr (is_std_array<Member>::value) {
        static_assert(std::tuple_size_v<Member> == layout.count);
        for (std::size_t k = 0; k < layout.count; ++k)
            member[k] = read_value_at<layout.type, typename Member::value_type>(
                file, offset + layout.offset + layout.stride * as_offset(k));
    } else {
        static_assert(layout.count == 1);
        member = read_value_at<layout.type, Member>(file, offset + layout.offset);
    }
}

// Every row of a record's table, in the table's order.
template <const auto& Fields, typename Record, std::size_t... I>
void read_rows(const SavedGameFile& file, Record& record, std::uint32_t offset, std::index_sequence<I...>) {
    (read_row<Fields, I>(file, record, offset), ...);
}
template <typename Record>
void read_record(const SavedGameFile& file, Record& record, std::uint32_t offset) {
    constexpr const auto& fields = record_fields<Record>();
    read_rows<fields>(file, record, offset,
                      std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>>{});
}

// A record read whole, then in use when its rule holds.
template <typename Record>
void read_checked_record(const SavedGameFile& file, Record& record, std::uint32_t offset,
                         bool (*holds_rule)(const Record&)) {
    read_record(file, record, offset);
    record.in_use = holds_rule(record);
}
}  // namespace

void load_unit(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    read_checked_record(file, tables.units[index], offset, unit_is_valid);
}

void load_wizard(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    WizardRecord& wizard = tables.wizards[index];
    read_record(file, wizard, offset);
    for (std::size_t k = 0; k < HERO_SLOTS_PER_WIZARD; ++k)
        load_hero(file, tables, index * HERO_SLOTS_PER_WIZARD + k,
                  offset + HERO_BLOCK_OFFSET + HERO_RECORD_SIZE * as_offset(k));
    wizard.in_use = wizard_is_valid(wizard);
}

void load_hero(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    HeroRecord& hero = tables.heroes[index];
    read_record(file, hero, offset);
    hero.in_use = hero.unit_index != HeroRecord::EMPTY_SLOT;
}

void load_item(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    read_checked_record(file, tables.items[index], offset, item_is_valid);
}

void load_city(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    read_checked_record(file, tables.cities[index], offset, city_is_valid);
}

// Needs all units and all hero entries loaded. It changes no hero entry, so dropping one unit
// cannot affect another and a single pass is enough.
void drop_orphan_hero_units(GameTables& tables) {
    for (std::size_t u = 0; u < UNIT_COUNT; ++u) {
        UnitRecord& unit = tables.units[u];
        if (unit.in_use == 0 || unit.hero_slot == UnitRecord::NOT_A_HERO) continue;
        // Only wizards have hero slots: a rebel hero unit has no entry to name it.
        const auto entry = hero_entry_index(unit);
        // At most one unit per hero slot survives: if units 417 and 530 both claim entry 15 and it
        // names 417, unit 530 is dropped. std::cmp_equal compares the signed entry with the
        // unsigned index by value, so a negative entry matches no unit.
        if (!entry || !std::cmp_equal(tables.heroes[*entry].unit_index, u)) unit.in_use = 0;
    }
}

void load_game_tables(std::span<const std::uint8_t> bytes, GameTables& tables) {
    // A file cut short is read from a copy that goes on with zero bytes, so that no read has to
    // look for the file's end: most files are whole.
    std::vector<std::uint8_t> padded;
    if (bytes.size() < SAVED_GAME_BYTES_READ) {
        padded.resize(SAVED_GAME_BYTES_READ);
        std::copy(bytes.begin(), bytes.end(), padded.begin());
        bytes = padded;
    }
    const SavedGameFile file{bytes};
    constexpr const TableLayout& units = table_layout(GameTable::units);
    constexpr const TableLayout& wizards = table_layout(GameTable::wizards);
    constexpr const TableLayout& items = table_layout(GameTable::items);
    constexpr const TableLayout& cities = table_layout(GameTable::cities);
    for (std::size_t i = 0; i < UNIT_COUNT; ++i) load_unit(file, tables, i, units.record_offset(i));
    for (std::size_t i = 0; i < WIZARD_COUNT; ++i) load_wizard(file, tables, i, wizards.record_offset(i));
    for (std::size_t i = 0; i < ITEM_COUNT; ++i) load_item(file, tables, i, items.record_offset(i));
    for (std::size_t i = 0; i < CITY_COUNT; ++i) load_city(file, tables, i, cities.record_offset(i));
    drop_orphan_hero_units(tables);
}
