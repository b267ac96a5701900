// Item icon names: the first and last picture of every kind, and the numbers outside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "vocabulary/vocabulary.hpp"

namespace {

TEST(ItemIconName, NamesTheFirstAndLastPictureOfEveryKind) {
    struct IconCase {
        std::int16_t icon;
        std::string_view expected;
    };
    // The tables of cases are laid out by hand: the formatter leaves them.
    // clang-format off
    const std::vector<IconCase> cases = {
        {0, "Sword Nr.1"},        {8, "Sword Nr.9"},
        {9, "Mace Nr.1"},         {19, "Mace Nr.11"},
        {20, "Axe Nr.1"},         {28, "Axe Nr.9"},
        {29, "Bow Nr.1"},         {37, "Bow Nr.9"},
        {38, "Staff Nr.1"},       {46, "Staff Nr.9"},
        {47, "Chain Mail Nr.1"},  {54, "Chain Mail Nr.8"},
        {55, "Plate Mail Nr.1"},  {61, "Plate Mail Nr.7"},
        {62, "Shield Nr.1"},      {71, "Shield Nr.10"},
        {72, "Amulet Nr.1"},      {73, "Amulet Nr.2"},
        {74, "Brooch Nr.1"},      {77, "Brooch Nr.4"},
        {78, "Ring Nr.1"},        {83, "Ring Nr.6"},
        {84, "Cloak Nr.1"},       {89, "Cloak Nr.6"},
        {90, "Gauntlet Nr.1"},    {93, "Gauntlet Nr.4"},
        {94, "Helmet Nr.1"},      {100, "Helmet Nr.7"},
        {101, "Orb Nr.1"},        {106, "Orb Nr.6"},
        {107, "Wand Nr.1"},       {115, "Wand Nr.9"},
        {116, "Error"},           {-1, "Error"},
        {255, "Error"},           {INT16_MIN, "Error"},
    };
    // clang-format on
    for (const IconCase& c : cases) {
        EXPECT_EQ(item_icon_name(c.icon).view(), c.expected) << c.icon;
    }
}

}  // namespace
