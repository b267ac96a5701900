// Hero units stay in use only when their hero slot names them back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "loaded_tables.hpp"

namespace {
// A valid hero unit of wizard `owner`, in hero slot `slot`.
UnitFields hero_unit(std::uint8_t owner, std::int8_t slot) {
    return {.owner = owner, .type = 3, .hero_slot = slot};
}

TEST(OrphanHeroUnits, AUnitNamedByItsSlotStays) {
    // Unit 0 matters: its number is also what an all-zero hero entry holds.
    for (const std::int16_t unit : std::to_array<std::int16_t>({0, 1, 999})) {
        SCOPED_TRACE(unit);
        SaveBuilder save;
        save.unit(std::size_t(unit), hero_unit(4, 5)).hero(4, 5, {.unit_index = unit});
        EXPECT_EQ(load(save)->units[std::size_t(unit)].in_use, 1);
    }
}

TEST(OrphanHeroUnits, AUnitWhoseSlotNamesAnotherUnitIsDroppedAndTheSlotStays) {
    struct Case {
        std::size_t unit;
        std::int16_t named;
    };
    for (const auto& [unit, named] : {Case{10, 11}, Case{0, 1}, Case{999, 0}}) {
        SCOPED_TRACE(unit);
        SaveBuilder save;
        save.unit(unit, hero_unit(1, 2)).hero(1, 2, {.unit_index = named});
        const auto tables = load(save);
        EXPECT_EQ(tables->units[unit].in_use, 0);
        EXPECT_EQ(tables->heroes[1 * 6 + 2].in_use, 1);
        EXPECT_EQ(tables->heroes[1 * 6 + 2].unit_index, named);
    }
}

TEST(OrphanHeroUnits, OfTwoUnitsClaimingOneSlotOnlyTheNamedOneStays) {
    for (const std::int16_t named : std::to_array<std::int16_t>({20, 21})) {
        SCOPED_TRACE(named);
        SaveBuilder save;
        save.unit(20, hero_unit(0, 0)).unit(21, hero_unit(0, 0)).hero(0, 0, {.unit_index = named});
        const auto tables = load(save);
        EXPECT_EQ(tables->units[20].in_use, named == 20);
        EXPECT_EQ(tables->units[21].in_use, named == 21);
    }
}

TEST(OrphanHeroUnits, AUnitOfAnEmptySlotIsDropped) {
    SaveBuilder save;
    save.unit(30, hero_unit(2, 3)).hero(2, 3, {.unit_index = -1});
    EXPECT_EQ(load(save)->units[30].in_use, 0);
}

// The hero table holds wizards' slots only: a rebel hero would be entry 30 to 35, which is not there.
TEST(OrphanHeroUnits, ARebelHeroUnitIsDroppedAndARebelUnitStays) {
    SaveBuilder save;
    save.unit(40, hero_unit(5, 0)).unit(41, hero_unit(5, 5)).unit(42, {.owner = 5});
    const auto tables = load(save);
    EXPECT_EQ(tables->units[40].in_use, 0);
    EXPECT_EQ(tables->units[41].in_use, 0);
    EXPECT_EQ(tables->units[42].in_use, 1);
}

TEST(OrphanHeroUnits, AUnitThatIsNoHeroIgnoresTheHeroTable) {
    SaveBuilder save;
    save.unit(50, {.owner = 1}).hero(1, 0, {.unit_index = 51});
    EXPECT_EQ(load(save)->units[50].in_use, 1);
}

// Whatever the tables hold, the check looks only inside the hero table.
TEST(OrphanHeroUnits, AUnitNamingNoHeroEntryIsDropped) {
    auto tables = std::make_unique<GameTables>();
    for (auto& hero : tables->heroes) hero.unit_index = 0;
    tables->units[0] = unit_in_use(255, 0, 5);
    tables->units[1] = unit_in_use(4, 0, 127);
    tables->units[2] = unit_in_use(0, 0, -1);
    drop_orphan_hero_units(*tables);
    EXPECT_EQ(tables->units[0].in_use, 0);
    EXPECT_EQ(tables->units[1].in_use, 0);
    EXPECT_EQ(tables->units[2].in_use, 1);
}
}  // namespace
