// The fully populated saved game one turn on: every record in use changed, for timing a diff
// that has something to say about each of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sample_saves.hpp"
#include "savegame/game_tables.hpp"
#include "savegame/saved_game_layout.hpp"

// Each wizard gained gold and learned a spell of every realm, each item gained a charge, each city
// gained a farmer and built its first building, each unit took a point of damage. Each value
// stays one the loader keeps, so no record drops out.
inline SaveBuilder next_turn(SaveBuilder save) {
    const auto bump = [&save](std::uint32_t offset) {
        save.byte_at(offset, static_cast<std::uint8_t>(save.bytes()[offset] + 1));
    };
    constexpr std::size_t SPELLS_LEARNED = 5;
    constexpr std::uint8_t CAN_BE_CAST = 2;
    constexpr std::uint8_t BUILT = 1;
    for (std::size_t wizard = 0; wizard < WIZARD_COUNT; ++wizard) {
        const std::uint32_t record =
            WIZARD_TABLE_OFFSET + WIZARD_RECORD_SIZE * static_cast<std::uint32_t>(wizard);
        bump(record + field_offset<WIZARD_LAYOUT>("gold"));
        for (std::uint32_t spell = 0; spell < SPELLS_LEARNED; ++spell)
            save.byte_at(record + field_offset<WIZARD_LAYOUT>("spells") + spell * 40 + 7, CAN_BE_CAST);
    }
    for (std::size_t item = 0; item < ITEM_COUNT; ++item)
        bump(ITEM_TABLE_OFFSET + ITEM_RECORD_SIZE * static_cast<std::uint32_t>(item) +
             field_offset<ITEM_LAYOUT>("charges"));
    for (std::size_t city = 0; city < CITY_COUNT; ++city) {
        const std::uint32_t record = CITY_TABLE_OFFSET + CITY_RECORD_SIZE * static_cast<std::uint32_t>(city);
        bump(record + field_offset<CITY_LAYOUT>("farmers"));
        save.byte_at(record + field_offset<CITY_LAYOUT>("buildings"), BUILT);
    }
    for (std::size_t unit = 0; unit < UNIT_COUNT; ++unit) {
        const std::uint32_t record = UNIT_TABLE_OFFSET + UNIT_RECORD_SIZE * static_cast<std::uint32_t>(unit);
        save.byte_at(
            record + field_offset<UNIT_LAYOUT>("damage"),
            static_cast<std::uint8_t>(save.bytes()[record + field_offset<UNIT_LAYOUT>("damage")] % 200 + 1));
    }
    return save;
}
