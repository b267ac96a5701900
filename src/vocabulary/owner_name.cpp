// Who owns a city or unit: a wizard's own name from the loaded tables, or the rebels.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "savegame/game_tables.hpp"
#include "vocabulary/code_table.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {

constexpr std::string_view REBELS_TEXT = "Rebels";

}  // namespace

std::string_view owner_name(std::int16_t code, const GameTables& tables) {
    if (code == REBELS_OWNER) {
        return REBELS_TEXT;
    }
    const std::optional<std::size_t> wizard = table_index<WIZARD_COUNT>(code);
    if (!wizard || tables.wizards[*wizard].in_use == 0) {
        return UNKNOWN_CODE_TEXT;
    }
    return name_text(tables.wizards[*wizard].name);
}
