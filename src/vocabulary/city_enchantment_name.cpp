// City enchantment names: most are the name of the spell that casts them, the wards their own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "savegame/game_tables.hpp"
#include "vocabulary/code_table.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {

// An enchantment is named by its spell, or by a text of its own when no spell casts it.
struct CityEnchantment {
    std::int16_t spell;
    std::string_view own_text;
};

constexpr CityEnchantment by_spell(std::int16_t spell) { return {spell, {}}; }
constexpr CityEnchantment by_text(std::string_view text) { return {0, text}; }

// One entry per byte of CityRecord::enchantments.
// A table laid out by hand: the formatter leaves it as it is.
// clang-format off
constexpr auto CITY_ENCHANTMENTS = std::to_array<CityEnchantment>({
    by_spell(86), by_spell(109), by_spell(162), by_spell(182), by_spell(189),
    by_spell(195), by_spell(184), by_spell(188), by_spell(76),
    by_text("Nature Ward"), by_text("Sorcery Ward"), by_text("Chaos Ward"),
    by_text("Death Ward"), by_text("Life Ward"),
    by_spell(11), by_spell(36), by_spell(147), by_spell(28), by_spell(151),
    by_spell(144), by_spell(152), by_spell(138), by_spell(154), by_spell(177),
    by_spell(145),
});
// clang-format on
static_assert(CITY_ENCHANTMENTS.size() == CITY_ENCHANTMENT_COUNT);

}  // namespace

std::string_view city_enchantment_name(std::int16_t index) {
    const std::optional<std::size_t> entry = table_index<CITY_ENCHANTMENT_COUNT>(index);
    if (!entry) {
        return UNKNOWN_CODE_TEXT;
    }
    const CityEnchantment& enchantment = CITY_ENCHANTMENTS[*entry];
    return enchantment.own_text.empty() ? spell_name(enchantment.spell) : enchantment.own_text;
}
