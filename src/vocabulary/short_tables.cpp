// The short code tables: races, buildings, levels, item powers and the other small vocabularies.
#include <array>
#include <cstdint>
#include <string_view>

#include "savegame/game_tables.hpp"
#include "vocabulary/code_table.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {

// The code is the place in the table, from 0 for "Alchemy" to 17 for "Artificer". The order
// therefore carries the meaning, here and in the tables below: a name put in the middle renames
// every code after it.
constexpr auto ABILITY_NAMES = std::to_array<std::string_view>(
    {"Alchemy", "Warlord", "Chaos Mastery", "Nature Mastery", "Sorcery Mastery", "Infernal Power",
     "Divine Power", "Sage Master", "Channeller", "Myrran", "Archmage", "Mana Focusing", "Node Mastery",
     "Famous", "Runemaster", "Conjurer", "Charismatic", "Artificer"});
// Catches a name lost or added, but not two names that changed places.
static_assert(ABILITY_NAMES.size() == ABILITY_COUNT);

// Codes 0 to 4. A code outside the table, such as 5 or -1, gives UNKNOWN_CODE_TEXT through lookup,
// and so for the other tables read that way.
constexpr auto BANNER_COLOR_NAMES =
    std::to_array<std::string_view>({"Blue", "Green", "Purple", "Red", "Yellow"});

// Fourteen portraits, codes 0 to 13.
constexpr auto PORTRAIT_NAMES =
    std::to_array<std::string_view>({"Merlin", "Raven", "Sharee", "Lo Pan", "Jafar", "Oberic", "Rjak",
                                     "Sss'Ra", "Tauron", "Freya", "Horus", "Ariel", "Tlaloc", "Kali"});

constexpr auto PERSONALITY_NAMES =
    std::to_array<std::string_view>({"Maniacal", "Ruthless", "Aggressive", "Chaotic", "Lawful", "Peaceful"});

constexpr auto OBJECTIVE_NAMES = std::to_array<std::string_view>(
    {"Pragmatist", "Militarist", "Theurgist", "Perfectionist", "Expansionist"});

// The report names the five spellbook counts; the sixth realm has a name all the same.
constexpr auto REALM_NAMES =
    std::to_array<std::string_view>({"Nature", "Sorcery", "Chaos", "Life", "Death", "Arcane"});

// Codes 0 to 3. The order is not that of progress: "In Research Book" is 3, after "Can Be Cast" at
// 2.
constexpr auto SPELL_STATE_NAMES =
    std::to_array<std::string_view>({"Cannot Be Cast", "Can Be Studied", "Can Be Cast", "In Research Book"});

constexpr auto PLANE_NAMES = std::to_array<std::string_view>({"Arcanus", "Myrror"});

// Codes 0 to 13. The names are in alphabetical order, but it is the place that counts, so a new
// name cannot simply be sorted in.
constexpr auto RACE_NAMES = std::to_array<std::string_view>(
    {"Barbarians", "Beastmen", "Dark Elves", "Draconians", "Dwarves", "Gnolls", "Halflings", "High Elves",
     "High Men", "Klackons", "Lizardmen", "Nomads", "Orcs", "Trolls"});

// From the smallest at 0 to "Capital" at 5.
constexpr auto CITY_SIZE_NAMES =
    std::to_array<std::string_view>({"Outpost", "Hamlet", "Village", "Town", "City", "Capital"});

// Codes 0 to 32, "Barracks" to "City Walls". The place of an element in a city's list of buildings
// is looked up here when the list is stored, so a change of order also changes the building_name
// written to the database.
constexpr auto BUILDING_NAMES = std::to_array<std::string_view>({"Barracks",
                                                                 "Armory",
                                                                 "Fighter's Guild",
                                                                 "Armorer's Guild",
                                                                 "War College",
                                                                 "Smithy",
                                                                 "Stables",
                                                                 "Animist's Guild",
                                                                 "Fantastic Stables",
                                                                 "Shipwright's Guild",
                                                                 "Ship Yard",
                                                                 "Maritime Guild",
                                                                 "Sawmill",
                                                                 "Library",
                                                                 "Sages Guild",
                                                                 "Oracle",
                                                                 "Alchemist's Guild",
                                                                 "University",
                                                                 "Wizard's Guild",
                                                                 "Shrine",
                                                                 "Temple",
                                                                 "Parthenon",
                                                                 "Cathedral",
                                                                 "Marketplace",
                                                                 "Bank",
                                                                 "Merchant's Guild",
                                                                 "Granary",
                                                                 "Farmer's Market",
                                                                 "Forester's Guild",
                                                                 "Builder's Hall",
                                                                 "Mechanician's Guild",
                                                                 "Miner's Guild",
                                                                 "City Walls"});
// Keeps one name for each of the BUILDING_COUNT buildings, so that no valid code falls off the end
// of the table.
static_assert(BUILDING_NAMES.size() == BUILDING_COUNT);

// States 0..2 are contiguous; a building the city never had is 255. State 3 has no name.
constexpr auto BUILDING_STATE_NAMES = std::to_array<std::string_view>({"Replaced", "Built", "Destroyed"});
// Kept out of the table, which would need 252 empty entries between state 2 and state 255.
constexpr std::string_view NOT_BUILT_TEXT = "Not Built";

// Numbered differently from the slot types below and from the icon kinds: "Sword" is 0 here but 1
// among the slots, and "Wand" is 5 here but the last of the icon kinds. The codes must not be
// mixed.
constexpr auto ITEM_TYPE_NAMES = std::to_array<std::string_view>(
    {"Sword", "Mace", "Axe", "Bow", "Staff", "Wand", "Miscellaneous", "Shield", "Chain Mail", "Plate Mail"});

// Code 0 is a real entry, "None", so an empty slot type is named and not taken for an unknown
// code.
constexpr auto SLOT_TYPE_NAMES = std::to_array<std::string_view>(
    {"None", "Sword", "Bow", "Sword/Staff", "Staff", "Armor", "Miscellaneous"});

// Each label is padded to 18 characters and ends in the sign written before the bonus number.
constexpr auto ITEM_BONUS_LABELS = std::to_array<std::string_view>(
    {"Attack:           +", "To Hit:           +", "Defense:          +", "Movement:         +",
     "Resistance:       +", "Casting Skill:    +", "Spell Save:       -"});
// One label per bonus, so a loop over ITEM_BONUS_COUNT bonuses finds a label for each.
static_assert(ITEM_BONUS_LABELS.size() == ITEM_BONUS_COUNT);

// One row per byte of ItemRecord::powers, one entry per bit from the bit of value 0x01 up.
constexpr std::array<std::array<std::string_view, 8>, ITEM_POWER_BYTES> ITEM_POWER_NAMES = {{
    {"Vampiric", "Guardian Wind", "Lightning", "Cloak Of Fear", "Destruction", "WraithForm", "Regeneration",
     "PathFinding"},
    {"Water Walking", "Resist Elements", "Elemental Armour", "Doom (Chaos)", "Stoning", "Endurance", "Haste",
     "Invisibility"},
    {"Death", "Flight", "Resist Magic", "Magic Immunity", "Flaming", "Holy Avenger", "True Sight",
     "Phantasmal"},
    {"Power Drain", "Bless", "Lionheart", "Giant Strength", "Planar Travel", "Merging", "Righteousness",
     "Invulnerability"},
}};
// Byte and bit numbers count from 1, as bit_is_set does.
constexpr std::int16_t FIRST_POWER_NUMBER = 1;

// Nine levels for heroes and six for other units, both counted from 0. The same word can stand at
// different levels: "Champion" is 4 for a hero and 5 for a unit.
constexpr auto HERO_LEVEL_NAMES = std::to_array<std::string_view>(
    {"Hero", "Myrmidon", "Captain", "Commander", "Champion", "Lord", "Grand Lord", "Super Hero", "Demi-God"});
constexpr auto UNIT_LEVEL_NAMES =
    std::to_array<std::string_view>({"Recruit", "Regular", "Veteran", "Elite", "Ultra Elite", "Champion"});

constexpr auto UNIT_STATUS_NAMES = std::to_array<std::string_view>(
    {"Ready", "Patrolling", "Building", "Going To", "Turn Done", "Purifying"});

// Four names for the four values, 0 to 3, that two bits can hold.
constexpr auto WEAPON_TYPE_NAMES =
    std::to_array<std::string_view>({"Normal", "Magical", "Mithril", "Adamantium"});

// Bits 1 and 2 of UnitRecord::flags hold the weapon type, so the named flags start at bit 3.
constexpr auto UNIT_FLAG_NAMES = std::to_array<std::string_view>(
    {"Demon Skin", "Demon Wings", "Fire Breath (no ranged attack)", "Undead", "This unit is in Stasis"});

}  // namespace

// This and the lookups below return a view of constant text, which stays valid for the whole run
// and is not the caller's to free.
std::string_view ability_name(std::int16_t code) { return lookup(ABILITY_NAMES, code); }
std::string_view banner_color_name(std::int16_t code) { return lookup(BANNER_COLOR_NAMES, code); }
// Also used through a function pointer in the store's table of lists, so its parameter and return
// types must stay as they are there.
std::string_view building_name(std::int16_t code) { return lookup(BUILDING_NAMES, code); }
std::string_view city_size_name(std::int16_t code) { return lookup(CITY_SIZE_NAMES, code); }
std::string_view item_bonus_label(std::int16_t code) { return lookup(ITEM_BONUS_LABELS, code); }
std::string_view item_type_name(std::int16_t code) { return lookup(ITEM_TYPE_NAMES, code); }
std::string_view objective_name(std::int16_t code) { return lookup(OBJECTIVE_NAMES, code); }
std::string_view personality_name(std::int16_t code) { return lookup(PERSONALITY_NAMES, code); }
std::string_view plane_name(std::int16_t code) { return lookup(PLANE_NAMES, code); }
std::string_view portrait_name(std::int16_t code) { return lookup(PORTRAIT_NAMES, code); }
std::string_view race_name(std::int16_t code) { return lookup(RACE_NAMES, code); }
std::string_view realm_name(std::int16_t code) { return lookup(REALM_NAMES, code); }
std::string_view slot_type_name(std::int16_t code) { return lookup(SLOT_TYPE_NAMES, code); }
std::string_view spell_state_name(std::int16_t code) { return lookup(SPELL_STATE_NAMES, code); }
std::string_view unit_status_name(std::int16_t code) { return lookup(UNIT_STATUS_NAMES, code); }
std::string_view weapon_type_name(std::int16_t code) { return lookup(WEAPON_TYPE_NAMES, code); }

std::string_view unit_flag_name(std::int16_t bit_number) {
    // The first flag bit is taken off the number before the lookup. With the flags starting at bit
    // 3, bit 3 gives entry 0, "Demon Skin", and bit 6 gives entry 3, "Undead". Bit 2 gives -1 and
    // so UNKNOWN_CODE_TEXT, which keeps the weapon type bits from being named as flags.
    return lookup(UNIT_FLAG_NAMES, bit_number, UnitRecord::FIRST_FLAG_BIT);
}

std::string_view building_state_name(std::int16_t code) {
    // The code for not built is tested first, because lookup would call it unknown. Code 1 gives
    // "Built", and code 3 goes to the table and comes back as UNKNOWN_CODE_TEXT.
    return code == CityRecord::NOT_BUILT ? NOT_BUILT_TEXT : lookup(BUILDING_STATE_NAMES, code);
}

// Any hero_flag other than 0 means a hero. Level 5 is "Lord" with the flag and "Champion" without
// it; level 7 is "Super Hero" for a hero and unknown for a unit.
std::string_view level_name(std::int16_t level, std::int16_t hero_flag) {
    return hero_flag != 0 ? lookup(HERO_LEVEL_NAMES, level) : lookup(UNIT_LEVEL_NAMES, level);
}

std::string_view item_power_name(std::int16_t byte_number, std::int16_t bit_number) {
    // Both numbers are checked, the byte here and the bit in lookup, before either is used as an
    // index. Byte 2 and bit 3 give row 1 and entry 2, "Elemental Armour". Byte 0 or bit 9 lies
    // outside and gives UNKNOWN_CODE_TEXT.
    const auto byte = table_index<ITEM_POWER_BYTES>(byte_number, FIRST_POWER_NUMBER);
    return byte ? lookup(ITEM_POWER_NAMES[*byte], bit_number, FIRST_POWER_NUMBER) : UNKNOWN_CODE_TEXT;
}
