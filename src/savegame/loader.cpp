// Reads the four file tables into GameTables, record by record, and drops orphaned hero units.
#include "savegame/loader.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "savegame/field_readers.hpp"
#include "savegame/record_loaders.hpp"
#include "savegame/saved_game_layout.hpp"
#include "savegame/validity.hpp"

namespace {
// Positioned reads of the signed fields: the stored bits, taken as two's complement.
std::int8_t read_signed_byte_at(const SavedGameFile& file, std::uint32_t offset) {
    // A stored 0xFF becomes -1, not 255, so range checks see it as below zero.
    return static_cast<std::int8_t>(read_byte_at(file, offset));
}
// A word from 0x8000 up turns negative: an item cost stored as 40000 reads as -25536 and fails the
// item rule, whose lowest cost is 0.
std::int16_t read_signed_word_at(const SavedGameFile& file, std::uint32_t offset) {
    return static_cast<std::int16_t>(read_word_at(file, offset));
}

// Keeps the offset arithmetic in 32 bits; the indexes passed here are below 1000, so the narrowing
// loses nothing.
std::uint32_t as_offset(std::size_t index) { return static_cast<std::uint32_t>(index); }

// An array field of bytes, one after another from `at`.
template <typename Element, std::size_t N>
void read_bytes_at(const SavedGameFile& file, std::array<Element, N>& field, std::uint32_t at) {
    // The field's own length decides how many bytes are read, so an array in a record must be as
    // long as its run in the file.
    for (std::size_t k = 0; k < N; ++k)
        field[k] = static_cast<Element>(read_byte_at(file, at + as_offset(k)));
}
}  // namespace

// `index` picks the record to fill and `offset` the bytes to read; nothing here checks that the
// two belong together, so the caller must derive both from the same number.
void load_unit(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    using namespace unit_layout;
    UnitRecord& unit = tables.units[index];
    unit.x = read_byte_at(file, offset + X);
    unit.y = read_byte_at(file, offset + Y);
    unit.plane = read_byte_at(file, offset + PLANE);
    unit.owner = read_byte_at(file, offset + OWNER);
    unit.total_moves = read_byte_at(file, offset + TOTAL_MOVES);
    unit.type = read_byte_at(file, offset + TYPE);
    // Read as signed because the unit rule accepts NOT_A_HERO, which lies below slot 0.
    unit.hero_slot = read_signed_byte_at(file, offset + HERO_SLOT);
    unit.moves_left = read_byte_at(file, offset + MOVES_LEFT);
    unit.dest_x = read_byte_at(file, offset + DEST_X);
    unit.dest_y = read_byte_at(file, offset + DEST_Y);
    unit.status = read_byte_at(file, offset + STATUS);
    unit.level = read_byte_at(file, offset + LEVEL);
    unit.experience = read_signed_word_at(file, offset + EXPERIENCE);
    unit.damage = read_byte_at(file, offset + DAMAGE);
    unit.flags = read_byte_at(file, offset + FLAGS);
    // Not final for a hero unit: the hero entries are loaded after the units, so
    // drop_orphan_hero_units may still clear this.
    unit.in_use = unit_is_valid(unit);
}

// Also fills the wizard's hero slots, which is why load_game_tables has no loop for heroes.
void load_wizard(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    using namespace wizard_layout;
    WizardRecord& wizard = tables.wizards[index];
    wizard.portrait = read_byte_at(file, offset + PORTRAIT);
    read_block_at(file, wizard.name, offset + NAME);
    wizard.banner_color = read_byte_at(file, offset + BANNER_COLOR);
    wizard.personality = read_byte_at(file, offset + PERSONALITY);
    wizard.objective = read_byte_at(file, offset + OBJECTIVE);
    wizard.fame = read_signed_word_at(file, offset + FAME);
    wizard.circle_x = read_byte_at(file, offset + CIRCLE_X);
    wizard.circle_y = read_byte_at(file, offset + CIRCLE_Y);
    wizard.circle_plane = read_byte_at(file, offset + CIRCLE_PLANE);
    // Each spellbook count is stored as a word; only its low byte is the count.
    for (std::size_t j = 0; j < SPELLBOOK_COUNT; ++j)
        wizard.spellbooks[j] =
            static_cast<std::uint8_t>(read_word_at(file, offset + SPELLBOOKS + 2 * as_offset(j)));
    read_bytes_at(file, wizard.abilities, offset + ABILITIES);
    // Slot 3 of wizard 2 goes to heroes[2 * 6 + 3] = heroes[15], read from 118 + 28 * 3 = 202
    // bytes into the wizard's record. The slots are loaded whether or not the wizard turns out to
    // be valid.
    for (std::size_t k = 0; k < HERO_SLOTS_PER_WIZARD; ++k)
        load_hero(file, tables, index * HERO_SLOTS_PER_WIZARD + k,
                  offset + HERO_BLOCK_OFFSET + HERO_RECORD_SIZE * as_offset(k));
    for (std::size_t m = 0; m < ITEMS_OWNED_COUNT; ++m)
        wizard.items_owned[m] = read_signed_word_at(file, offset + ITEMS_OWNED + 2 * as_offset(m));
    wizard.mana_crystals = read_signed_word_at(file, offset + MANA_CRYSTALS);
    wizard.skill_points = static_cast<std::int32_t>(read_long_at(file, offset + SKILL_POINTS));
    wizard.researching = read_byte_at(file, offset + RESEARCHING);
    read_bytes_at(file, wizard.spell_states, offset + SPELL_STATES);
    wizard.gold = read_signed_word_at(file, offset + GOLD);
    // Only the spellbooks decide this, after their high bytes are cut off: a word of 0x0100 counts
    // as 0. Negative gold or fame does not put a wizard out of use.
    wizard.in_use = wizard_is_valid(wizard);
}

void load_hero(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    using namespace hero_layout;
    HeroRecord& hero = tables.heroes[index];
    hero.unit_index = read_signed_word_at(file, offset + UNIT_INDEX);
    read_block_at(file, hero.name, offset + NAME);
    // The two arrays lie apart in the file: for k = 2 the item index is the word at 20 and the
    // slot type the byte at 26.
    for (std::size_t k = 0; k < HERO_ITEM_SLOTS; ++k) {
        hero.item_index[k] = read_signed_word_at(file, offset + ITEM_INDEX + 2 * as_offset(k));
        hero.slot_type[k] = read_byte_at(file, offset + SLOT_TYPE + SLOT_TYPE_STRIDE * as_offset(k));
    }
    // Tells only that the slot names a unit; whether that unit points back to the slot is tested
    // from the unit's side.
    hero.in_use = hero.unit_index != HeroRecord::EMPTY_SLOT;
}

void load_item(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    using namespace item_layout;
    ItemRecord& item = tables.items[index];
    // The name field runs over the icon byte: a name of 30 bytes with no zero ends in the icon.
    read_block_at(file, item.name, offset + NAME);
    item.icon = read_byte_at(file, offset + ICON);
    item.slot_type = read_byte_at(file, offset + SLOT_TYPE);
    item.item_type = read_byte_at(file, offset + ITEM_TYPE);
    item.cost = read_signed_word_at(file, offset + COST);
    read_bytes_at(file, item.bonuses, offset + BONUSES);
    item.spell = read_byte_at(file, offset + SPELL);
    item.charges = read_byte_at(file, offset + CHARGES);
    read_bytes_at(file, item.powers, offset + POWERS);
    // Must follow the reads above, since the rule looks at the fields just stored. It is final, as
    // the orphan check touches only units.
    item.in_use = item_is_valid(item);
}

void load_city(const SavedGameFile& file, GameTables& tables, std::size_t index, std::uint32_t offset) {
    using namespace city_layout;
    CityRecord& city = tables.cities[index];
    read_block_at(file, city.name, offset + NAME);
    city.race = read_byte_at(file, offset + RACE);
    city.x = read_byte_at(file, offset + X);
    city.y = read_byte_at(file, offset + Y);
    city.plane = read_byte_at(file, offset + PLANE);
    city.owner = read_byte_at(file, offset + OWNER);
    city.size = read_byte_at(file, offset + SIZE);
    city.population = read_byte_at(file, offset + POPULATION);
    city.farmers = read_byte_at(file, offset + FARMERS);
    read_bytes_at(file, city.buildings, offset + BUILDINGS);
    read_bytes_at(file, city.enchantments, offset + ENCHANTMENTS);
    city.nightshade = read_byte_at(file, offset + NIGHTSHADE);
    // The rule walks the whole buildings array, so this too has to come after the reads.
    city.in_use = city_is_valid(city);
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
    // The last byte read is at 46896 + 32 * 999 + 27 = 78891, so a file of exactly 78892 bytes is
    // read in place, without a copy.
    if (bytes.size() < SAVED_GAME_BYTES_READ) {
        // resize fills the new bytes with zero, and the copy then overwrites only the front; an
        // empty file becomes all zeros.
        padded.resize(SAVED_GAME_BYTES_READ);
        std::copy(bytes.begin(), bytes.end(), padded.begin());
        // From here `bytes` views `padded`, which is declared outside this block so that it
        // outlives every read below.
        bytes = padded;
    }
    // Built only after the possible switch to the padded copy, so that the reads go through the
    // longer view.
    const SavedGameFile file{bytes};
    for (std::size_t i = 0; i < UNIT_COUNT; ++i)
        load_unit(file, tables, i, UNIT_TABLE_OFFSET + UNIT_RECORD_SIZE * as_offset(i));
    for (std::size_t i = 0; i < WIZARD_COUNT; ++i)
        load_wizard(file, tables, i, WIZARD_TABLE_OFFSET + WIZARD_RECORD_SIZE * as_offset(i));
    for (std::size_t i = 0; i < ITEM_COUNT; ++i)
        load_item(file, tables, i, ITEM_TABLE_OFFSET + ITEM_RECORD_SIZE * as_offset(i));
    for (std::size_t i = 0; i < CITY_COUNT; ++i)
        load_city(file, tables, i, CITY_TABLE_OFFSET + CITY_RECORD_SIZE * as_offset(i));
    // Has to stay behind the unit and wizard loops: run before the wizards are read, it would
    // compare units with hero entries this load has not filled yet.
    drop_orphan_hero_units(tables);
}
