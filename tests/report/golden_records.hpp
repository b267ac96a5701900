// The worked examples' game, one known record of each kind, and what the outputs write for each:
// its report block, exactly as the report holds it but with line feeds, and its JSON, as the json
// command writes it in its table's array but from the left margin. Tests that show a whole block
// take it from here rather than copying it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cycling_spell_list.hpp"
#include "example_records.hpp"
#include "savegame/game_tables.hpp"

// The text as the report file holds it: each line feed after a carriage return.
inline std::string with_crlf(std::string_view text) {
    // The result starts empty and takes the input over character by character, so an empty text
    // gives an empty result. Its final length is that of the input plus one for each line feed: a
    // text of one letter, a line feed and another letter has three characters and comes back with
    // four. The string owns its characters, so it stays valid after the viewed text is gone.
    std::string crlf;
    // The loop works on single bytes and looks for nothing but the line feed. Tabs, such as those
    // in the SpellBooks list, and the blanks that pad the captions pass through unchanged, which
    // matters because the result is compared byte for byte.
    for (const char c : text) {
        // The carriage return has to be added before the line feed is copied, or the pair would
        // come out reversed. There is no look at the character before, so the input must have bare
        // line feeds, as the golden blocks do. A text that has already been through here would get
        // a second carriage return: one line end would become two carriage returns and a line
        // feed.
        if (c == '\n') crlf += '\r';
        // This stands outside the condition, so the line feed itself is copied too, after its
        // carriage return. If it were the other branch of the condition, the lines of the text
        // would run together with carriage returns between them.
        crlf += c;
    }
    // The two line feeds that close a block come back as two complete pairs, so a converted block
    // keeps its empty last line. The cities test compares such a text with the same city rendered
    // with LineEnds::crlf, which shows that the two kinds of line end differ in nothing else.
    return crlf;
}

// Tarn Hollow as the golden game has it.
inline CityFields golden_tarn_hollow() {
    // This is a copy, so the changes below stay out of TARN_HOLLOW, which other tests use as their
    // own starting point. The name, race, size, place, population and the nightshade byte come
    // from there. A change to that shared record therefore changes this city as well, and
    // TARN_HOLLOW_GOLDEN has to follow in both its block and its JSON.
    CityFields tarn_hollow = TARN_HOLLOW;
    // Entry 9 is Nature Ward, and the value is its caster, stored as the wizard's number plus one:
    // 1 stands for wizard 0, Veyra. The other entries stay at 0, which the JSON writes as a caster
    // with a null name and the report leaves out. The owner field counts differently: there Veyra
    // is 0, so the same person has code 0 as owner and code 1 as caster in one JSON record.
    tarn_hollow.enchantments[9] = 1;
    // The four are Barracks, Armory, Smithy and City Walls, with state 1 for Built. Entries 0 and
    // 32 are the two ends of the building list, so a reader or writer that misses the first or the
    // last one shows up in the comparison. The buildings not named here keep the state they have
    // in TARN_HOLLOW, which the golden JSON gives as code 255, Not Built.
    for (const std::size_t building : {0u, 1u, 5u, 32u}) tarn_hollow.buildings[building] = 1;
    // Entry 13 is the Library, and state 2 is written as Destroyed. With it the golden block shows
    // three different states, Built, Destroyed and Not Built. State 0, Replaced, does not occur in
    // this city; the cities test for the building states covers it.
    tarn_hollow.buildings[13] = 2;
    // The city comes back by value and does not know its place in the table. golden_game puts it
    // at index 0, while the cities test puts it at 17 and still gets the golden block. Its JSON
    // fits index 0 alone, since that text begins with the index.
    return tarn_hollow;
}

// Wizard 0, Veyra, with Aldric in hero slot 1, Storm Edge (item 12) that he holds, Tarn Hollow
// (city 0) with NightShade, a Nature Ward of hers and four buildings built and one destroyed, the
// Sage (unit 2) that Aldric is, and rebel swordsmen (unit 5) on their way.
inline SaveBuilder golden_game() {
    // The builder starts without records, and the calls below add the six that the golden texts
    // describe. The records refer to one another by index: Veyra and Aldric to item 12, Aldric to
    // unit 2, the city and the Sage to wizard 0. Moving one to another place therefore means
    // changing the fields that point at it and the golden texts of the records that show it.
    SaveBuilder save;
    // A copy again, because the spell states are about to be replaced and VEYRA is shared. The
    // rest of the wizard record, such as the fame of 12, the 310 gold and the summoning circle at
    // 23X 41Y, is taken over as it stands and appears in VEYRA_GOLDEN.
    WizardFields veyra = VEYRA;
    // The states run 0, 1, 2, 3 and start again, so a spell's state is its code modulo 4. Spell
    // 12, Ice Bolt, has 12 mod 4 = 0, Cannot Be Cast; the last one, 213, has 213 = 4 * 53 + 1 and
    // so state 1, Can Be Studied. A list that slips by one spell no longer matches. The block's
    // CYCLING_SPELL_LIST and the JSON have to follow the same cycle.
    veyra.spell_states = cycling_spell_states();
    // Veyra has to be wizard 0, because the city and the Sage give 0 as their owner and the Nature
    // Ward gives caster 1. An owner who is not in use is written as Error, as the cities tests
    // show, so without this record the Mayor line of Tarn Hollow would change too.
    save.wizard(0, veyra);
    // The arguments are the wizard, the hero slot and the hero. This one entry reaches several
    // golden texts: the Heroes list of Veyra's block, which shows the hero's name together with
    // the unit type as Aldric The Sage, the Items list of unit 2, and the hero's own JSON.
    save.hero(0, 1, ALDRIC);
    // The index 12 is the one that Veyra's first item entry and Aldric's first item slot hold.
    // Both look the name up here, so Storm Edge appears in the golden texts of the wizard, the
    // hero and the Sage as well as in its own. The other item references of those records are -1,
    // an empty place.
    save.item(12, STORM_EDGE);
    // City 0 is the first place of its table. The city's position, 23X 41Y on Myrror, is also that
    // of Veyra's summoning circle and of the Sage, so three golden records contain the same
    // coordinates. Each has them from its own fields, and changing the city does not move the
    // others.
    save.city(0, golden_tarn_hollow());
    // The index has to be 2, as that is the unit_index in Aldric's record, and the unit in turn
    // names hero slot 1. The link runs both ways: from the hero to its unit type, which his JSON
    // shows as The Sage, and from the unit to the hero's items, which its block lists.
    save.unit(2, THE_SAGE);
    // Index 5 is free to choose, since no other record points at this unit; the block reader tests
    // have the same swordsmen at 3. That the rebels' owner code is 5 too is a coincidence. The
    // unit's JSON states the index, so that text has to change if the unit is moved, while its
    // block would stay the same.
    save.unit(5, SWORDSMEN_ON_THEIR_WAY);
    // Each call builds a new game and hands it over by value. A test can add records to its own
    // copy or overwrite some without changing what another test gets. The golden texts describe
    // the game as it is returned here, before such changes.
    return save;
}

// The golden records below are filled by position, so the order of the members is part of their
// meaning. The last two have the same type: if they changed places, the records would still
// compile, with the block and the JSON exchanged. A new member goes at the end, or else the
// initializers have to be changed with it.
struct GoldenRecord {
    // The table and the index together identify a record. The table alone does not, because the
    // Sage and the swordsmen are both in units. It also tells which section of the report and
    // which array of the JSON the texts belong to.
    GameTable table;
    // The place in the table, counted from 0, where golden_game puts the record. The same number
    // is the first member of the JSON text, so it is written twice in each golden record, and both
    // have to agree with the call in golden_game. The block does not contain it.
    std::size_t index;
    // A block begins with a line feed and ends with two, so blocks can be joined without anything
    // between them. Values start in column 20, after a caption padded to 19 characters, and list
    // lines are indented by five blanks. The type is an owning string because Veyra's block is
    // joined from several pieces when the program starts. Her spell book counts stand outside the
    // raw strings, where the tab can be written as an escape; inside one it would be a backslash
    // and a letter.
    std::string block;  // "" for a hero, which has no block of its own
    // The text begins directly with the opening brace and ends with a line feed after the closing
    // one. The comma that separates two records of an array is not part of it, and neither is the
    // array's indentation. A comparison with a whole table's output has to allow for both.
    std::string json;
};

// Each count of the SpellBooks list stands after a colon, a space and a tab.
inline const GoldenRecord VEYRA_GOLDEN{
    GameTable::wizards, 0,
    R"(
Name:              Veyra
Portrait:          Merlin
Banner Color:      Blue
Fame:              12
Summoning Circle:  23X 41Y Myrror
SpellBooks:)"
    "\n     Nature: \t3\n     Sorcery: \t2\n     Chaos: \t0\n     Life: \t0\n     Death: \t0"
    R"(
Abilities:
     Alchemy
Heroes:
     Aldric The Sage
Items Owned:
     Storm Edge
Mana Crystals:     140
Casting Skill:     12
Gold Coins:        310
Researching:       Ice Bolt)" +
        std::string(CYCLING_SPELL_LIST) + "\n\n",
    R"json({
  "index": 0,
  "name": "Veyra",
  "portrait": {"code": 0, "name": "Merlin"},
  "banner_color": {"code": 0, "name": "Blue"},
  "personality": {"code": 0, "name": "Maniacal"},
  "objective": {"code": 0, "name": "Pragmatist"},
  "fame": 12,
  "circle_x": 23,
  "circle_y": 41,
  "circle_plane": {"code": 1, "name": "Myrror"},
  "spellbooks": [
    {"realm": {"code": 0, "name": "Nature"}, "count": 3},
    {"realm": {"code": 1, "name": "Sorcery"}, "count": 2},
    {"realm": {"code": 2, "name": "Chaos"}, "count": 0},
    {"realm": {"code": 3, "name": "Life"}, "count": 0},
    {"realm": {"code": 4, "name": "Death"}, "count": 0}
  ],
  "abilities": [
    {"ability": {"code": 0, "name": "Alchemy"}, "value": 1, "held": true},
    {"ability": {"code": 1, "name": "Warlord"}, "value": 0, "held": false},
    {"ability": {"code": 2, "name": "Chaos Mastery"}, "value": 0, "held": false},
    {"ability": {"code": 3, "name": "Nature Mastery"}, "value": 0, "held": false},
    {"ability": {"code": 4, "name": "Sorcery Mastery"}, "value": 0, "held": false},
    {"ability": {"code": 5, "name": "Infernal Power"}, "value": 0, "held": false},
    {"ability": {"code": 6, "name": "Divine Power"}, "value": 0, "held": false},
    {"ability": {"code": 7, "name": "Sage Master"}, "value": 0, "held": false},
    {"ability": {"code": 8, "name": "Channeller"}, "value": 0, "held": false},
    {"ability": {"code": 9, "name": "Myrran"}, "value": 0, "held": false},
    {"ability": {"code": 10, "name": "Archmage"}, "value": 0, "held": false},
    {"ability": {"code": 11, "name": "Mana Focusing"}, "value": 0, "held": false},
    {"ability": {"code": 12, "name": "Node Mastery"}, "value": 0, "held": false},
    {"ability": {"code": 13, "name": "Famous"}, "value": 0, "held": false},
    {"ability": {"code": 14, "name": "Runemaster"}, "value": 0, "held": false},
    {"ability": {"code": 15, "name": "Conjurer"}, "value": 0, "held": false},
    {"ability": {"code": 16, "name": "Charismatic"}, "value": 0, "held": false},
    {"ability": {"code": 17, "name": "Artificer"}, "value": 0, "held": false}
  ],
  "items_owned": [
    {"index": 12, "name": "Storm Edge"},
    {"index": -1, "name": null},
    {"index": -1, "name": null},
    {"index": -1, "name": null}
  ],
  "mana_crystals": 140,
  "casting_skill": 12,
  "skill_points": 150,
  "gold": 310,
  "researching": {"code": 12, "name": "Ice Bolt"},
  "spells": [
    {"spell": {"code": 0, "name": "Earth To Mud"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 1, "name": "Resist Elements"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 2, "name": "Wall Of Stone"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 3, "name": "Giant Strength"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 4, "name": "Web"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 5, "name": "War Bears"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 6, "name": "Stone Skin"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 7, "name": "Water Walking"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 8, "name": "Sprites"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 9, "name": "Earth Lore"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 10, "name": "Crack's Call"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 11, "name": "Nature's Eye"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 12, "name": "Ice Bolt"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 13, "name": "Giant Spiders"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 14, "name": "Change Terrain"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 15, "name": "PathFinding"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 16, "name": "Cockatrices"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 17, "name": "Transmute"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 18, "name": "Nature's Cures"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 19, "name": "Basilisk"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 20, "name": "Elemental Armor"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 21, "name": "Petrify"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 22, "name": "Stone Giant"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 23, "name": "Iron Skin"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 24, "name": "Ice Storm"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 25, "name": "Earthquake"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 26, "name": "Gorgons"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 27, "name": "Move Fortress"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 28, "name": "Gaia's Blessing"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 29, "name": "Earth Elemental"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 30, "name": "Regeneration"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 31, "name": "Behemoth"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 32, "name": "Entangle"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 33, "name": "Nature's Awareness"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 34, "name": "Call Lightning"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 35, "name": "Colossus"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 36, "name": "Earth Gate"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 37, "name": "Herb Mastery"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 38, "name": "Great Wyrm"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 39, "name": "Nature's Wrath"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 40, "name": "Resist Magic"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 41, "name": "Dispel Magic True"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 42, "name": "Floating Island"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 43, "name": "Guardian Wind"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 44, "name": "Phantom Warriors"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 45, "name": "Confusion"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 46, "name": "Word Of Recall"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 47, "name": "Counter Magic"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 48, "name": "Nagas"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 49, "name": "Psionic Blast"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 50, "name": "Blur"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 51, "name": "Disenchant True"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 52, "name": "Vertigo"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 53, "name": "Spell Lock"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 54, "name": "Enchant Road"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 55, "name": "Flight"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 56, "name": "Wind Mastery"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 57, "name": "Spell Blast"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 58, "name": "Aura Of Majesty"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 59, "name": "Phantom Beast"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 60, "name": "Disjunction True"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 61, "name": "Invisibility"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 62, "name": "Wind Walking"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 63, "name": "Banish"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 64, "name": "Storm Giant"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 65, "name": "Air Elemental"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 66, "name": "Mind Storm"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 67, "name": "Stasis"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 68, "name": "Magic Immunity"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 69, "name": "Haste"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 70, "name": "Djinn"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 71, "name": "Spell Ward"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 72, "name": "Creature Binding"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 73, "name": "Mass Invisibility"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 74, "name": "Great Unsummoning"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 75, "name": "Spell Binding"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 76, "name": "Flying Fortress"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 77, "name": "Sky Drake"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 78, "name": "Suppress Magic"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 79, "name": "Time Stop"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 80, "name": "Warp Wood"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 81, "name": "Disrupt"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 82, "name": "Fire Bolt"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 83, "name": "Hell Hounds"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 84, "name": "Corruption"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 85, "name": "Eldritch Weapon"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 86, "name": "Wall of Fire"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 87, "name": "Shatter"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 88, "name": "Warp Creature"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 89, "name": "Fire Elemental"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 90, "name": "Lightning Bolt"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 91, "name": "Fire Giant"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 92, "name": "Chaos Channels"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 93, "name": "Flame Blade"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 94, "name": "Gargoyles"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 95, "name": "Fireball"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 96, "name": "Doombat"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 97, "name": "Raise Volcano"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 98, "name": "Immolation"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 99, "name": "Chimeras"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 100, "name": "Warp Lightning"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 101, "name": "Metal Fires"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 102, "name": "Chaos Spawn"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 103, "name": "Doom Bolt"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 104, "name": "Magic Vortex"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 105, "name": "Efreet"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 106, "name": "Fire Storm"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 107, "name": "Warp Reality"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 108, "name": "Flame Strike"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 109, "name": "Chaos Rift"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 110, "name": "Hydra"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 111, "name": "Disintegrate"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 112, "name": "Meteor Storm"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 113, "name": "Great Wasting"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 114, "name": "Call Chaos"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 115, "name": "Chaos Surge"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 116, "name": "Doom Mastery"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 117, "name": "Great Drake"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 118, "name": "Call The Void"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 119, "name": "Armageddon"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 120, "name": "Bless"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 121, "name": "Star Fires"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 122, "name": "Endurance"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 123, "name": "Holy Weapon"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 124, "name": "Healing"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 125, "name": "Holy Armor"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 126, "name": "Just Cause"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 127, "name": "True Light"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 128, "name": "Guardian Spirit"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 129, "name": "Heroism"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 130, "name": "True Sight"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 131, "name": "Plane Shift"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 132, "name": "Resurrection"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 133, "name": "Dispel Evil"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 134, "name": "Planar Seal"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 135, "name": "Unicorns"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 136, "name": "Raise Dead"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 137, "name": "Planar Travel"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 138, "name": "Heavenly Light"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 139, "name": "Prayer"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 140, "name": "Lionheart"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 141, "name": "Incarnation"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 142, "name": "Invulnerability"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 143, "name": "Righteousness"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 144, "name": "Prosperity"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 145, "name": "Altar Of Battle"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 146, "name": "Angel"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 147, "name": "Stream Of Life"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 148, "name": "Mass Healing"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 149, "name": "Holy Word"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 150, "name": "High Prayer"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 151, "name": "Inspirations"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 152, "name": "Astral Gate"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 153, "name": "Holy Arms"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 154, "name": "Consecration"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 155, "name": "Life Force"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 156, "name": "Tranquility"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 157, "name": "Crusade"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 158, "name": "Arch Angel"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 159, "name": "Charm Of Life"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 160, "name": "Skeletons"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 161, "name": "Weakness"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 162, "name": "Dark Rituals"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 163, "name": "Cloak Of Fear"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 164, "name": "Black Sleep"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 165, "name": "Ghouls"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 166, "name": "Life Drain"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 167, "name": "Terror"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 168, "name": "Darkness"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 169, "name": "Mana Leak"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 170, "name": "Drain Power"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 171, "name": "Possession"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 172, "name": "Lycantrophy"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 173, "name": "Black Prayer"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 174, "name": "Black Channels"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 175, "name": "Night Stalker"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 176, "name": "Subversion"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 177, "name": "Wall Of Darkness"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 178, "name": "Berserk"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 179, "name": "Shadow Demons"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 180, "name": "Wraith Form"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 181, "name": "Wrack"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 182, "name": "Evil Presence"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 183, "name": "Wraiths"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 184, "name": "Cloud Of Shadow"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 185, "name": "Warp Node"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 186, "name": "Black Wind"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 187, "name": "Zombie Mastery"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 188, "name": "Famine"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 189, "name": "Cursed Lands"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 190, "name": "Cruel Unminding"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 191, "name": "Word Of Death"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 192, "name": "Death Knights"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 193, "name": "Death Spell"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 194, "name": "Animate Dead"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 195, "name": "Pestilence"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 196, "name": "Eternal Night"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 197, "name": "Evil Omens"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 198, "name": "Death Wish"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 199, "name": "Demon Lord"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 200, "name": "Magic Spirit"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 201, "name": "Dispel Magic"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 202, "name": "Summoning Circle"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 203, "name": "Disenchant Area"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 204, "name": "Recall Hero"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 205, "name": "Detect Magic"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 206, "name": "Enchant Item"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 207, "name": "Summon Hero"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 208, "name": "Awareness"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 209, "name": "Disjunction"}, "state": {"code": 1, "name": "Can Be Studied"}},
    {"spell": {"code": 210, "name": "Create Artifact"}, "state": {"code": 2, "name": "Can Be Cast"}},
    {"spell": {"code": 211, "name": "Summon Champion"}, "state": {"code": 3, "name": "In Research Book"}},
    {"spell": {"code": 212, "name": "Spell Of Mastery"}, "state": {"code": 0, "name": "Cannot Be Cast"}},
    {"spell": {"code": 213, "name": "Spell Of Return"}, "state": {"code": 1, "name": "Can Be Studied"}}
  ]
}
)json"};

// The block lists just the two powers the item has; the JSON goes through all 32, four bytes of
// eight bits, with both counted from 1. Lightning is byte 1, bit 3 and Flaming is byte 3, bit 5.
// Bonuses of 0 are written in both, and Spell Save has a minus sign even at 0, which the JSON
// value lacks. Icon code 3 is named Sword Nr.4, one higher than the code. The JSON needs the raw
// string delimiter with a word in it, because the name Doom (Chaos) followed by its quote would
// end a plain one.
inline const GoldenRecord STORM_EDGE_GOLDEN{GameTable::items, 12, R"(
Name:              Storm Edge
Icon:              Sword Nr.4
Slot Type:         Sword
Item Type:         Sword
Value/Cost:        450
Bonuses:
     Attack:           +2
     To Hit:           +1
     Defense:          +0
     Movement:         +0
     Resistance:       +0
     Casting Skill:    +0
     Spell Save:       -0
Spell Charged:     None
Number of Charges: 0
Powers:
     Lightning
     Flaming

)",
                                            R"json({
  "index": 12,
  "name": "Storm Edge",
  "icon": {"code": 3, "name": "Sword Nr.4"},
  "slot_type": {"code": 1, "name": "Sword"},
  "item_type": {"code": 0, "name": "Sword"},
  "cost": 450,
  "bonuses": [
    {"bonus": {"code": 0, "name": "Attack"}, "value": 2},
    {"bonus": {"code": 1, "name": "To Hit"}, "value": 1},
    {"bonus": {"code": 2, "name": "Defense"}, "value": 0},
    {"bonus": {"code": 3, "name": "Movement"}, "value": 0},
    {"bonus": {"code": 4, "name": "Resistance"}, "value": 0},
    {"bonus": {"code": 5, "name": "Casting Skill"}, "value": 0},
    {"bonus": {"code": 6, "name": "Spell Save"}, "value": 0}
  ],
  "spell": {"code": 0, "name": "None"},
  "charges": 0,
  "powers": [
    {"byte": 1, "bit": 1, "power": "Vampiric", "held": false},
    {"byte": 1, "bit": 2, "power": "Guardian Wind", "held": false},
    {"byte": 1, "bit": 3, "power": "Lightning", "held": true},
    {"byte": 1, "bit": 4, "power": "Cloak Of Fear", "held": false},
    {"byte": 1, "bit": 5, "power": "Destruction", "held": false},
    {"byte": 1, "bit": 6, "power": "WraithForm", "held": false},
    {"byte": 1, "bit": 7, "power": "Regeneration", "held": false},
    {"byte": 1, "bit": 8, "power": "PathFinding", "held": false},
    {"byte": 2, "bit": 1, "power": "Water Walking", "held": false},
    {"byte": 2, "bit": 2, "power": "Resist Elements", "held": false},
    {"byte": 2, "bit": 3, "power": "Elemental Armour", "held": false},
    {"byte": 2, "bit": 4, "power": "Doom (Chaos)", "held": false},
    {"byte": 2, "bit": 5, "power": "Stoning", "held": false},
    {"byte": 2, "bit": 6, "power": "Endurance", "held": false},
    {"byte": 2, "bit": 7, "power": "Haste", "held": false},
    {"byte": 2, "bit": 8, "power": "Invisibility", "held": false},
    {"byte": 3, "bit": 1, "power": "Death", "held": false},
    {"byte": 3, "bit": 2, "power": "Flight", "held": false},
    {"byte": 3, "bit": 3, "power": "Resist Magic", "held": false},
    {"byte": 3, "bit": 4, "power": "Magic Immunity", "held": false},
    {"byte": 3, "bit": 5, "power": "Flaming", "held": true},
    {"byte": 3, "bit": 6, "power": "Holy Avenger", "held": false},
    {"byte": 3, "bit": 7, "power": "True Sight", "held": false},
    {"byte": 3, "bit": 8, "power": "Phantasmal", "held": false},
    {"byte": 4, "bit": 1, "power": "Power Drain", "held": false},
    {"byte": 4, "bit": 2, "power": "Bless", "held": false},
    {"byte": 4, "bit": 3, "power": "Lionheart", "held": false},
    {"byte": 4, "bit": 4, "power": "Giant Strength", "held": false},
    {"byte": 4, "bit": 5, "power": "Planar Travel", "held": false},
    {"byte": 4, "bit": 6, "power": "Merging", "held": false},
    {"byte": 4, "bit": 7, "power": "Righteousness", "held": false},
    {"byte": 4, "bit": 8, "power": "Invulnerability", "held": false}
  ]
}
)json"};

// The block and the JSON treat the two lists differently. The block names the single enchantment
// that has a caster, after NightShade, while the JSON has the 25 entries from 0 to 24, with a null
// name for caster 0, and gives nightshade as a number of its own. The 33 buildings are written in
// both, whatever their state. The words follow from the codes: race 8 is High Men, size 3 is Town,
// plane 1 is Myrror. The code 255 for Not Built is visible in the JSON alone.
inline const GoldenRecord TARN_HOLLOW_GOLDEN{GameTable::cities, 0, R"(
Name:              Tarn Hollow
Race:              High Men
Mayor:             Veyra
Size:              Town
Population:        8 (4 Farmers)
Location:          23X 41Y Myrror
Enchantments:
     NightShade
     Nature Ward  (cast by Veyra)
Buildings:
     Barracks  -  Built
     Armory  -  Built
     Fighter's Guild  -  Not Built
     Armorer's Guild  -  Not Built
     War College  -  Not Built
     Smithy  -  Built
     Stables  -  Not Built
     Animist's Guild  -  Not Built
     Fantastic Stables  -  Not Built
     Shipwright's Guild  -  Not Built
     Ship Yard  -  Not Built
     Maritime Guild  -  Not Built
     Sawmill  -  Not Built
     Library  -  Destroyed
     Sages Guild  -  Not Built
     Oracle  -  Not Built
     Alchemist's Guild  -  Not Built
     University  -  Not Built
     Wizard's Guild  -  Not Built
     Shrine  -  Not Built
     Temple  -  Not Built
     Parthenon  -  Not Built
     Cathedral  -  Not Built
     Marketplace  -  Not Built
     Bank  -  Not Built
     Merchant's Guild  -  Not Built
     Granary  -  Not Built
     Farmer's Market  -  Not Built
     Forester's Guild  -  Not Built
     Builder's Hall  -  Not Built
     Mechanician's Guild  -  Not Built
     Miner's Guild  -  Not Built
     City Walls  -  Built

)",
                                             R"json({
  "index": 0,
  "name": "Tarn Hollow",
  "race": {"code": 8, "name": "High Men"},
  "owner": {"code": 0, "name": "Veyra"},
  "size": {"code": 3, "name": "Town"},
  "population": 8,
  "farmers": 4,
  "x": 23,
  "y": 41,
  "plane": {"code": 1, "name": "Myrror"},
  "nightshade": 1,
  "enchantments": [
    {"enchantment": {"code": 0, "name": "Wall of Fire"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 1, "name": "Chaos Rift"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 2, "name": "Dark Rituals"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 3, "name": "Evil Presence"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 4, "name": "Cursed Lands"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 5, "name": "Pestilence"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 6, "name": "Cloud Of Shadow"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 7, "name": "Famine"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 8, "name": "Flying Fortress"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 9, "name": "Nature Ward"}, "caster": {"code": 1, "name": "Veyra"}},
    {"enchantment": {"code": 10, "name": "Sorcery Ward"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 11, "name": "Chaos Ward"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 12, "name": "Death Ward"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 13, "name": "Life Ward"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 14, "name": "Nature's Eye"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 15, "name": "Earth Gate"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 16, "name": "Stream Of Life"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 17, "name": "Gaia's Blessing"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 18, "name": "Inspirations"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 19, "name": "Prosperity"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 20, "name": "Astral Gate"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 21, "name": "Heavenly Light"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 22, "name": "Consecration"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 23, "name": "Wall Of Darkness"}, "caster": {"code": 0, "name": null}},
    {"enchantment": {"code": 24, "name": "Altar Of Battle"}, "caster": {"code": 0, "name": null}}
  ],
  "buildings": [
    {"building": {"code": 0, "name": "Barracks"}, "state": {"code": 1, "name": "Built"}},
    {"building": {"code": 1, "name": "Armory"}, "state": {"code": 1, "name": "Built"}},
    {"building": {"code": 2, "name": "Fighter's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 3, "name": "Armorer's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 4, "name": "War College"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 5, "name": "Smithy"}, "state": {"code": 1, "name": "Built"}},
    {"building": {"code": 6, "name": "Stables"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 7, "name": "Animist's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 8, "name": "Fantastic Stables"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 9, "name": "Shipwright's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 10, "name": "Ship Yard"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 11, "name": "Maritime Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 12, "name": "Sawmill"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 13, "name": "Library"}, "state": {"code": 2, "name": "Destroyed"}},
    {"building": {"code": 14, "name": "Sages Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 15, "name": "Oracle"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 16, "name": "Alchemist's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 17, "name": "University"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 18, "name": "Wizard's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 19, "name": "Shrine"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 20, "name": "Temple"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 21, "name": "Parthenon"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 22, "name": "Cathedral"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 23, "name": "Marketplace"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 24, "name": "Bank"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 25, "name": "Merchant's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 26, "name": "Granary"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 27, "name": "Farmer's Market"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 28, "name": "Forester's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 29, "name": "Builder's Hall"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 30, "name": "Mechanician's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 31, "name": "Miner's Guild"}, "state": {"code": 255, "name": "Not Built"}},
    {"building": {"code": 32, "name": "City Walls"}, "state": {"code": 1, "name": "Built"}}
  ]
}
)json"};

// A unit that is a hero has an Items list in its block and hero_items in its JSON, both taken from
// the hero's entry. Empty slots with index -1 are written as None here, whereas Veyra's list of
// owned items leaves them out. Flags is 1, which sets bit 1; the special flags run from bit 3 to
// bit 7, so the list is empty. Its caption still has five blanks after it, the padding to 19
// characters, and an editor that strips blanks at line ends would break the comparison. The
// destination 0, 0 appears in the JSON alone.
inline const GoldenRecord THE_SAGE_GOLDEN{GameTable::units, 2, R"(
Owner:             Veyra
Unit Icon:         The Sage (Hero Nr. 1)
Items:
     Slot 1 (Sword)  -  Storm Edge
     Slot 2 (Armor)  -  None
     Slot 3 (Miscellaneous)  -  None
Level:             Captain (120 EP)
Location:          23X 41Y Myrror
Status:            Ready
Moves Left:        2 of 2 Halve Moves
Damage:            0
Weapon Type:       Magical
Special Flags:     

)",
                                          R"json({
  "index": 2,
  "owner": {"code": 0, "name": "Veyra"},
  "type": {"code": 2, "name": "The Sage"},
  "hero_slot": 1,
  "hero_entry": 1,
  "hero_items": [
    {"slot": 1, "slot_type": {"code": 1, "name": "Sword"}, "index": 12, "name": "Storm Edge"},
    {"slot": 2, "slot_type": {"code": 5, "name": "Armor"}, "index": -1, "name": null},
    {"slot": 3, "slot_type": {"code": 6, "name": "Miscellaneous"}, "index": -1, "name": null}
  ],
  "level": {"code": 2, "name": "Captain"},
  "experience": 120,
  "x": 23,
  "y": 41,
  "plane": {"code": 1, "name": "Myrror"},
  "status": {"code": 0, "name": "Ready"},
  "dest_x": 0,
  "dest_y": 0,
  "moves_left": 2,
  "total_moves": 2,
  "damage": 0,
  "dead": false,
  "weapon_type": {"code": 1, "name": "Magical"},
  "flags": 1,
  "special_flags": [
    {"bit": 3, "flag": "Demon Skin", "set": false},
    {"bit": 4, "flag": "Demon Wings", "set": false},
    {"bit": 5, "flag": "Fire Breath (no ranged attack)", "set": false},
    {"bit": 6, "flag": "Undead", "set": false},
    {"bit": 7, "flag": "This unit is in Stasis", "set": false}
  ]
}
)json"};

// The counterpart to the Sage: hero_slot is -1, so the block has no Items list, hero_entry is null
// and the JSON has no hero_items. Flags is 36 = 4 + 32, and with bits counted from 1 these are bit
// 3, Demon Skin, and bit 6, Undead. Status 3 brings the destination 14X 15Y into the Status line.
// The blanks after the Special Flags caption belong to the text even though list lines follow,
// while captions such as Items and Powers have none.
inline const GoldenRecord SWORDSMEN_GOLDEN{GameTable::units, 5, R"(
Owner:             Rebels
Unit Icon:         Barbarian Swordsmen
Level:             Regular (25 EP)
Location:          10X 12Y Arcanus
Status:            Going To 14X 15Y
Moves Left:        1 of 2 Halve Moves
Damage:            3
Weapon Type:       Normal
Special Flags:     
     Demon Skin
     Undead

)",
                                           R"json({
  "index": 5,
  "owner": {"code": 5, "name": "Rebels"},
  "type": {"code": 40, "name": "Barbarian Swordsmen"},
  "hero_slot": -1,
  "hero_entry": null,
  "level": {"code": 1, "name": "Regular"},
  "experience": 25,
  "x": 10,
  "y": 12,
  "plane": {"code": 0, "name": "Arcanus"},
  "status": {"code": 3, "name": "Going To"},
  "dest_x": 14,
  "dest_y": 15,
  "moves_left": 1,
  "total_moves": 2,
  "damage": 3,
  "dead": false,
  "weapon_type": {"code": 0, "name": "Normal"},
  "flags": 36,
  "special_flags": [
    {"bit": 3, "flag": "Demon Skin", "set": true},
    {"bit": 4, "flag": "Demon Wings", "set": false},
    {"bit": 5, "flag": "Fire Breath (no ranged attack)", "set": false},
    {"bit": 6, "flag": "Undead", "set": true},
    {"bit": 7, "flag": "This unit is in Stasis", "set": false}
  ]
}
)json"};

// The block is empty, so a test that goes through the golden records must not expect report text
// for this one. Index and slot are both 1 here, for a hero of wizard 0. The unit type comes from
// unit 2 and not from the hero's own fields, and the first item's name comes from item 12. The
// slot types 1, 5 and 6 are Sword, Armor and Miscellaneous, the same three that the Sage's JSON
// shows, so a change to ALDRIC has to be made in both texts.
inline const GoldenRecord ALDRIC_GOLDEN{GameTable::heroes, 1, "", R"json({
  "index": 1,
  "wizard": 0,
  "slot": 1,
  "unit_index": 2,
  "name": "Aldric",
  "unit_type": {"code": 2, "name": "The Sage"},
  "items": [
    {"slot": 1, "slot_type": {"code": 1, "name": "Sword"}, "index": 12, "name": "Storm Edge"},
    {"slot": 2, "slot_type": {"code": 5, "name": "Armor"}, "index": -1, "name": null},
    {"slot": 3, "slot_type": {"code": 6, "name": "Miscellaneous"}, "index": -1, "name": null}
  ]
}
)json"};

// The records are listed in the order in which golden_game adds them, and a record added there has
// to be entered here by hand to be included in a loop over this array. It holds addresses, so the
// long texts exist once and a test can still refer to one record by name. The addresses are fixed
// before the program runs, but the strings behind them are built during startup, so code that runs
// before main should not read them through this array.
inline const GoldenRecord* const GOLDEN_RECORDS[] = {&VEYRA_GOLDEN,      &ALDRIC_GOLDEN,
                                                     &STORM_EDGE_GOLDEN, &TARN_HOLLOW_GOLDEN,
                                                     &THE_SAGE_GOLDEN,   &SWORDSMEN_GOLDEN};
