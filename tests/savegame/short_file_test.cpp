// A file that ends early loads as if it went on with zero bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "loaded_tables.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
// Loads one densely filled save at several lengths and expects the same tables as from that save
// with its tail cleared to zero. busy_game builds the save and CUTS gives the lengths for that
// comparison. Two loads that agree could still both be wrong, so the later tests pin single fields
// on either side of a cut. MARKED_UNIT gives those fields nonzero values, so that a zero after the
// load can only come from the missing bytes.
constexpr UnitFields MARKED_UNIT{.x = 11,
                                 .y = 12,
                                 .plane = 1,
                                 .owner = 3,
                                 .total_moves = 14,
                                 .type = 40,
                                 .moves_left = 16,
                                 .status = 3,
                                 .level = 19,
                                 .experience = 300,
                                 .damage = 21,
                                 .flags = 0xA5};

// Random bytes everywhere, with some valid records on top, so that a cut anywhere cuts something.
SaveBuilder busy_game() {
    // The fixed seed gives the same noise on every run, so a failing cut can be repeated.
    std::mt19937 random(20240611);
    std::string noise(SaveBuilder::file_size, '\0');
    for (char& byte : noise) byte = char(random());
    SaveBuilder save;
    // The noise goes in first: written later, it would overwrite the records set below.
    save.bytes_at(0, noise);
    save.wizard(2, {.name = "Veyra", .spellbooks = {3, 0, 2, 0, 0}});
    save.hero(2, 0, {.unit_index = 500, .name = "Torin"});
    save.item(137, {.name = "Staff", .icon = 9, .slot_type = 3});
    save.city(99, {.name = "Tarn Hollow", .size = 2, .population = 5});
    // Unit 500 is the one that gets cut in two, and unit 999 holds the last byte read.
    save.unit(500, MARKED_UNIT).unit(999, MARKED_UNIT);
    return save;
}

struct Cut {
    const char* where;
    std::size_t length;
};

const Cut CUTS[] = {
    {"an empty file", 0},
    {"in a hero slot of wizard 2", SaveBuilder::hero_offset(2, 0) + 5},
    {"in the item table", SaveBuilder::item_offset(70) + 33},
    {"in unit 500, before its hero slot", SaveBuilder::unit_offset(500) + 10},
    {"before the last byte read", SAVED_GAME_BYTES_READ - 1},
    {"after the last byte read", SAVED_GAME_BYTES_READ},
};

TEST(ShortFile, LoadsAsIfTheMissingBytesWereZero) {
    const SaveBuilder save = busy_game();
    for (const Cut& cut : CUTS) {
        SCOPED_TRACE(cut.where);
        // A vector of exactly the file's length, so that a read past its end is caught.
        const std::vector<std::uint8_t> file(save.bytes().begin(),
                                             save.bytes().begin() + std::ptrdiff_t(cut.length));
        std::vector<std::uint8_t> zero_filled = save.bytes();
        // Only the bytes from the cut on are cleared, so both loads share the same start. At
        // length 0 that clears the whole file.
        std::fill(zero_filled.begin() + std::ptrdiff_t(cut.length), zero_filled.end(), 0);
        expect_same_tables(*load(file), *load(zero_filled));
    }
}

TEST(ShortFile, TheLastByteReadIsTheFlagsOfUnit999) {
    const SaveBuilder save = busy_game();
    const auto bytes = [&](std::size_t length) {
        return std::vector<std::uint8_t>(save.bytes().begin(), save.bytes().begin() + std::ptrdiff_t(length));
    };
    // One byte less costs unit 999 its flags and nothing else: damage keeps its 21, and the unit
    // stays in use.
    const auto cut_before = load(bytes(SAVED_GAME_BYTES_READ - 1));
    EXPECT_EQ(cut_before->units[999].flags, 0);
    EXPECT_EQ(cut_before->units[999].damage, MARKED_UNIT.damage);
    EXPECT_EQ(cut_before->units[999].in_use, 1);
    EXPECT_EQ(load(bytes(SAVED_GAME_BYTES_READ))->units[999].flags, MARKED_UNIT.flags);
}

// Ten bytes of unit 500 remain. Type and owner lie within them, while hero_slot, level and flags
// lie behind. The missing hero_slot reads as 0, which is a real slot, and not as -1 for none.
TEST(ShortFile, ARecordCutInTwoKeepsTheFieldsBeforeTheCut) {
    const SaveBuilder save = busy_game();
    const std::vector<std::uint8_t> file(save.bytes().begin(),
                                         save.bytes().begin() + SaveBuilder::unit_offset(500) + 10);
    const auto tables = load(file);
    const UnitRecord& unit = tables->units[500];
    EXPECT_EQ(unit.type, MARKED_UNIT.type);
    EXPECT_EQ(unit.owner, MARKED_UNIT.owner);
    EXPECT_EQ(unit.hero_slot, 0);
    EXPECT_EQ(unit.level, 0);
    EXPECT_EQ(unit.flags, 0);
}

TEST(ShortFile, AnEmptyFileLoadsAsAllZeroBytes) {
    const auto tables = load(std::span<const std::uint8_t>{});
    // All-zero hero entries name unit 0, whose zero bytes make it a hero of wizard 0, slot 0.
    EXPECT_EQ(tables->units[0].in_use, 1);
    // Unit 1 has the same zero bytes and claims the same slot, but the entry names unit 0.
    EXPECT_EQ(tables->units[1].in_use, 0);
    EXPECT_EQ(tables->heroes[0].in_use, 1);
    // Zero bytes give a wizard no spellbooks, an item nothing that tells it from a blank one, and
    // a city only building bytes of 0. Each of these keeps the record out of use.
    EXPECT_EQ(tables->wizards[0].in_use, 0);
    EXPECT_EQ(tables->items[0].in_use, 0);
    EXPECT_EQ(tables->cities[0].in_use, 0);
}
}  // namespace
