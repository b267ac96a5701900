// Unit type names: the hero types 0..34, then the ordinary units.
#include <array>
#include <cstdint>
#include <string_view>

#include "vocabulary/code_table.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {

// Each line below starts at the code in its comment. Every hero type's text begins with "The ".
// A table laid out by hand: the formatter leaves it as it is.
// clang-format off
constexpr auto UNIT_TYPE_NAMES = std::to_array<std::string_view>({
    /*   0 */ "The Dwarf", "The Barbarian", "The Sage", "The Dervish", "The BeastMaster",
              "The Bard", "The Orc Warrior", "The Healer", "The Huntress", "The Thief",
    /*  10 */ "The Druid", "The War Monk", "The Warrior Mage", "The Magician", "The Assassin",
              "The Wind Mage", "The Ranger", "The Draconian", "The Witch", "The Golden One",
    /*  20 */ "The Ninja", "The Rogue", "The Amazon", "The Warlock", "The Unknown",
              "The Illusionist", "The Swordsman", "The Priestess", "The Paladin",
              "The Black Knight",
    /*  30 */ "The Elven Archer", "The Knight", "The Necromancer", "The Chaos Warrior",
              "The Chosen", "Trireme", "Galley", "Warship", "Catapult", "Barbarian Spearmen",
    /*  40 */ "Barbarian Swordsmen", "Barbarian Bowmen", "Barbarian Cavalry", "Barbarian Shaman",
              "Barbarian Settlers", "Berserker", "Beastmen Spearmen", "Beastmen Swordsmen",
              "Beastmen Halberdiers", "Beastmen Bowmen",
    /*  50 */ "Beastmen Priests", "Beastmen Magicians", "Beastmen Engineers", "Beastmen Settlers",
              "Centaurs", "Manticores", "Minotaurs", "Dark Elf Spearmen", "Dark Elf Swordsmen",
              "Dark Elf Halberdiers",
    /*  60 */ "Dark Elf Cavalry", "Dark Elf Priests", "Dark Elf Settlers", "Nightblades",
              "Warlocks", "Nightmares", "Draconian Spearmen", "Draconian Swordsmen",
              "Draconian Halberdiers", "Draconian Bowmen",
    /*  70 */ "Draconian Shaman", "Draconian Magicians", "Draconian Engineers",
              "Draconian Settlers", "Doom Drakes", "Airship", "Dwarven Swordsmen",
              "Dwarven Halberdiers", "Dwarven Engineers", "Hammerhands",
    /*  80 */ "Steam Cannon", "Golem", "Dwarven Settlers", "Gnoll Spearmen", "Gnoll Swordsmen",
              "Gnoll Halberdiers", "Gnoll Bowmen", "Gnoll Settlers", "Wolf Riders",
              "Halfling Spearmen",
    /*  90 */ "Halfling Swordsmen", "Halfling Bowmen", "Halfling Shaman", "Halfling Settlers",
              "Slingers", "High Elf Spearmen", "High Elf Swordsmen", "High Elf Halberdiers",
              "High Elf Cavalry", "High Elf Magicians",
    /* 100 */ "High Elf Settlers", "Longbowmen", "Elven Lords", "Pegasai", "High Men Spearmen",
              "High Men Swordsmen", "High Men Bowmen", "High Men Cavalry", "High Men Priests",
              "High Men Magicians",
    /* 110 */ "High Men Engineers", "High Men Settlers", "Pikemen (High Men)", "Paladins",
              "Klackon Spearman", "Klackon Swordsmen", "Klackon Halberdiers", "Klackon Engineers",
              "Klackon Settlers", "Stag Beetle",
    /* 120 */ "Lizardmen Spearmen", "Lizardmen Swordsmen", "Lizardmen Halberdiers",
              "Lizardmen Javelineers", "Lizardmen Shaman", "Lizardmen Settlers", "Dragon Turtle",
              "Nomad Spearmen", "Nomad Swordsmen", "Nomad Bowmen",
    /* 130 */ "Nomad Priests", "Nomad Magician", "Nomad Settlers", "Horsebowmen", "Pikemen (Nomad)",
              "Rangers", "Griffins", "Orc Spearmen", "Orc Swordsmen", "Orc Halberdiers",
    /* 140 */ "Orc Bowmen", "Orc Cavalry", "Orc Shaman", "Orc Magicians", "Orc Engineers",
              "Orc Settlers", "Wyvern Riders", "Troll Spearmen", "Troll Swordsmen",
              "Troll Halberdiers",
    /* 150 */ "Troll Shaman", "Troll Settlers", "War Trolls", "War Mammoths", "Magic Spirit",
              "Hell Hounds", "Gargoyles", "Fire Giant", "Fire Elemental", "Chaos Spawn",
    /* 160 */ "Chimera", "Doom Bat", "Efreet", "Hydra", "Great Drake", "Skeletons", "Ghouls",
              "Night Stalker", "Werewolves", "Demon",
    /* 170 */ "Wraiths", "Shadow Demons", "Death Knights", "Demon Lord", "Zombies", "Unicorns",
              "Guardian Spirit", "Angel", "Arch Angel", "War Bears",
    /* 180 */ "Sprites", "Cockatrices", "Basilisk", "Giant Spiders", "Stone Giant", "Colossus",
              "Gorgons", "Earth Elemental", "Behemoth", "Great Wyrm",
    /* 190 */ "Floating Island", "Phantom Beast", "Phantom Warriors", "Storm Giant",
              "Air Elemental", "Djinn", "Sky Drake", "Nagas",
});
// clang-format on

}  // namespace

// Turns a unit type code into its text by position. No first code is passed, since this table has
// no entry for "none" and starts at code 0: code 0 is "The Dwarf", 34 is "The Chosen", 35 is
// "Trireme", the first ordinary unit, and 197 is "Nagas", the last. A negative code, or one from
// 198 up, gives "Error". The position is the code stored in the save, so a name added or dropped
// in the middle would rename each type after it. Some texts, such as "Hell Hounds", also stand in
// the spell table under other codes; the two numberings are independent.
std::string_view unit_type_name(std::int16_t code) { return lookup(UNIT_TYPE_NAMES, code); }
