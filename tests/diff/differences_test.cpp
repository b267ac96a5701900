// The differences between two games built with the save builder, as the text the diff writes.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "diff/diff.hpp"
#include "example_records.hpp"
#include "report/golden_records.hpp"
#include "sample_saves.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
// The golden game (report/golden_records.hpp) but with none of Veyra's spells known: a record in
// every section, kept as fields so that a test changes one.
struct SmallGame {
    WizardFields veyra = VEYRA;
    HeroFields aldric = ALDRIC;
    ItemFields storm_edge = STORM_EDGE;
    CityFields tarn_hollow = golden_tarn_hollow();
    UnitFields sage = THE_SAGE;
    UnitFields swordsmen = SWORDSMEN_ON_THEIR_WAY;

    SaveBuilder save() const {
        SaveBuilder save;
        save.wizard(0, veyra).hero(0, 1, aldric).item(12, storm_edge).city(0, tarn_hollow);
        save.unit(2, sage).unit(5, swordsmen);
        return save;
    }
};

struct Differences {
    bool any;
    std::string text;
};

Differences differences(const SaveBuilder& old_save, const SaveBuilder& new_save,
                        std::span<const GameTable> sections = REPORT_SECTIONS) {
    const auto old_tables = load(old_save);
    const auto new_tables = load(new_save);
    Differences result{};
    OutputWriter out(string_sink(result.text), LineEnds::lf);
    result.any = write_differences(out, *old_tables, *new_tables, sections);
    EXPECT_TRUE(out.finish());
    return result;
}

std::string differences_text(const std::function<void(SmallGame&)>& change) {
    SmallGame changed;
    change(changed);
    const Differences result = differences(SmallGame().save(), changed.save());
    EXPECT_EQ(result.any, !result.text.empty());
    return result.text;
}

struct ChangeCase {
    const char* what;
    std::function<void(SmallGame&)> change;
    std::string_view expected;
};

// One or a few fields changed in one record: the record's heading and a line per change.
const ChangeCase CHANGE_CASES[] = {
    {"a number", [](SmallGame& g) { g.veyra.fame = 15; },
     "Wizards\n-------\nwizards[0]: Veyra\n  Fame: 12 -> 15\n"},
    {"an ability learned, and the casting skill it raises", [](SmallGame& g) { g.veyra.abilities[10] = 1; },
     "Wizards\n-------\nwizards[0]: Veyra\n  Abilities: + Archmage\n  Casting Skill: 12 -> 22\n"},
    {"an ability lost", [](SmallGame& g) { g.veyra.abilities[0] = 0; },
     "Wizards\n-------\nwizards[0]: Veyra\n  Abilities: - Alchemy\n"},
    {"spell states, in spell order",
     [](SmallGame& g) {
         g.veyra.spell_states[12] = 3;
         g.veyra.spell_states[2] = 2;
     },
     "Wizards\n-------\nwizards[0]: Veyra\n"
     "  Spells: Wall Of Stone  -  Cannot Be Cast -> Can Be Cast\n"
     "  Spells: Ice Bolt  -  Cannot Be Cast -> In Research Book\n"},
    {"a realm's books, after a colon, a space and a tab", [](SmallGame& g) { g.veyra.spellbooks[1] = 4; },
     "Wizards\n-------\nwizards[0]: Veyra\n  SpellBooks: Sorcery: \t2 -> 4\n"},
    {"an item given away", [](SmallGame& g) { g.veyra.items_owned[0] = -1; },
     "Wizards\n-------\nwizards[0]: Veyra\n  Items Owned: - Storm Edge\n"},
    {"the summoning circle moved", [](SmallGame& g) { g.veyra.circle_plane = 0; },
     "Wizards\n-------\nwizards[0]: Veyra\n  Summoning Circle: 23X 41Y Myrror -> 23X 41Y Arcanus\n"},
    {"a research that ends", [](SmallGame& g) { g.veyra.researching = 0xFF; },
     "Wizards\n-------\nwizards[0]: Veyra\n  Researching: Ice Bolt -> Error\n"},
    {"an item's cost, bonus and powers",
     [](SmallGame& g) {
         g.storm_edge.cost = 500;
         g.storm_edge.bonuses[0] = 3;
         g.storm_edge.bonuses[6] = 2;
         g.storm_edge.powers = {0x05, 0x00, 0x00, 0x00};
     },
     "Items In The Game\n-----------------\nitems[12]: Storm Edge\n"
     "  Value/Cost: 450 -> 500\n"
     "  Bonuses: Attack:           +2 -> +3\n"
     "  Bonuses: Spell Save:       -0 -> -2\n"
     "  Powers: - Flaming\n"
     "  Powers: + Vampiric\n"},
    {"a city that grew and built",
     [](SmallGame& g) {
         g.tarn_hollow.size = 4;
         g.tarn_hollow.population = 9;
         g.tarn_hollow.buildings[2] = 1;
         g.tarn_hollow.buildings[13] = 1;
     },
     "Cities\n------\ncities[0]: Tarn Hollow\n"
     "  Size: Town -> City\n"
     "  Population: 8 (4 Farmers) -> 9 (4 Farmers)\n"
     "  Buildings: Fighter's Guild  -  Not Built -> Built\n"
     "  Buildings: Library  -  Destroyed -> Built\n"},
    {"an enchantment cast by another, one lifted, one new",
     [](SmallGame& g) {
         g.tarn_hollow.enchantments[9] = 6;
         g.tarn_hollow.nightshade = 0;
         g.tarn_hollow.enchantments[0] = 1;
     },
     "Cities\n------\ncities[0]: Tarn Hollow\n"
     "  Enchantments: - NightShade\n"
     "  Enchantments: Nature Ward  (cast by Veyra) -> (cast by Rebels)\n"
     "  Enchantments: + Wall of Fire  (cast by Veyra)\n"},
    {"a unit that marched and was hurt",
     [](SmallGame& g) {
         g.swordsmen.x = 14;
         g.swordsmen.y = 15;
         g.swordsmen.status = 0;  // which keeps no destination
         g.swordsmen.dest_x = 0;
         g.swordsmen.dest_y = 0;
         g.swordsmen.damage = 0xFF;
         g.swordsmen.flags = 0x04;
     },
     "Units\n-----\nunits[5]: Rebels, Barbarian Swordsmen\n"
     "  Location: 10X 12Y Arcanus -> 14X 15Y Arcanus\n"
     "  Status: Going To 14X 15Y -> Ready\n"
     "  Damage: 3 -> This unit is dead\n"
     "  Special Flags: - Undead\n"},
    {"a hero who moved an item to another slot and rose a level",
     [](SmallGame& g) {
         g.aldric.item_index = {-1, -1, 12};
         g.sage.level = 3;
         g.sage.experience = 200;
     },
     "Units\n-----\nunits[2]: Veyra, Aldric The Sage\n"
     "  Items: Slot 1 (Sword)  -  Storm Edge -> None\n"
     "  Items: Slot 3 (Miscellaneous)  -  None -> Storm Edge\n"
     "  Level: Captain (120 EP) -> Commander (200 EP)\n"},
};

TEST(Differences, OneOrAFewFieldsChanged) {
    for (const ChangeCase& test : CHANGE_CASES) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(differences_text(test.change), test.expected);
    }
}

// A wizard's name is written wherever the wizard is named: each record that names it changed.
TEST(Differences, RenamedWizardChangesEveryRecordThatNamesIt) {
    EXPECT_EQ(differences_text([](SmallGame& g) { g.veyra.name = "Veyra Dawn"; }),
              "Wizards\n-------\nwizards[0]: Veyra Dawn\n  Name: Veyra -> Veyra Dawn\n"
              "\nCities\n------\ncities[0]: Tarn Hollow\n"
              "  Mayor: Veyra -> Veyra Dawn\n"
              "  Enchantments: Nature Ward  (cast by Veyra) -> (cast by Veyra Dawn)\n"
              "\nUnits\n-----\nunits[2]: Veyra Dawn, Aldric The Sage\n  Owner: Veyra -> Veyra Dawn\n");
}

TEST(Differences, RecordsThatCameAndWent) {
    SmallGame changed;
    SaveBuilder save = changed.save();
    save.city(7, {.name = "Stonegate", .race = 2, .x = 5, .y = 6, .owner = 5, .size = 1, .population = 2});
    save.unit(5, {.owner = 0xFF});  // the rebels' swordsmen are gone
    save.unit(9, {.x = 5, .y = 6, .owner = 5, .type = 40});
    const Differences result = differences(SmallGame().save(), save);
    EXPECT_TRUE(result.any);
    EXPECT_EQ(result.text,
              "Cities\n------\ncities[7]: Stonegate (new)\n"
              "\nUnits\n-----\nunits[5]: Rebels, Barbarian Swordsmen (gone)\nunits[9]: Rebels, Barbarian "
              "Swordsmen (new)\n");
}

// A name may hold any byte, a line feed too: a value runs to the next line of the block, not to
// the next line feed.
TEST(Differences, NameWithALineFeedIsOneValue) {
    EXPECT_EQ(differences_text([](SmallGame& g) { g.tarn_hollow.name = "Tarn\nHollow"; }),
              "Cities\n------\ncities[0]: Tarn\nHollow\n  Name: Tarn Hollow -> Tarn\nHollow\n");
}

// Records are matched by their place: another city in the same place is that city changing.
// An output that writes names its own way (a page, as markup) gets each name of a change through
// its name writer once, and the program's own texts around it, the tab before a spellbook count
// among them, as they are.
TEST(Differences, NamesGoThroughTheOutputsNameWriterAndNothingElse) {
    SaveBuilder old_save, new_save;
    old_save.wizard(0, {.name = "Vey\tra", .spellbooks = {1, 0, 0, 0, 0}});
    new_save.wizard(0, {.name = "Vey\tra", .spellbooks = {3, 0, 0, 0, 0}});
    old_save.city(4, {.name = "Old", .x = 1, .y = 2, .size = 1, .population = 2});
    new_save.city(4, {.name = "New", .x = 1, .y = 2, .size = 1, .population = 2});
    const auto old_tables = load(old_save);
    const auto new_tables = load(new_save);
    std::string text;
    OutputWriter out(string_sink(text), LineEnds::lf);
    out.write_names_with([](OutputWriter& names_out, std::string_view name) {
        names_out.text("[");
        for (const char c : name) names_out.text(c == '\t' ? "TAB" : std::string_view(&c, 1));
        names_out.text("]");
    });
    EXPECT_TRUE(write_differences(out, *old_tables, *new_tables, REPORT_SECTIONS));
    EXPECT_TRUE(out.finish());
    EXPECT_EQ(text,
              "Wizards\n-------\nwizards[0]: [VeyTABra]\n  SpellBooks: Nature: \t1 -> 3\n"
              "\nCities\n------\ncities[4]: [New]\n  Name: [Old] -> [New]\n");
}

// Another output's layout: the report's section titles, each record's name and state and each
// change's line in the text's words, the markup around them, and the names through its writer.
TEST(Differences, MarkedLayoutHasTheTextsWordsInItsMarkup) {
    constexpr DifferenceMarkup MARKUP = {"<s>",  "</t>",  "<h>",   "</h>", "<ul>",
                                         "<li>", "</li>", "</ul>", "</s>"};
    SmallGame changed;
    changed.veyra.gold = 320;
    SaveBuilder save = changed.save();
    save.city(7, {.name = "Stonegate", .race = 2, .x = 5, .y = 6, .owner = 5, .size = 1, .population = 2});
    save.unit(5, {.owner = 0xFF});
    const auto old_tables = load(SmallGame().save());
    const auto new_tables = load(save);
    std::string text;
    OutputWriter out(string_sink(text), LineEnds::lf);
    out.write_names_with([](OutputWriter& names_out, std::string_view name) {
        names_out.text("[");
        names_out.text(name);
        names_out.text("]");
    });
    EXPECT_TRUE(write_marked_differences(out, *old_tables, *new_tables, REPORT_SECTIONS, MARKUP));
    EXPECT_FALSE(write_marked_differences(out, *old_tables, *old_tables, REPORT_SECTIONS, MARKUP));
    EXPECT_TRUE(out.finish());
    EXPECT_EQ(text,
              "<s>Wizards</t><h>[Veyra]</h><ul><li>Gold Coins: 310 -> 320</li></ul></s>"
              "<s>Cities</t><h>[Stonegate] (new)</h></s>"
              "<s>Units</t><h>[Rebels], Barbarian Swordsmen (gone)</h></s>");
}

TEST(Differences, ReusedPlaceShowsTheRecordChangingIntoTheNewOne) {
    EXPECT_EQ(differences_text([](SmallGame& g) {
                  g.tarn_hollow.name = "Stonegate";
                  g.tarn_hollow.race = 2;
                  g.tarn_hollow.nightshade = 0;
              }),
              "Cities\n------\ncities[0]: Stonegate\n"
              "  Name: Tarn Hollow -> Stonegate\n"
              "  Race: High Men -> Dark Elves\n"
              "  Enchantments: - NightShade\n");
}

TEST(Differences, SameGamesHaveNone) {
    for (const SaveBuilder& save : {SmallGame().save(), sample_game(), full_game()}) {
        const Differences result = differences(save, save);
        EXPECT_FALSE(result.any);
        EXPECT_EQ(result.text, "");
    }
}

// The places in a wizard's vault are not shown, so items changing places are no difference.
TEST(Differences, ListLinesChangingPlacesAreNone) {
    SmallGame old_game, new_game;
    old_game.veyra.items_owned = {12, 13, -1, -1};
    new_game.veyra.items_owned = {13, -1, 12, -1};
    SaveBuilder old_save = old_game.save(), new_save = new_game.save();
    for (SaveBuilder* save : {&old_save, &new_save})
        save->item(13, {.name = "Moon Shield", .icon = 40, .slot_type = 5});
    EXPECT_FALSE(differences(old_save, new_save).any);
}

// Each record of the old game is gone. Of an all-zero game only unit 0 is in use: a hero of
// owner 0 in slot 0, whose hero entry 0 names unit 0 and has no name.
TEST(Differences, AgainstAnAllZeroGame) {
    const Differences result = differences(SmallGame().save(), SaveBuilder::zeros());
    EXPECT_EQ(result.text,
              "Wizards\n-------\nwizards[0]: Veyra (gone)\n"
              "\nItems In The Game\n-----------------\nitems[12]: Storm Edge (gone)\n"
              "\nCities\n------\ncities[0]: Tarn Hollow (gone)\n"
              "\nUnits\n-----\nunits[0]: Error, The Dwarf (new)\nunits[2]: Veyra, Aldric The Sage "
              "(gone)\nunits[5]: Rebels, Barbarian Swordsmen (gone)\n");
    EXPECT_EQ(differences(SaveBuilder::zeros(), SmallGame().save()).text,
              "Wizards\n-------\nwizards[0]: Veyra (new)\n"
              "\nItems In The Game\n-----------------\nitems[12]: Storm Edge (new)\n"
              "\nCities\n------\ncities[0]: Tarn Hollow (new)\n"
              "\nUnits\n-----\nunits[0]: Error, The Dwarf (gone)\nunits[2]: Veyra, Aldric The Sage "
              "(new)\nunits[5]: Rebels, Barbarian Swordsmen (new)\n");
}

// Only the sections asked for are compared; the first one written has no empty line before it.
TEST(Differences, OnlyTheSectionsGiven) {
    SmallGame changed;
    changed.veyra.fame = 15;
    changed.swordsmen.damage = 4;
    const std::vector<GameTable> units = {GameTable::units};
    EXPECT_EQ(differences(SmallGame().save(), changed.save(), units).text,
              "Units\n-----\nunits[5]: Rebels, Barbarian Swordsmen\n  Damage: 3 -> 4\n");
    const std::vector<GameTable> items_and_cities = {GameTable::items, GameTable::cities};
    EXPECT_FALSE(differences(SmallGame().save(), changed.save(), items_and_cities).any);
}

// A unit that becomes a hero gains the item slots of its hero entry.
TEST(Differences, UnitThatBecomesAHero) {
    SmallGame old_game;
    old_game.sage.hero_slot = -1;
    old_game.sage.type = 40;
    old_game.aldric.unit_index = -1;
    old_game.aldric.name = "";
    const Differences result = differences(old_game.save(), SmallGame().save());
    EXPECT_EQ(result.text,
              "Wizards\n-------\nwizards[0]: Veyra\n  Heroes: + Aldric The Sage\n"
              "\nUnits\n-----\nunits[2]: Veyra, Aldric The Sage\n"
              "  Unit Icon: Barbarian Swordsmen -> The Sage (Hero Nr. 1)\n"
              "  Items: + Slot 1 (Sword)  -  Storm Edge\n"
              "  Items: + Slot 2 (Armor)  -  None\n"
              "  Items: + Slot 3 (Miscellaneous)  -  None\n"
              "  Level: Veteran (120 EP) -> Captain (120 EP)\n");
}
// Games with bytes changed at random, as a damaged or edited file may be, compare without fault,
// and each pair compares the same both ways round: what is new one way is gone the other.
TEST(Differences, AnyTwoGamesCompareWithoutFaultAndAlikeBothWays) {
    std::mt19937 random(20261223);
    std::vector<SaveBuilder> games{full_game(), sample_game(), SaveBuilder::zeros()};
    for (const std::size_t changed_bytes : {std::size_t{50}, std::size_t{2000}, std::size_t{20000}}) {
        SaveBuilder save = full_game();
        for (std::size_t n = 0; n < changed_bytes; ++n)
            save.byte_at(static_cast<std::uint32_t>(random() % SaveBuilder::file_size),
                         static_cast<std::uint8_t>(random()));
        games.push_back(save);
    }
    const auto count = [](const std::string& text, std::string_view what) {
        std::size_t found = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++found;
        return found;
    };
    for (std::size_t a = 0; a < games.size(); ++a) {
        EXPECT_FALSE(differences(games[a], games[a]).any) << a;
        for (std::size_t b = 0; b < games.size(); ++b) {
            if (a == b) continue;
            SCOPED_TRACE(std::to_string(a) + " against " + std::to_string(b));
            const Differences forth = differences(games[a], games[b]);
            const Differences back = differences(games[b], games[a]);
            EXPECT_EQ(forth.any, !forth.text.empty());
            EXPECT_EQ(forth.any, back.any);
            EXPECT_EQ(count(forth.text, " (new)\n"), count(back.text, " (gone)\n"));
            EXPECT_EQ(count(forth.text, " -> "), count(back.text, " -> "));
        }
    }
}
}  // namespace
