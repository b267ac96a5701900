// Owner names: a wizard's name from the loaded tables when that wizard is in use, or the rebels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "savegame/game_tables.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {

// An all-zero set of tables, as before loading: no wizard is in use.
std::unique_ptr<GameTables> empty_tables() { return std::make_unique<GameTables>(); }

void put_wizard(GameTables& tables, std::size_t index, std::string_view name) {
    WizardRecord& wizard = tables.wizards[index];
    wizard.in_use = 1;
    wizard.name.fill('\0');
    std::copy(name.begin(), name.end(), wizard.name.begin());
}

TEST(OwnerName, RebelsAndCodesOutsideTheOwnersNeedNoWizard) {
    const auto tables = empty_tables();
    EXPECT_EQ(owner_name(5, *tables), "Rebels");
    EXPECT_EQ(owner_name(6, *tables), "Error");
    EXPECT_EQ(owner_name(-1, *tables), "Error");
    for (std::int16_t code = 0; code < 5; ++code) {
        EXPECT_EQ(owner_name(code, *tables), "Error") << code;
    }
}

TEST(OwnerName, EachCodeReadsItsOwnWizard) {
    const auto tables = empty_tables();
    put_wizard(*tables, 0, "Merlin");
    put_wizard(*tables, 1, "Raven");
    put_wizard(*tables, 3, "Lo Pan");
    put_wizard(*tables, 4, "Kali");
    EXPECT_EQ(owner_name(0, *tables), "Merlin");
    EXPECT_EQ(owner_name(1, *tables), "Raven");
    EXPECT_EQ(owner_name(2, *tables), "Error");  // not in use
    EXPECT_EQ(owner_name(3, *tables), "Lo Pan");
    EXPECT_EQ(owner_name(4, *tables), "Kali");
    EXPECT_EQ(owner_name(5, *tables), "Rebels");
    EXPECT_EQ(owner_name(6, *tables), "Error");
}

TEST(OwnerName, UnusedWizardGivesErrorEvenWithANameStored) {
    const auto tables = empty_tables();
    put_wizard(*tables, 2, "Sharee");
    tables->wizards[2].in_use = 0;
    EXPECT_EQ(owner_name(2, *tables), "Error");
}

TEST(OwnerName, NameFillingTheWholeFieldIsReadToItsLastByte) {
    const auto tables = empty_tables();
    constexpr std::string_view full_name = "Abcdefghijklmnopqrst";
    static_assert(full_name.size() == WIZARD_NAME_LENGTH);
    put_wizard(*tables, 4, full_name);
    tables->wizards[4].in_use = 0x8000;  // any non-zero flag means in use
    EXPECT_EQ(owner_name(4, *tables), full_name);
}

}  // namespace
