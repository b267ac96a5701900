// The whole report of a saved game with records in every table, in memory.
#include <gtest/gtest.h>

#include "cycling_spell_list.hpp"
#include "example_records.hpp"
#include "sample_saves.hpp"
#include "section_test_support.hpp"

namespace {
// The records refer to each other by index: wizard 0 owns item 12, and his hero slot 1 belongs to
// unit 2, which carries that item. Moving a record to another index means changing those
// references and the expected text together.
SaveBuilder small_game() {
    SaveBuilder save;
    // Several expected lines are derived from these values. Skill points of 150 give a Casting
    // Skill of 12, the whole part of the square root (12 * 12 = 144, 13 * 13 = 169). The entries
    // of -1 in the owned items are empty and write no line.
    WizardFields veyra{.portrait = 0,
                       .name = "Veyra",
                       .banner_color = 0,
                       .fame = 12,
                       .circle_x = 23,
                       .circle_y = 41,
                       .circle_plane = 1,
                       .spellbooks = {3, 2, 0, 0, 0},
                       .items_owned = {12, -1, -1, -1},
                       .mana_crystals = 140,
                       .skill_points = 150,
                       .researching = 12,
                       .spell_states = cycling_spell_states(),
                       .gold = 310};
    veyra.abilities[0] = 1;
    save.wizard(0, veyra);
    save.hero(0, 1, ALDRIC);
    save.item(12, STORM_EDGE);
    // A copy, so that the changes below stay out of the shared example city.
    CityFields tarn_hollow = TARN_HOLLOW;
    tarn_hollow.enchantments[9] = 1;
    // The index is the building's place in the expected list, counted from 0: Barracks, Armory,
    // Smithy and City Walls. A value of 1 reads as Built and the 2 stored for index 13, the
    // Library, as Destroyed; the other buildings read as Not Built.
    for (const std::size_t building : {0u, 1u, 5u, 32u}) tarn_hollow.buildings[building] = 1;
    tarn_hollow.buildings[13] = 2;
    save.city(0, tarn_hollow);
    save.unit(2, THE_SAGE);
    // Stored at index 5, so its block follows that of unit 2. The gap between them leaves no trace
    // in the report.
    save.unit(5, SWORDSMEN_ON_THEIR_WAY);
    return save;
}

// Stops right after the caption with no line end, because each spellbook line brings its own line
// feed in front.
constexpr std::string_view WIZARDS_BEFORE_SPELLBOOKS = R"(Wizards
-------

Name:              Veyra
Portrait:          Merlin
Banner Color:      Blue
Fame:              12
Summoning Circle:  23X 41Y Myrror
SpellBooks:)";

// Each count stands after a colon, a space and a tab.
constexpr std::string_view SPELLBOOK_LINES =
    "\n     Nature: \t3\n     Sorcery: \t2\n     Chaos: \t0\n     Life: \t0\n     Death: \t0";

// Starts with the line feed that ends the last spellbook line and stops without one after the
// researched spell, so the spell list joined to it has to begin with its own.
constexpr std::string_view WIZARDS_AFTER_SPELLBOOKS = R"(
Abilities:
     Alchemy
Heroes:
     Aldric The Sage
Items Owned:
     Storm Edge
Mana Crystals:     140
Casting Skill:     12
Gold Coins:        310
Researching:       Ice Bolt)";

// Of the three line feeds at the start, two end the wizard's block and one stands before the
// section heading. The five spaces after "Special Flags:" are part of the label's padding; an
// editor that strips trailing spaces would make the comparison fail.
constexpr std::string_view ITEMS_CITIES_AND_UNITS = R"(


Items In The Game
-----------------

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


Cities
------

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


Units
-----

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

)";
}  // namespace

TEST(Report, WholeGameInFull) {
    // Rendered with plain line feeds, the default of render_report, which is what the raw strings
    // above contain. The loaded tables need to live only until this statement ends, because the
    // result holds its own strings.
    const Rendered out = render_report(*load(small_game()));
    // The pieces must stand in the order of the report. Each is turned into a std::string first,
    // as two string views can't be joined with a plus.
    EXPECT_EQ(out.report, std::string(WIZARDS_BEFORE_SPELLBOOKS) + std::string(SPELLBOOK_LINES) +
                              std::string(WIZARDS_AFTER_SPELLBOOKS) + std::string(CYCLING_SPELL_LIST) +
                              std::string(ITEMS_CITIES_AND_UNITS));
    // One dot for each record in use: one wizard, one item, one city and two units. Each progress
    // line starts with a line feed, so the dots of a section stand right behind its name.
    EXPECT_EQ(out.console, "\n Writing Wizards.\n Writing Items.\n Writing Cities.\n Writing Units..");
}

// The demo's game: every record it holds is kept, and every code in it has a word of its own.
TEST(Report, SampleGameKeepsEveryRecordAndNamesEveryCode) {
    // The counts below belong to the sample game: 4 wizards, 16 items, 13 cities and 51 units. A
    // record added to it or dropped by the loader changes the number of dots.
    const Rendered out = render_report(*load(sample_game()));
    EXPECT_EQ(out.console, "\n Writing Wizards" + std::string(4, '.') + "\n Writing Items" +
                               std::string(16, '.') + "\n Writing Cities" + std::string(13, '.') +
                               "\n Writing Units" + std::string(51, '.'));
    // The report prints Error where a code has no name, so a single unknown code anywhere makes
    // this fail. A record whose own name contained that word would do so too.
    EXPECT_EQ(out.report.find("Error"), std::string::npos);
}
