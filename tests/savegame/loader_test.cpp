// Where the loader reads each field: every field of a record at the far ends of each table.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "loaded_tables.hpp"

namespace {
// Gives first, first + step, first + 2 * step and so on, wrapping at 256. With first 1 and step 7,
// entry 36 is 253 and entry 37 is 4. As 7 shares no factor with 256, the 214 spell states all
// differ, and a list read one byte off cannot pass.
template <std::size_t N>
constexpr std::array<std::uint8_t, N> counting_from(std::uint8_t first, std::uint8_t step) {
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) bytes[i] = std::uint8_t(first + step * i);
    return bytes;
}

// A hero unit in every field, so that any two fields read from one another's bytes differ.
constexpr UnitFields UNIT_FIELDS{.x = 11,
                                 .y = 12,
                                 .plane = 1,
                                 .owner = 3,
                                 .total_moves = 14,
                                 .type = 15,
                                 .hero_slot = 4,
                                 .moves_left = 16,
                                 .dest_x = 17,
                                 .dest_y = 18,
                                 .status = 3,
                                 .level = 19,
                                 .experience = 0x1234,
                                 .damage = 21,
                                 .flags = 0xA5};
// The expected record repeats the values above and adds in_use, which the loader works out, since
// no field is given for it. The two bytes of 0x1234 differ, so reading them in the wrong order
// would give 0x3412.
constexpr UnitRecord UNIT_RECORD{.in_use = 1,
                                 .x = 11,
                                 .y = 12,
                                 .plane = 1,
                                 .owner = 3,
                                 .total_moves = 14,
                                 .type = 15,
                                 .hero_slot = 4,
                                 .moves_left = 16,
                                 .dest_x = 17,
                                 .dest_y = 18,
                                 .status = 3,
                                 .level = 19,
                                 .experience = 0x1234,
                                 .damage = 21,
                                 .flags = 0xA5};

// The unit names wizard 3, slot 4, and that slot names the unit back, so the two records agree.
// Filling in only one side would leave a hero unit whose slot points elsewhere.
SaveBuilder& put_unit(SaveBuilder& save, std::size_t index) {
    return save.unit(index, UNIT_FIELDS).hero(3, 4, {.unit_index = std::int16_t(index)});
}

TEST(LoadUnit, EveryFieldAtTheEndsOfTheTable) {
    // Unit 583 is the first above offset 65535; unit 999 holds the last byte read.
    for (const std::size_t index : {0u, 582u, 583u, 999u}) {
        SCOPED_TRACE("unit " + std::to_string(index));
        // Built anew for each index, so no unit from an earlier round remains that a wrong offset
        // could happen to hit.
        SaveBuilder save = noisy_game();
        EXPECT_EQ(load(put_unit(save, index))->units[index], UNIT_RECORD);
    }
}

// The numbers depend on the slot, so a slot read from its neighbour's bytes is noticed: slot 2 has
// unit 102, items 6 and 7 and slot types 3, 4 and 5. The name is the same for all slots and fills
// its 14 bytes, leaving no zero at the end.
HeroFields hero_fields(std::size_t slot) {
    const auto k = std::int16_t(slot);
    return {.unit_index = std::int16_t(100 + k),
            .name = "Hero of slot k",
            .item_index = {std::int16_t(k * 3), std::int16_t(k * 3 + 1), -1},
            .slot_type = {std::uint8_t(k + 1), std::uint8_t(k + 2), std::uint8_t(k + 3)}};
}

// Built from the same fields, so the two cannot drift apart. Units 100 to 105 are not built in the
// test, yet in_use is 1, because a hero slot is judged by its unit_index alone.
HeroRecord hero_record(std::size_t slot) {
    const HeroFields fields = hero_fields(slot);
    return {.in_use = 1,
            .unit_index = fields.unit_index,
            .name = name_field<14>(fields.name),
            .item_index = fields.item_index,
            .slot_type = fields.slot_type};
}

TEST(LoadWizard, EveryFieldAndEveryHeroSlotAtTheEndsOfTheTable) {
    // The name fills all 20 bytes. Item number 200 lies past the item table and must still load
    // unchanged, as the loader does not check these references. The negative skill points have
    // four different bytes, so a wrong byte order or a lost sign shows up.
    const WizardFields fields{.portrait = 7,
                              .name = "Veyra of the Far Isl",
                              .banner_color = 2,
                              .personality = 3,
                              .objective = 4,
                              .fame = -300,
                              .circle_x = 9,
                              .circle_y = 10,
                              .circle_plane = 1,
                              // The high byte of each spellbook word is dropped.
                              .spellbooks = {0x1101, 0x2202, 0x3303, 0x4404, 0xFF05},
                              .abilities = counting_from<18>(1, 1),
                              .items_owned = {5, -1, 137, 200},
                              .mana_crystals = 0x1234,
                              .skill_points = -0x12345678,
                              .researching = 99,
                              .spell_states = counting_from<214>(1, 7),
                              .gold = 0x7654};
    // Starts from all zeros, so a member not set below is expected to be 0 and would expose noise
    // read into it.
    WizardRecord expected{};
    expected.in_use = 1;
    expected.portrait = 7;
    expected.name = name_field<20>(fields.name);
    expected.banner_color = 2;
    expected.personality = 3;
    expected.objective = 4;
    expected.fame = -300;
    expected.circle_x = 9;
    expected.circle_y = 10;
    expected.circle_plane = 1;
    expected.spellbooks = {1, 2, 3, 4, 5};
    expected.abilities = fields.abilities;
    expected.items_owned = fields.items_owned;
    expected.mana_crystals = 0x1234;
    expected.skill_points = -0x12345678;
    expected.spell_states = fields.spell_states;
    expected.gold = 0x7654;
    expected.researching = 99;

    for (const std::size_t wizard : {0u, 4u}) {
        SCOPED_TRACE("wizard " + std::to_string(wizard));
        SaveBuilder save = noisy_game();
        save.wizard(wizard, fields);
        // The hero slots lie inside the wizard's record, so all six are filled before the load; a
        // wizard field read from their bytes would then come out wrong.
        for (std::size_t slot = 0; slot < 6; ++slot) save.hero(wizard, slot, hero_fields(slot));
        const auto tables = load(save);
        EXPECT_EQ(tables->wizards[wizard], expected);
        for (std::size_t slot = 0; slot < 6; ++slot) {
            SCOPED_TRACE("hero slot " + std::to_string(slot));
            // Heroes of all wizards share one table, six to a wizard: wizard 4's slot 5 is entry 4
            // * 6 + 5 = 29, the last one.
            EXPECT_EQ(tables->heroes[wizard * 6 + slot], hero_record(slot));
        }
    }
}

// Only -1 marks an empty slot; any other unit number, even one outside the unit table, is kept.
TEST(LoadHero, OnlyUnitIndexMinusOneIsAnEmptySlot) {
    SaveBuilder save = noisy_game();
    // The name stays in the record, so an empty slot is recognised by its unit number and not by a
    // blank name.
    save.hero(2, 1, {.unit_index = -1, .name = "Gone"});
    save.hero(2, 2, {.unit_index = 0});
    save.hero(2, 3, {.unit_index = -2});
    save.hero(2, 4, {.unit_index = 1000});
    const auto tables = load(save);
    // Slot 1 of wizard 2 is entry 2 * 6 + 1 = 13, and slots 2 to 4 follow it.
    EXPECT_EQ(tables->heroes[13].in_use, 0);
    EXPECT_EQ(tables->heroes[14].in_use, 1);
    EXPECT_EQ(tables->heroes[15].in_use, 1);
    EXPECT_EQ(tables->heroes[16].in_use, 1);
    EXPECT_EQ(tables->heroes[16].unit_index, 1000);
}

// The name takes 26 of its bytes, so zeros separate it from the icon. The two bytes of the cost
// differ, and each of the four power bytes has a bit of its own.
constexpr ItemFields ITEM_FIELDS{.name = "Flaming Sword of the North",
                                 .icon = 77,
                                 .slot_type = 5,
                                 .item_type = 8,
                                 .cost = 0x0A0B,
                                 .bonuses = {1, 2, 3, 4, 5, 6, 7},
                                 .spell = 12,
                                 .charges = 13,
                                 .powers = {0x01, 0x02, 0x40, 0x80}};

TEST(LoadItem, EveryFieldAtTheEndsOfTheTable) {
    ItemRecord expected{.in_use = 1,
                        .name = name_field<31>(ITEM_FIELDS.name),
                        .icon = 77,
                        .slot_type = 5,
                        .item_type = 8,
                        .cost = 0x0A0B,
                        .bonuses = {1, 2, 3, 4, 5, 6, 7},
                        .spell = 12,
                        .charges = 13,
                        .powers = {0x01, 0x02, 0x40, 0x80}};
    expected.name[30] = char(77);  // the name field's last byte is the icon
    // Item 84 is the first above offset 32767.
    for (const std::size_t index : {0u, 83u, 84u, 137u}) {
        SCOPED_TRACE("item " + std::to_string(index));
        SaveBuilder save = noisy_game();
        EXPECT_EQ(load(save.item(index, ITEM_FIELDS))->items[index], expected);
    }
}

TEST(LoadItem, ANameOf30BytesRunsIntoTheIcon) {
    // Thirty characters take up bytes 0 to 29 of the 31-byte name, so byte 30, which is also the
    // icon, decides where the text ends.
    const std::string_view thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    // An icon of 0 doubles as the closing zero, and the name reads as its own 30 characters.
    const auto without_icon = load(SaveBuilder().item(5, {.name = thirty, .icon = 0, .slot_type = 1}));
    EXPECT_EQ(name_text(without_icon->items[5].name), thirty);
    EXPECT_EQ(without_icon->items[5].in_use, 1);

    // With any other icon no zero is left in the field: 'M' becomes a 31st character of the name
    // and is still read as the icon.
    const auto with_icon = load(SaveBuilder().item(5, {.name = thirty, .icon = 'M', .slot_type = 1}));
    EXPECT_EQ(with_icon->items[5].name[30], 'M');
    EXPECT_EQ(name_text(with_icon->items[5].name), std::string(thirty) + "M");
    EXPECT_EQ(with_icon->items[5].icon, 'M');
}

// Only the NightShade byte varies between the callers. The name fills its 14 bytes, and the
// enchantments run from 1 to 25, so a list read one byte off does not match.
constexpr CityFields city_fields(std::uint8_t nightshade) {
    return {.name = "Tarn Hollowmer",
            .race = 8,
            .x = 23,
            .y = 41,
            .plane = 1,
            .owner = 2,
            .size = 3,
            .population = 9,
            .farmers = 4,
            .buildings = {0xFF, 0, 1, 2, 3, 0xFF, 1},
            .enchantments = counting_from<25>(1, 1),
            .nightshade = nightshade};
}

TEST(LoadCity, EveryFieldAtTheEndsOfTheTable) {
    // A NightShade byte is widened: the byte after it never reaches the field.
    struct Case {
        std::size_t index;
        std::uint8_t nightshade;
    };
    // The rest of the file is 0xEE, so reading two bytes for a value of 1 would give 0xEE01. The
    // value 0 shows that nothing leaks in when the byte itself is empty, and 0xFF that it is not
    // taken as a negative number.
    for (const auto& [index, nightshade] : {Case{0, 1}, Case{98, 0}, Case{99, 0xFF}}) {
        SCOPED_TRACE("city " + std::to_string(index));
        const CityFields fields = city_fields(nightshade);
        const CityRecord expected{.in_use = 1,
                                  .name = name_field<14>(fields.name),
                                  .race = 8,
                                  .x = 23,
                                  .y = 41,
                                  .plane = 1,
                                  .owner = 2,
                                  .size = 3,
                                  .population = 9,
                                  .farmers = 4,
                                  .buildings = fields.buildings,
                                  .enchantments = fields.enchantments,
                                  .nightshade = nightshade};
        SaveBuilder save = noisy_game();
        EXPECT_EQ(load(save.city(index, fields))->cities[index], expected);
    }
}

// Bytes 46896 to 46899 end city 99 and begin unit 0; neither record reads them.
TEST(LoadGameTables, TheBytesSharedByTheLastCityAndTheFirstUnitChangeNeither) {
    const CityFields fields = city_fields(1);
    // The same city as above, written out once because the expected record must stay equal for
    // every value of the shared bytes.
    const CityRecord city{.in_use = 1,
                          .name = name_field<14>(fields.name),
                          .race = 8,
                          .x = 23,
                          .y = 41,
                          .plane = 1,
                          .owner = 2,
                          .size = 3,
                          .population = 9,
                          .farmers = 4,
                          .buildings = fields.buildings,
                          .enchantments = fields.enchantments,
                          .nightshade = 1};
    for (const char shared : {'\x00', '\x01', '\xFF'}) {
        // Printed as a number, since two of the three values are not printable characters.
        SCOPED_TRACE(int(shared));
        SaveBuilder save;
        save.city(99, fields);
        put_unit(save, 0);
        // Written after both records, so that the shared value is what the file really holds,
        // whatever the builder put in those four bytes.
        save.bytes_at(SaveBuilder::unit_offset(0), std::string(4, shared));
        const auto tables = load(save);
        EXPECT_EQ(tables->cities[99], city);
        EXPECT_EQ(tables->units[0], UNIT_RECORD);
    }
}

TEST(LoadGameTables, AGameWithNothingInUseLoadsNothing) {
    // The builder's blank game is not a file of zeros. There the first hero slot would name unit
    // 0, and a slot is empty only at -1, so both the slot and the unit would be in use.
    const auto tables = load(SaveBuilder());
    for (const auto& record : tables->wizards) EXPECT_EQ(record.in_use, 0);
    for (const auto& record : tables->heroes) EXPECT_EQ(record.in_use, 0);
    for (const auto& record : tables->items) EXPECT_EQ(record.in_use, 0);
    for (const auto& record : tables->units) EXPECT_EQ(record.in_use, 0);
    // The builder's empty city records hold no buildings at all.
    for (const auto& record : tables->cities) EXPECT_EQ(record.in_use, 0);
}

// A load writes every record, so nothing of what the tables held before survives it.
TEST(LoadGameTables, ALoadReplacesEveryEarlierRecord) {
    // The earlier game puts something into each of the five tables, the heroes through put_unit,
    // and its noise fills the records around them, so anything the second load skips is left
    // visible.
    SaveBuilder earlier = noisy_game();
    earlier.wizard(1, {.name = "Earlier"}).item(3, ITEM_FIELDS).city(4, city_fields(1)).unit(5, {.x = 3});
    put_unit(earlier, 6);
    // In the later game unit 5 is no hero, so only its own rule can take it out of use.
    const SaveBuilder later = SaveBuilder().unit(5, {.plane = 2});
    auto tables = load(earlier);
    // The second load goes into the same tables without clearing them first.
    load_game_tables(later.bytes(), *tables);
    // Compared with a load into fresh tables, record by record and field by field, so leftovers
    // count even in records whose in_use is 0.
    expect_same_tables(*tables, *load(later));
}
}  // namespace
