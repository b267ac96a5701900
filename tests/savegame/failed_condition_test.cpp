// Why a record is not valid: the first condition of its rule that fails, with the value found,
// and the agreement of that reason with the rule the loader applies.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "loaded_tables.hpp"
#include "savegame/validity.hpp"

namespace {
// Any index below the size of the smallest table used here would do, as the rules under test look
// at the record's contents; 7 fits units, items and cities alike.
constexpr std::size_t RECORD = 7;

// The part common to the case tables. The structs below derive from it and add the builder fields,
// so a case reads {{label, expected text}, {fields}}: the inner first braces fill this base.
struct Reason {
    const char* what;
    std::string text;  // "" when the record is valid
};

// Turns "no condition failed" into the empty text, so valid and invalid records share one
// comparison. Record does not occur in the parameter and cannot be deduced, which is why callers
// spell it out.
template <typename Record>
std::string reason_text(const std::optional<FailedCondition>& failed) {
    return failed ? failed->text : "";
}

struct UnitReason : Reason {
    UnitFields fields;
};

TEST(UnitFailedCondition, NamesTheFirstFailingConditionWithTheValueFound) {
    // The order of the conditions is part of what is tested. Type 0 with slot -2 breaks both the
    // general range -1..5 and the hero range 0..5, and the general one must be named. Type 34 is
    // the last hero type and 35 the first other one, so the same slot field is judged by opposite
    // rules on either side. A destination is allowed with status 3, as the last case shows.
    const UnitReason cases[] = {
        {{"valid", ""}, {}},
        {{"plane", "plane 2 is not 0..1"}, {.plane = 2}},
        {{"owner", "owner 7 is not 0..5"}, {.owner = 7}},
        {{"plane comes before owner", "plane 9 is not 0..1"}, {.plane = 9, .owner = 7}},
        {{"x", "x 60 is not 0..59"}, {.x = 60}},
        {{"y", "y 255 is not 0..59"}, {.y = 255}},
        {{"hero slot below", "hero_slot -2 is not -1..5"}, {.type = 0, .hero_slot = -2}},
        {{"hero slot above", "hero_slot 6 is not -1..5"}, {.type = 0, .hero_slot = 6}},
        {{"experience", "experience -32768 is not 0..32767"}, {.experience = -32768}},
        {{"type", "type 198 is not 0..197"}, {.type = 198}},
        {{"hero type without a slot", "hero_slot -1 is not 0..5 although type 34 is a hero type"},
         {.type = 34, .hero_slot = -1}},
        {{"other type with a slot", "hero_slot 0 is not -1 although type 35 is no hero type"},
         {.type = 35, .hero_slot = 0}},
        {{"destination x", "dest_x 5 is not 0 although status is 2"}, {.dest_x = 5, .status = 2}},
        {{"destination y", "dest_y 9 is not 0 although status is 4"}, {.dest_y = 9, .status = 4}},
        {{"going to", ""}, {.dest_x = 5, .dest_y = 9, .status = 3}},
    };
    for (const UnitReason& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of the record: the loaded tables are gone at the end of the line.
        const UnitRecord unit = load(SaveBuilder().unit(RECORD, c.fields))->units[RECORD];
        EXPECT_EQ(reason_text<UnitRecord>(unit_failed_condition(unit)), c.text);
    }
    // The failed condition also carries the field name and the value apart from the text, so a
    // caller need not pick them out of the sentence.
    const UnitRecord unit = load(SaveBuilder().unit(RECORD, {.owner = 7}))->units[RECORD];
    const auto failed = unit_failed_condition(unit);
    // An assertion rather than an expectation, because the lines after it read through the
    // optional, which must not be done when it is empty.
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->field, "owner");
    EXPECT_EQ(failed->value, 7);
}

TEST(ItemFailedCondition, NamesTheFirstFailingConditionWithTheValueFound) {
    // Two bad bonuses, -2 and -1, show that the first in the array is named, with its index 3. The
    // blank case has bonuses and powers but still counts as blank: those two fields are not among
    // the ones that make an item real. The name "Blade" in the bonus case keeps that record from
    // being blank as well.
    const struct : Reason {
        ItemFields fields;
    } cases[] = {
        {{"valid", ""}, {.name = "Blade"}},
        {{"icon", "icon 116 is not 0..115"}, {.name = "Blade", .icon = 116}},
        {{"slot type", "slot_type 7 is not 0..6"}, {.slot_type = 7}},
        {{"item type", "item_type 10 is not 0..9"}, {.item_type = 10}},
        {{"cost", "cost -1 is not 0..32767"}, {.cost = -1}},
        {{"a bonus", "bonuses[3] -2 is not 0..127"}, {.name = "Blade", .bonuses = {0, 0, 0, -2, -1}}},
        {{"blank", "name, icon, slot_type, item_type, cost, spell and charges are all 0"},
         {.bonuses = {1, 2}, .powers = {1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemRecord item = load(SaveBuilder().item(RECORD, c.fields))->items[RECORD];
        EXPECT_EQ(reason_text<ItemRecord>(item_failed_condition(item)), c.text);
    }
}

TEST(CityFailedCondition, NamesTheFirstFailingConditionWithTheValueFound) {
    // Starts from 33 entries of 255, a value the rule accepts, and changes one, so the changed
    // entry is the sole possible cause of a failure. Index 32 is the last entry, which a loop
    // ending too early would miss.
    auto buildings_with = [](std::size_t k, std::uint8_t value) {
        auto buildings = filled<33>(0xFF);
        buildings[k] = value;
        return buildings;
    };
    // The lower limit of the population depends on the size: 0 is fine for size 0 but not for size
    // 3, and the message then gives 1..25 instead of 0..25. The case for size 6 sets population 3
    // so that size is the field at fault.
    const struct : Reason {
        CityFields fields;
    } cases[] = {
        {{"valid", ""}, {.size = 1, .population = 4}},
        {{"x", "x 60 is not 0..59"}, {.x = 60}},
        {{"y", "y 60 is not 0..59"}, {.y = 60}},
        {{"plane", "plane 2 is not 0..1"}, {.plane = 2}},
        {{"owner", "owner 6 is not 0..5"}, {.owner = 6}},
        {{"nobody in a town", "population 0 is not 1..25 although size is 3"}, {.size = 3}},
        {{"nobody in an outpost", ""}, {.size = 0}},
        {{"population", "population 26 is not 0..25"}, {.size = 2, .population = 26}},
        {{"race", "race 14 is not 0..13"}, {.race = 14}},
        {{"size", "size 6 is not 0..5"}, {.size = 6, .population = 3}},
        {{"a building", "buildings[32] 4 is not 0..3 or 255"}, {.buildings = buildings_with(32, 4)}},
        {{"no building", "buildings are all 0"}, {.buildings = {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CityRecord city = load(SaveBuilder().city(RECORD, c.fields))->cities[RECORD];
        EXPECT_EQ(reason_text<CityRecord>(city_failed_condition(city)), c.text);
    }
}

TEST(WizardFailedCondition, IsTheMissingSpellbooks) {
    // The words 256 and 512 are 0x0100 and 0x0200. The loader keeps the low byte of each, which is
    // 0, so this wizard has no books although the save holds numbers other than 0.
    const auto tables =
        load(SaveBuilder().wizard(1, {.name = "Veyra"}).wizard(2, {.name = "Orm", .spellbooks = {256, 512}}));
    EXPECT_FALSE(wizard_failed_condition(tables->wizards[1]));
    const auto failed = wizard_failed_condition(tables->wizards[2]);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, "spellbooks are all 0");
    EXPECT_EQ(failed->field, "spellbooks");
    // The condition covers the whole array, so there is no single value to report.
    EXPECT_FALSE(failed->value);
}

// The reasons come from the very rules the loader applies: a record is valid exactly when no
// condition fails, over records of random bytes with fields pulled towards their limits.
TEST(FailedCondition, AgreesWithTheRuleOnRandomRecords) {
    // The fixed seed gives the same records on every run, so the round printed by a failure can be
    // reached again.
    std::mt19937 random(20240613);
    // Half the draws come from a list that pairs the last accepted value with the first refused
    // one, such as 5 and 6 for an owner or 34 and 35 for a hero type. In a signed byte 0xFE and
    // 0xFF read as -2 and -1, the two sides of the lower limit of hero_slot.
    auto byte = [&random] {
        const std::uint8_t limits[] = {0,  1,  2,  3,  5,   6,   13,  14,  25,   26,
                                       34, 35, 59, 60, 115, 116, 197, 198, 0xFE, 0xFF};
        return random() % 2 ? limits[random() % std::size(limits)] : static_cast<std::uint8_t>(random());
    };
    auto fill = [&](auto& record) {
        auto* bytes = reinterpret_cast<unsigned char*>(&record);
        // About two bytes in three become 0. With every byte drawn freely, almost each record
        // would fail at an early condition and the later ones would hardly be reached. Writing all
        // bytes also gives the uninitialized records below defined contents.
        for (std::size_t k = 0; k < sizeof record; ++k) bytes[k] = random() % 3 ? 0 : byte();
    };
    for (int round = 0; round < 20000; ++round) {
        UnitRecord unit;
        ItemRecord item;
        CityRecord city;
        WizardRecord wizard;
        fill(unit);
        fill(item);
        fill(city);
        fill(wizard);
        // Negating the optional gives true when no condition failed, which must equal the loader's
        // own verdict. The assertion stops at the first disagreement instead of repeating it over
        // thousands of rounds.
        ASSERT_EQ(unit_is_valid(unit), !unit_failed_condition(unit)) << round;
        ASSERT_EQ(item_is_valid(item), !item_failed_condition(item)) << round;
        ASSERT_EQ(city_is_valid(city), !city_failed_condition(city)) << round;
        ASSERT_EQ(wizard_is_valid(wizard), !wizard_failed_condition(wizard)) << round;
    }
}
}  // namespace
