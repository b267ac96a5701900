// The events between two games built with the save builder: for each kind the change that makes
// it and nothing else, its line and its JSON; what makes none; and the order of many.
#include "events/events.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "example_records.hpp"
#include "json/json_output.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
// REBELS is an owner code that follows the wizards' own indices, so a city's owner can hold
// either. DEAD goes into a unit's damage field, not its owner. BUILT and DESTROYED are building
// states; the third one the cases use, 0, is told as Replaced.
constexpr std::uint8_t REBELS = 5, DEAD = 0xFF, BUILT = 1, DESTROYED = 2, CAN_BE_CAST = 2;

// A small game kept as fields, so that a case changes one: Veyra with Aldric and Storm Edge,
// Tarn Hollow (Barracks built, Nature Ward of hers) and a unit beside it; Orgrim Blackmaw with
// Grimspire and a unit; Kethra the Pale; the rebels' Old Karrow and swordsmen.
struct SmallGame {
    // The index a wizard is saved under in save() is the owner code in cities and units: Veyra 0,
    // Orgrim Blackmaw 1, Kethra the Pale 2. The researching value is a spell code, so 12 is Ice
    // Bolt, the previous spell in the research case.
    WizardFields veyra{.name = "Veyra", .spellbooks = {3, 2, 0, 0, 0}, .researching = 12, .gold = 310};
    WizardFields orgrim{
        .name = "Orgrim Blackmaw", .spellbooks = {0, 0, 5, 0, 0}, .researching = 16, .gold = 95};
    // She owns no city or unit, so her record can be emptied in the wizard_gone case without a
    // city or an army changing along with it.
    WizardFields kethra{.name = "Kethra the Pale", .spellbooks = {0, 4, 0, 0, 7}};
    // This is the hero's own record, saved in Veyra's slot 1; the unit on the map is sage below.
    // Name and carried items are changed here, place and damage there.
    HeroFields aldric = ALDRIC;
    ItemFields storm_edge = STORM_EDGE;
    CityFields tarn_hollow = TARN_HOLLOW;
    CityFields grimspire{.name = "Grimspire",
                         .race = 12,
                         .x = 40,
                         .y = 10,
                         .owner = 1,
                         .size = 3,
                         .population = 8,
                         .farmers = 4};
    CityFields old_karrow{
        .name = "Old Karrow", .x = 30, .y = 20, .owner = REBELS, .size = 3, .population = 7, .farmers = 4};
    // With the spearmen this makes two units for Veyra, the number the armies cases start from:
    // one more gives "3 units (+1)", one fewer "1 unit (-1)".
    UnitFields sage = THE_SAGE;
    UnitFields spearmen{.x = 20, .y = 20, .owner = 0, .total_moves = 2, .type = 105, .moves_left = 2};
    UnitFields warriors{.x = 41, .y = 10, .owner = 1, .total_moves = 2, .type = 137, .moves_left = 2};
    // No case changes these, so they stand in both games and must never show up among the events.
    UnitFields swordsmen = SWORDSMEN_ON_THEIR_WAY;
    // Changes that the fields above can't express, such as a record at an unused index or one
    // wiped to zero bytes. save() runs them in the order they were added.
    std::vector<std::function<void(SaveBuilder&)>> extras;

    SmallGame() {
        // Gives the building_lost cases something to lose: only a building that is Built in the
        // older game can be told as lost.
        tarn_hollow.buildings[0] = BUILT;
        // An enchantment holds its caster's index plus one, and 0 means there is none. So 1 is
        // Veyra (index 0), and the 3 used in the cases is Kethra the Pale (index 2).
        tarn_hollow.enchantments[9] = 1;
    }

    // Builds a new save on each call and leaves the fields alone, so the older and the newer game
    // share nothing and differ only by what a case changed.
    SaveBuilder save() const {
        SaveBuilder save;
        // The indices given here and below are the ones the expected JSON repeats, so moving a
        // record means changing those texts too. The gaps are in use as well: cases add cities 4
        // and 6, items 20 and 21, and units 8 and 10, which must stay free here.
        save.wizard(0, veyra).wizard(1, orgrim).wizard(2, kethra).hero(0, 1, aldric).item(12, storm_edge);
        save.city(0, tarn_hollow).city(3, grimspire).city(5, old_karrow);
        save.unit(2, sage).unit(5, swordsmen).unit(7, spearmen).unit(9, warriors);
        // The extras have to come last. A case that wipes city 3 or item 12 writes zeros over a
        // record placed above; run earlier, its zeros would be overwritten and the city or item
        // would still be there.
        for (const auto& extra : extras) extra(save);
        return save;
    }
};

// The distance between two neighbouring records is the size of one, so a wipe of this many bytes
// clears exactly one record and leaves the next untouched.
constexpr std::size_t CITY_RECORD_BYTES = SaveBuilder::city_offset(1) - SaveBuilder::city_offset(0);
constexpr std::size_t ITEM_RECORD_BYTES = SaveBuilder::item_offset(1) - SaveBuilder::item_offset(0);

// Both lists have one entry for each event, in the order game_events gave them, so the same
// position in each is the same event in its two forms.
struct Told {
    std::vector<std::string> lines;
    std::vector<std::string> json;
};

// Runs both games through the real path: built as bytes, loaded, compared, then written out. The
// older game comes first; swapping the two would turn each founding into a loss.
Told told(const SmallGame& older, const SmallGame& newer) {
    const auto events = game_events(*load(older.save()), *load(newer.save()));
    Told result;
    for (const GameEvent& event : events) {
        // New strings for each event, so that each entry holds the text of one event alone and a
        // stray extra byte shows up in the comparison.
        std::string line, json;
        {
            // The string is read only after finish() has succeeded and the writer has gone out of
            // scope, so the text compared is complete.
            OutputWriter out(string_sink(line), LineEnds::lf);
            write_event_line(out, event);
            EXPECT_TRUE(out.finish());
        }
        {
            OutputWriter out(string_sink(json), LineEnds::lf);
            JsonOutput composer(out, JsonOutput::Layout::compact);
            // The newer game's file name goes first and the older one's second; they become "file"
            // and "previous" in the JSON.
            write_event_json(composer, "b.GAM", "a.GAM", event);
            // The composer writes through out, so it is flushed before out is finished; the other
            // way round, text it still held would come too late.
            composer.flush();
            EXPECT_TRUE(out.finish());
        }
        result.lines.push_back(line);
        result.json.push_back(json);
    }
    return result;
}

// One row of the table below. The change is made to the newer game only, and the texts are views
// of string literals, which live as long as the program.
struct OneEvent {
    std::string_view what;
    std::function<void(SmallGame&)> change;
    std::string_view line;
    std::string_view json;  // after {"file":"b.GAM","previous":"a.GAM",
};

// clang-format off
const std::vector<OneEvent> ONE_EVENT_EACH = {
    {"a city comes into use",
     [](SmallGame& g) { g.extras.push_back([](SaveBuilder& s) {
         // Index 4 is unused in the small game, so the record is in use only in the newer one, and
         // that alone makes the founding.
         s.city(4, {.name = "Silverbough", .race = 7, .x = 21, .y = 14, .owner = 0, .size = 1, .population = 2}); }); },
     "Veyra founded Silverbough (Arcanus, 21X 14Y)",
     R"("kind":"city_founded","city":{"index":4,"name":"Silverbough"},"owner":{"code":0,"name":"Veyra"},"x":21,"y":14,"plane":{"code":0,"name":"Arcanus"}})"},
    {"the rebels' city comes into use",
     [](SmallGame& g) { g.extras.push_back([](SaveBuilder& s) {
         // Plane 1 is told as Myrror, where the default is Arcanus. The owner reads differently in
         // the two forms: "The rebels" at the start of the line, "Rebels" in the JSON.
         s.city(4, {.name = "Stonereach", .x = 33, .y = 25, .plane = 1, .owner = REBELS, .size = 1, .population = 2}); }); },
     "The rebels founded Stonereach (Myrror, 33X 25Y)",
     R"("kind":"city_founded","city":{"index":4,"name":"Stonereach"},"owner":{"code":5,"name":"Rebels"},"x":33,"y":25,"plane":{"code":1,"name":"Myrror"}})"},
    {"a city changes owner",
     [](SmallGame& g) { g.grimspire.owner = 0; },
     "Veyra took Grimspire from Orgrim Blackmaw",
     R"("kind":"city_taken","city":{"index":3,"name":"Grimspire"},"from":{"code":1,"name":"Orgrim Blackmaw"},"to":{"code":0,"name":"Veyra"}})"},
    {"a city goes to the rebels",
     [](SmallGame& g) { g.grimspire.owner = REBELS; },
     "Grimspire rebelled",
     R"("kind":"city_taken","city":{"index":3,"name":"Grimspire"},"from":{"code":1,"name":"Orgrim Blackmaw"},"to":{"code":5,"name":"Rebels"}})"},
    {"a city is taken from the rebels",
     [](SmallGame& g) { g.old_karrow.owner = 1; },
     "Orgrim Blackmaw took Old Karrow from the rebels",
     R"("kind":"city_taken","city":{"index":5,"name":"Old Karrow"},"from":{"code":5,"name":"Rebels"},"to":{"code":1,"name":"Orgrim Blackmaw"}})"},
    {"a city goes out of use",
     [](SmallGame& g) { g.extras.push_back([](SaveBuilder& s) {
         // A record of zero bytes counts as no city. The name and owner in the expected line can
         // therefore come only from the older game.
         s.bytes_at(SaveBuilder::city_offset(3), std::string(CITY_RECORD_BYTES, '\0')); }); },
     "Grimspire of Orgrim Blackmaw is gone",
     R"("kind":"city_gone","city":{"index":3,"name":"Grimspire"},"owner":{"code":1,"name":"Orgrim Blackmaw"}})"},
    {"a building becomes Built",
     [](SmallGame& g) { g.tarn_hollow.buildings[4] = BUILT; },
     "Tarn Hollow built a War College",
     R"("kind":"building_completed","city":{"index":0,"name":"Tarn Hollow"},"building":{"code":4,"name":"War College"},"state":{"code":1,"name":"Built"}})"},
    {"a building whose name begins with a vowel",
     [](SmallGame& g) { g.tarn_hollow.buildings[1] = BUILT; },
     "Tarn Hollow built an Armory",
     R"("kind":"building_completed","city":{"index":0,"name":"Tarn Hollow"},"building":{"code":1,"name":"Armory"},"state":{"code":1,"name":"Built"}})"},
    {"a building whose name is plural",
     [](SmallGame& g) { g.tarn_hollow.buildings[32] = BUILT; },
     "Tarn Hollow built City Walls",
     R"("kind":"building_completed","city":{"index":0,"name":"Tarn Hollow"},"building":{"code":32,"name":"City Walls"},"state":{"code":1,"name":"Built"}})"},
    {"a building goes from Built to Destroyed",
     [](SmallGame& g) { g.tarn_hollow.buildings[0] = DESTROYED; },
     "Tarn Hollow lost its Barracks (Destroyed)",
     R"("kind":"building_lost","city":{"index":0,"name":"Tarn Hollow"},"building":{"code":0,"name":"Barracks"},"state":{"code":2,"name":"Destroyed"}})"},
    {"a building goes from Built to Replaced",
     [](SmallGame& g) { g.tarn_hollow.buildings[0] = 0; },
     "Tarn Hollow lost its Barracks (Replaced)",
     R"("kind":"building_lost","city":{"index":0,"name":"Tarn Hollow"},"building":{"code":0,"name":"Barracks"},"state":{"code":0,"name":"Replaced"}})"},
    {"a city enchantment appears",
     [](SmallGame& g) { g.tarn_hollow.enchantments[8] = 3; },
     "Kethra the Pale cast Flying Fortress on Tarn Hollow",
     R"("kind":"enchantment_cast","city":{"index":0,"name":"Tarn Hollow"},"enchantment":{"code":8,"name":"Flying Fortress"},"caster":{"code":2,"name":"Kethra the Pale"}})"},
    {"a city enchantment goes",
     [](SmallGame& g) { g.tarn_hollow.enchantments[9] = 0; },
     "Nature Ward on Tarn Hollow ended (cast by Veyra)",
     R"("kind":"enchantment_ended","city":{"index":0,"name":"Tarn Hollow"},"enchantment":{"code":9,"name":"Nature Ward"},"caster":{"code":0,"name":"Veyra"}})"},
    {"a spell becomes Can Be Cast",
     [](SmallGame& g) { g.veyra.spell_states[3] = CAN_BE_CAST; },
     "Veyra learned Giant Strength",
     R"("kind":"spell_learned","wizard":{"index":0,"name":"Veyra"},"spell":{"code":3,"name":"Giant Strength"}})"},
    {"the spell researched changes",
     [](SmallGame& g) { g.veyra.researching = 13; },
     "Veyra now researches Giant Spiders",
     R"("kind":"research_changed","wizard":{"index":0,"name":"Veyra"},"spell":{"code":13,"name":"Giant Spiders"},"previous_spell":{"code":12,"name":"Ice Bolt"}})"},
    {"a hero's unit comes in where another unit of the same wizard was",
     [](SmallGame& g) {
         // Unit 7 was the spearmen and stays Veyra's, so her count remains two and no armies event
         // joins the one expected.
         g.spearmen = {.x = 30, .y = 30, .owner = 0, .total_moves = 4, .type = 8, .hero_slot = 2, .moves_left = 4};
         // Unit and hero record point at each other: the unit names hero slot 2, and the slot
         // names unit 7. The hero's name comes from the slot, while "The Huntress" goes with the
         // unit's type.
         g.extras.push_back([](SaveBuilder& s) { s.hero(0, 2, {.unit_index = 7, .name = "Linnea"}); }); },
     "Linnea The Huntress joined Veyra",
     R"("kind":"hero_joined","unit":{"index":7,"name":"Linnea The Huntress"},"owner":{"code":0,"name":"Veyra"}})"},
    {"a hero's unit dies",
     [](SmallGame& g) { g.sage.damage = DEAD; },
     "Veyra's Aldric The Sage fell",
     R"("kind":"hero_fell","unit":{"index":2,"name":"Aldric The Sage"},"owner":{"code":0,"name":"Veyra"}})"},
    {"an item comes into use in a wizard's hands",
     [](SmallGame& g) {
         // Who holds an item is found from the wizard's list, not from the item, which has no
         // owner field set. The next row leaves this out and expects a null owner.
         g.veyra.items_owned[1] = 20;
         g.extras.push_back([](SaveBuilder& s) { s.item(20, {.name = "Sword of Ash", .icon = 5, .slot_type = 1}); }); },
     "Veyra now holds Sword of Ash",
     R"("kind":"item_made","item":{"index":20,"name":"Sword of Ash"},"owner":{"code":0,"name":"Veyra"}})"},
    {"an item comes into use that no one holds",
     [](SmallGame& g) { g.extras.push_back([](SaveBuilder& s) { s.item(21, {.name = "Wand of Ash", .icon = 109, .slot_type = 4}); }); },
     "Wand of Ash was made",
     R"("kind":"item_made","item":{"index":21,"name":"Wand of Ash"},"owner":null})"},
    {"an item a hero carried goes out of use",
     [](SmallGame& g) {
         // The hero lets go of the item in the newer game, so the "of Veyra" in the expected line
         // has to be found through what he carried in the older one.
         g.aldric.item_index[0] = -1;
         g.extras.push_back([](SaveBuilder& s) { s.bytes_at(SaveBuilder::item_offset(12), std::string(ITEM_RECORD_BYTES, '\0')); }); },
     "Storm Edge of Veyra is gone",
     R"("kind":"item_gone","item":{"index":12,"name":"Storm Edge"},"owner":{"code":0,"name":"Veyra"}})"},
    {"a wizard goes out of use",
     [](SmallGame& g) { g.kethra = {.spellbooks = {}, .items_owned = {}}; },
     "Kethra the Pale is gone from the game",
     R"("kind":"wizard_gone","wizard":{"index":2,"name":"Kethra the Pale"}})"},
    {"a wizard's units grow",
     [](SmallGame& g) { g.extras.push_back([](SaveBuilder& s) { s.unit(8, {.x = 23, .y = 41, .plane = 1, .owner = 0, .type = 105}); }); },
     "Veyra: 3 units (+1)",
     R"("kind":"armies","wizard":{"index":0,"name":"Veyra"},"units":3,"change":1})"},
    {"a wizard's units fall to one",
     [](SmallGame& g) { g.spearmen.owner = 0xFF; },
     "Veyra: 1 unit (-1)",
     R"("kind":"armies","wizard":{"index":0,"name":"Veyra"},"units":1,"change":-1})"},
};
// clang-format on

TEST(Events, EachKindFromTheOneChangeThatMakesIt) {
    // The whole list is compared with a list of one, so a case fails not only when its event is
    // missing or worded differently but also when its change makes a second event.
    for (const OneEvent& test : ONE_EVENT_EACH) {
        SCOPED_TRACE(test.what);
        const SmallGame older;
        SmallGame newer;
        test.change(newer);
        const Told events = told(older, newer);
        EXPECT_EQ(events.lines, std::vector<std::string>{std::string(test.line)});
        // The start, the same for each case, is added here to keep the table short. The JSON of an
        // event ends with a line feed, while its line is compared without one.
        EXPECT_EQ(events.json, std::vector<std::string>{R"({"file":"b.GAM","previous":"a.GAM",)" +
                                                        std::string(test.json) + "\n"});
    }
}

// Figures and moves are no events; nor is a city renamed where it stands, or a building that was
// never built destroyed.
TEST(Events, FiguresAndMovesTellNothing) {
    // Each change here is to something the small game already has, and the expected list is empty
    // for all of them.
    const std::vector<std::pair<std::string_view, std::function<void(SmallGame&)>>> quiet = {
        {"the same game", [](SmallGame&) {}},
        {"only a wizard's gold", [](SmallGame& g) { g.veyra.gold = 345; }},
        {"fame, mana and skill",
         [](SmallGame& g) {
             g.orgrim.fame = 30;
             g.orgrim.mana_crystals = 12;
             g.orgrim.skill_points = 90;
         }},
        {"a unit on the move and hurt",
         [](SmallGame& g) {
             g.warriors.x = 43;
             // Damage below DEAD is only a wound. The move from 41 to 43 makes no event either,
             // since the unit keeps its owner and the count stays the same.
             g.warriors.damage = 4;
             g.sage.experience = 130;
         }},
        {"a city grown and renamed where it stands",
         [](SmallGame& g) {
             g.grimspire.population = 9;
             // Only the name changes while the place stays at 40, 10, so it is still the same
             // city. A record counts as another city when name and place both change, as in the
             // next test.
             g.grimspire.name = "Grimhold";
         }},
        {"a building never built, destroyed", [](SmallGame& g) { g.tarn_hollow.buildings[7] = DESTROYED; }},
        {"a spell already castable", [](SmallGame& g) { g.veyra.spell_states[3] = CAN_BE_CAST; }},
    };
    for (const auto& [what, change] : quiet) {
        SCOPED_TRACE(what);
        SmallGame older, newer;
        // This case needs the spell castable in both games; changed in the newer one alone, it
        // would be told as learned. It is picked by its text, so rewording the entry above means
        // rewording this line too.
        if (what == "a spell already castable") change(older);
        change(newer);
        EXPECT_EQ(told(older, newer).lines, std::vector<std::string>{});
    }
}

// A record whose index another city or unit took (name and place both changed) is told as the
// one going and the other coming, and nothing of the old one's buildings or heroes changing.
TEST(Events, ARecordReusedIsOneGoneAndOneCome) {
    SmallGame older, newer;
    // Replaces the whole record, so the Barracks and the Nature Ward go as well. Neither may be
    // told as lost or ended, because they belonged to a city that is itself gone.
    newer.tarn_hollow = {
        .name = "Stonegate", .race = 4, .x = 5, .y = 6, .owner = 1, .size = 1, .population = 2};
    // The new hero takes the same unit index and the same hero slot as the old one. Veyra still
    // has two units, so no armies line is expected.
    newer.sage = {.x = 50, .y = 50, .owner = 0, .total_moves = 2, .type = 3, .hero_slot = 1, .moves_left = 2};
    // The slot's name changes along with the unit's place and type, which makes this another hero.
    // "The Dervish" comes with type 3, as the title follows the unit and not the name.
    newer.aldric.name = "Oswin";
    EXPECT_EQ(told(older, newer).lines, (std::vector<std::string>{
                                            "Orgrim Blackmaw founded Stonegate (Arcanus, 5X 6Y)",
                                            "Tarn Hollow of Veyra is gone",
                                            "Oswin The Dervish joined Veyra",
                                            "Veyra's Aldric The Sage fell",
                                        }));
}

// Twenty events, told in the order of their kinds, then by record, then by what changed in it.
TEST(Events, ManyAreToldByKindThenRecord) {
    SmallGame older, newer;
    // Cities and items are added with the higher index first, yet expected with the lower first:
    // the order told is that of the records, not of the calls.
    newer.extras.push_back([](SaveBuilder& s) {
        s.city(6, {.name = "Dawnmere", .x = 14, .y = 55, .owner = 2, .size = 1, .population = 2});
        s.city(4, {.name = "Silverbough", .x = 10, .y = 52, .owner = 0, .size = 1, .population = 2});
        s.item(21, {.name = "Wand of Ash", .icon = 109, .slot_type = 4});
        s.item(20, {.name = "Sword of Ash", .icon = 5, .slot_type = 1});
        s.unit(8, {.x = 23, .y = 41, .plane = 1, .owner = 0, .type = 105});
        s.unit(10, {.x = 40, .y = 10, .owner = 1, .type = 137});
    });
    newer.old_karrow.owner = 1;
    newer.grimspire.owner = 0;
    // Grimspire changes owner and gains a building at once. Its name and place are the same, so
    // both are told, unlike for a record that another city took over.
    newer.grimspire.buildings[4] = BUILT;
    newer.tarn_hollow.buildings[4] = BUILT;
    // Set after building 4 but expected before it: within one city, buildings are told by their
    // code.
    newer.tarn_hollow.buildings[1] = BUILT;
    newer.tarn_hollow.buildings[0] = DESTROYED;
    newer.tarn_hollow.enchantments[9] = 0;
    // The new enchantment is told before the one that ended, although its kind is set later here,
    // since all castings come before all endings.
    newer.tarn_hollow.enchantments[8] = 3;
    // Code 80 of wizard 1 is set first and told last, after Veyra's 3 and 5: the wizard's index
    // decides before the spell's code does.
    newer.orgrim.spell_states[80] = CAN_BE_CAST;
    newer.veyra.spell_states[5] = CAN_BE_CAST;
    newer.veyra.spell_states[3] = CAN_BE_CAST;
    newer.orgrim.researching = 17;
    newer.veyra.researching = 13;
    // A fallen hero's unit still counts towards its wizard's units. With the new unit 8 Veyra has
    // 2 + 1 = 3, so the line below says (+1) and not that nothing changed.
    newer.sage.damage = DEAD;
    // Only the lines are compared here, as the JSON of each kind is checked in the first test.
    // Kethra the Pale gains a city but no unit, so she has no armies line at the end.
    EXPECT_EQ(told(older, newer).lines, (std::vector<std::string>{
                                            "Veyra founded Silverbough (Arcanus, 10X 52Y)",
                                            "Kethra the Pale founded Dawnmere (Arcanus, 14X 55Y)",
                                            "Veyra took Grimspire from Orgrim Blackmaw",
                                            "Orgrim Blackmaw took Old Karrow from the rebels",
                                            "Tarn Hollow built an Armory",
                                            "Tarn Hollow built a War College",
                                            "Grimspire built a War College",
                                            "Tarn Hollow lost its Barracks (Destroyed)",
                                            "Kethra the Pale cast Flying Fortress on Tarn Hollow",
                                            "Nature Ward on Tarn Hollow ended (cast by Veyra)",
                                            "Veyra learned Giant Strength",
                                            "Veyra learned War Bears",
                                            "Orgrim Blackmaw learned Warp Wood",
                                            "Veyra now researches Giant Spiders",
                                            "Orgrim Blackmaw now researches Transmute",
                                            "Veyra's Aldric The Sage fell",
                                            "Sword of Ash was made",
                                            "Wand of Ash was made",
                                            "Veyra: 3 units (+1)",
                                            "Orgrim Blackmaw: 2 units (+1)",
                                        }));
}
}  // namespace
