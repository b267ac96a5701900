// Which records a load marks in use: each rule's conditions at their boundaries.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "loaded_tables.hpp"

namespace {
// Puts one record into a built save, loads it and compares its in_use flag with the verdict in a
// table. Most rows change a field or two of a record whose verdict is known, and limits come in
// pairs: the last value accepted, then the first one refused. Every case goes through the whole
// load, so a unit must also pass the hero slot check to stay in use. A new rule needs rows here
// that no other rule could decide.
constexpr std::int16_t WORD_7FFF = std::numeric_limits<std::int16_t>::max();
// As a signed word this is -32768, the value right after 0x7FFF in the file's bits. Experience and
// cost are accepted up to 0x7FFF and refused from here.
constexpr std::int16_t WORD_8000 = std::numeric_limits<std::int16_t>::min();
// This is -128, the lowest signed byte. The bonus cases use it and -1 (0xFF), the two ends of the
// negative range.
constexpr std::int8_t BYTE_80 = std::numeric_limits<std::int8_t>::min();
// An index other than 0 makes the cases depend on the record's offset too. The wizard test uses
// its own index, 3.
constexpr std::size_t RECORD = 7;

// The `what` text goes into the trace, so a failure names its row.
struct UnitCase {
    const char* what;
    UnitFields fields;
    bool in_use;
};

// The builder's default unit (type 35, no hero slot, at 0,0 on plane 0, owner 0) is valid.
const UnitCase UNIT_CASES[] = {
    {"the default unit", {}, true},
    {"plane 1", {.plane = 1}, true},
    {"plane 2", {.plane = 2}, false},
    {"owner 5, the rebels", {.owner = 5}, true},
    {"owner 6", {.owner = 6}, false},
    {"x 59", {.x = 59}, true},
    {"x 60", {.x = 60}, false},
    {"y 59", {.y = 59}, true},
    {"y 60", {.y = 60}, false},
    {"hero_slot byte 0xFF is no slot", {.type = 35, .hero_slot = -1}, true},
    {"hero_slot byte 0xFE", {.type = 0, .hero_slot = -2}, false},
    {"hero_slot 5", {.type = 0, .hero_slot = 5}, true},
    {"hero_slot 6", {.type = 0, .hero_slot = 6}, false},
    {"experience 0x7FFF", {.experience = WORD_7FFF}, true},
    {"experience 0x8000", {.experience = WORD_8000}, false},
    {"type 197", {.type = 197}, true},
    {"type 198", {.type = 198}, false},
    {"hero type 34 with a slot", {.type = 34, .hero_slot = 0}, true},
    {"hero type 34 without a slot", {.type = 34, .hero_slot = -1}, false},
    {"type 35 with a slot", {.type = 35, .hero_slot = 0}, false},
    {"type 0 with a slot", {.type = 0, .hero_slot = 3}, true},
    {"status 2 going nowhere", {.dest_x = 0, .dest_y = 0, .status = 2}, true},
    {"status 2 with destination x", {.dest_x = 5, .dest_y = 0, .status = 2}, false},
    {"status 2 with destination y", {.dest_x = 0, .dest_y = 5, .status = 2}, false},
    {"status 4 with a destination", {.dest_x = 1, .dest_y = 1, .status = 4}, false},
    {"status 3 with a destination", {.dest_x = 59, .dest_y = 7, .status = 3}, true},
};

// The hero entry is written only where slot and owner lie inside the hero table: slot 6, slot -2
// or owner 5 has no entry to write. Type 35 with slot 0 does get an entry naming unit 7, so its
// refusal comes from the type and not from a slot that names another unit.
TEST(UnitValidity, EachConditionAtItsBoundary) {
    for (const UnitCase& c : UNIT_CASES) {
        SCOPED_TRACE(c.what);
        SaveBuilder save;
        save.unit(RECORD, c.fields);
        // A hero unit stays only when its hero slot names it back.
        if (c.fields.hero_slot >= 0 && c.fields.hero_slot < 6 && c.fields.owner < 5)
            save.hero(c.fields.owner, std::size_t(c.fields.hero_slot), {.unit_index = RECORD});
        EXPECT_EQ(load(save)->units[RECORD].in_use, c.in_use);
    }
}

// The save stores a 16-bit word for each realm, but the loaded count is its low byte. 259 is
// 0x0103 and gives 3 books, while 256 is 0x0100 and gives none. Both forms are kept here, so that
// the count and the verdict can be checked apart.
struct WizardCase {
    const char* what;
    std::array<std::uint16_t, 5> spellbook_words;
    std::array<std::uint8_t, 5> spellbooks;
    bool in_use;
};

// The row of 256s tells the two readings apart: a check on the whole words would find books and
// keep the wizard.
const WizardCase WIZARD_CASES[] = {
    {"no spellbooks", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false},
    {"one book of the first realm", {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, true},
    {"one book of the last realm", {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, true},
    {"words of 256 hold no books", {256, 256, 256, 256, 256}, {0, 0, 0, 0, 0}, false},
    {"a word of 259 holds 3 books", {0, 0, 259, 0, 0}, {0, 0, 3, 0, 0}, true},
};

TEST(WizardValidity, OnlySpellbooksCount) {
    for (const WizardCase& c : WIZARD_CASES) {
        SCOPED_TRACE(c.what);
        // Everything but the spellbooks filled in, so that only they can decide.
        const WizardFields wizard{.portrait = 4,
                                  .name = "Veyra",
                                  .fame = 50,
                                  .spellbooks = c.spellbook_words,
                                  .abilities = {1, 1},
                                  .items_owned = {0, 1, 2, 3},
                                  .skill_points = 400,
                                  .gold = 900};
        const auto tables = load(SaveBuilder().wizard(3, wizard));
        // The counts are compared first, so a wrong verdict can be told from a wrongly read word.
        EXPECT_EQ(tables->wizards[3].spellbooks, c.spellbooks);
        EXPECT_EQ(tables->wizards[3].in_use, c.in_use);
    }
}

// An item is refused for two different reasons: it is blank, or one of its values is out of range.
struct ItemCase {
    const char* what;
    ItemFields fields;
    bool in_use;
};

// Bonuses and powers do not stop a record from being blank. The bonus rows therefore also set icon
// 1, as otherwise a negative bonus would be refused for blankness and its sign would go untested.
const ItemCase ITEM_CASES[] = {
    {"a blank record", {}, false},
    {"bonuses and powers alone are blank",
     {.bonuses = {1, 2, 3, 4, 5, 6, 7}, .powers = {0xFF, 0xFF, 0xFF, 0xFF}},
     false},
    {"a name whose first byte is zero is blank", {.name = std::string_view("\0X", 2)}, false},
    {"a name alone", {.name = "A"}, true},
    {"an empty name with icon 3", {.icon = 3}, true},
    {"slot_type alone", {.slot_type = 1}, true},
    {"item_type alone", {.item_type = 1}, true},
    {"cost alone", {.cost = 1}, true},
    {"spell alone", {.spell = 1}, true},
    {"charges alone", {.charges = 1}, true},
    {"icon 115", {.icon = 115}, true},
    {"icon 116", {.icon = 116}, false},
    {"slot_type 6", {.slot_type = 6}, true},
    {"slot_type 7", {.slot_type = 7}, false},
    {"item_type 9", {.item_type = 9}, true},
    {"item_type 10", {.item_type = 10}, false},
    {"cost 0x7FFF", {.cost = WORD_7FFF}, true},
    {"cost 0x8000", {.cost = WORD_8000}, false},
    {"bonus bytes of 0x7F", {.icon = 1, .bonuses = {127, 127, 127, 127, 127, 127, 127}}, true},
    {"a first bonus byte of 0x80", {.icon = 1, .bonuses = {BYTE_80, 0, 0, 0, 0, 0, 0}}, false},
    {"a last bonus byte of 0xFF", {.icon = 1, .bonuses = {0, 0, 0, 0, 0, 0, -1}}, false},
};

// Each row gets a fresh builder, so no field of one case carries over into the next.
TEST(ItemValidity, EachConditionAtItsBoundary) {
    for (const ItemCase& c : ITEM_CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(load(SaveBuilder().item(RECORD, c.fields))->items[RECORD].in_use, c.in_use);
    }
}

// All 33 building bytes `rest`, but the one at `index`.
constexpr std::array<std::uint8_t, 33> buildings(std::uint8_t rest, std::size_t index, std::uint8_t value) {
    // For example, buildings(0, 32, 3) is 32 zeros followed by a 3. The index must stay within 0
    // to 32.
    auto bytes = filled<33>(rest);
    bytes[index] = value;
    return bytes;
}

// Some rules join several fields. Size 1 needs people while size 0 does not, and 26 people are
// refused even at size 0. Building bytes of 0 are accepted one by one, but not when all 33 are 0.
struct CityCase {
    const char* what;
    CityFields fields;
    bool in_use;
};

// The builder's default city (size 0 with no people, at 0,0 on plane 0, every building 0xFF) is valid.
const CityCase CITY_CASES[] = {
    {"the default city", {}, true},
    {"x 59", {.x = 59}, true},
    {"x 60", {.x = 60}, false},
    {"y 59", {.y = 59}, true},
    {"y 60", {.y = 60}, false},
    {"plane 1", {.plane = 1}, true},
    {"plane 2", {.plane = 2}, false},
    {"owner 5, the rebels", {.owner = 5}, true},
    {"owner 6", {.owner = 6}, false},
    {"size 1 with no people", {.size = 1, .population = 0}, false},
    {"size 1 with people", {.size = 1, .population = 1}, true},
    {"population 25", {.size = 5, .population = 25}, true},
    {"population 26", {.size = 5, .population = 26}, false},
    {"population 26 at size 0", {.size = 0, .population = 26}, false},
    {"race 13", {.race = 13}, true},
    {"race 14", {.race = 14}, false},
    {"size 5", {.size = 5, .population = 1}, true},
    {"size 6", {.size = 6, .population = 1}, false},
    {"every building byte 0", {.buildings = filled<33>(0)}, false},
    {"one building byte 0xFF among zeros", {.buildings = buildings(0, 16, 0xFF)}, true},
    {"one building byte 3 among zeros", {.buildings = buildings(0, 32, 3)}, true},
    {"a building byte 4", {.buildings = buildings(0xFF, 0, 4)}, false},
    {"a building byte 0xFE", {.buildings = buildings(0xFF, 32, 0xFE)}, false},
};

// Rows that raise the size also set a population, so that a city without people is not what
// decides them.
TEST(CityValidity, EachConditionAtItsBoundary) {
    for (const CityCase& c : CITY_CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(load(SaveBuilder().city(RECORD, c.fields))->cities[RECORD].in_use, c.in_use);
    }
}

// A name, farmers, enchantments and NightShade do not make a city valid or invalid.
TEST(CityValidity, NameFarmersEnchantmentsAndNightshadeDoNotCount) {
    // The buildings alone make this city invalid. The other fields are filled in to show that they
    // cannot rescue it.
    const CityFields bad_buildings{.name = "Tarn Hollow",
                                   .farmers = 200,
                                   .buildings = filled<33>(0),
                                   .enchantments = filled<25>(0xFF),
                                   .nightshade = 1};
    EXPECT_EQ(load(SaveBuilder().city(RECORD, bad_buildings))->cities[RECORD].in_use, 0);
    // The copy differs only in its buildings, so the changed verdict is theirs alone. It also
    // shows that 200 farmers and enchantment bytes of 0xFF do not spoil a valid city.
    CityFields good = bad_buildings;
    good.buildings = filled<33>(1);
    EXPECT_EQ(load(SaveBuilder().city(RECORD, good))->cities[RECORD].in_use, 1);
}
}  // namespace
