// Each section's fields with the codes behind them, in the order of the section's complete block.
//
// A list line is found again from its place in the list: a list of every entry (spells,
// buildings) has a line per entry; a list of what a record has (abilities, enchantments) skips
// the entries the report skips, by the same tests.
#include "page/field_codes.hpp"

#include <charconv>
#include <cstdint>
#include <optional>

#include "report/report_writer.hpp"

namespace {
constexpr std::int16_t BITS_PER_BYTE = 8;

// The place of the line-th entry of values for which has(value) holds.
template <typename Values, typename Test>
std::optional<std::size_t> nth_entry(const Values& values, std::size_t line, Test has) {
    for (std::size_t entry = 0; entry < values.size(); ++entry) {
        if (!has(values[entry])) continue;
        if (line == 0) return entry;
        --line;
    }
    return std::nullopt;
}

long stored(std::uint8_t value) { return value; }
long stored(std::int16_t value) { return value; }

// Wizards.
const WizardRecord& wizard_at(const GameTables& tables, std::size_t index) { return tables.wizards[index]; }

constexpr std::array<FieldCodes, 16> WIZARD_CODES = {{
    {},  // Name
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        c.add("portrait", stored(wizard_at(t, i).portrait));
    }},
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        c.add("banner_color", stored(wizard_at(t, i).banner_color));
    }},
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        c.add("personality", stored(wizard_at(t, i).personality));
    }},
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        c.add("objective", stored(wizard_at(t, i).objective));
    }},
    {},  // Fame
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        const WizardRecord& wizard = wizard_at(t, i);
        c.add("circle_x", stored(wizard.circle_x));
        c.add("circle_y", stored(wizard.circle_y));
        c.add("circle_plane", stored(wizard.circle_plane));
    }},
    {nullptr,
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         if (line < SPELLBOOK_COUNT) c.add("spellbooks", line, stored(wizard_at(t, i).spellbooks[line]));
     }},
    {nullptr,
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         const auto& abilities = wizard_at(t, i).abilities;
         if (const auto a = nth_entry(abilities, line, [](std::uint8_t held) { return held != 0; }))
             c.add("abilities", *a, stored(abilities[*a]));
     }},
    {nullptr,
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         const auto heroes = wizard_heroes(t, i);
         const auto slot = nth_entry(heroes, line, [](const HeroRecord& hero) { return hero.in_use != 0; });
         if (!slot) return;
         const HeroRecord& hero = heroes[*slot];
         c.add("heroes", i * HERO_SLOTS_PER_WIZARD + *slot, stored(hero.unit_index));
         if (hero.unit_index >= 0 && static_cast<std::size_t>(hero.unit_index) < UNIT_COUNT)
             c.add("type", stored(t.units[static_cast<std::size_t>(hero.unit_index)].type));
     }},
    {nullptr,
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         const auto& items = wizard_at(t, i).items_owned;
         if (const auto p = nth_entry(items, line, [](std::int16_t item) { return item >= 0; }))
             c.add("items_owned", *p, stored(items[*p]));
     }},
    {},  // Mana Crystals
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        c.add("skill_points", wizard_at(t, i).skill_points);
    }},
    {},  // Gold Coins
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        c.add("researching", stored(wizard_at(t, i).researching));
    }},
    {nullptr,
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         if (line < SPELL_COUNT) c.add("spell_states", line, stored(wizard_at(t, i).spell_states[line]));
     }},
}};

// Items.
const ItemRecord& item_at(const GameTables& tables, std::size_t index) { return tables.items[index]; }

constexpr std::array<FieldCodes, 9> ITEM_CODES = {{
    {},  // Name
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("icon", stored(item_at(t, i).icon)); }},
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        c.add("slot_type", stored(item_at(t, i).slot_type));
    }},
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        c.add("item_type", stored(item_at(t, i).item_type));
    }},
    {},  // Value/Cost
    {},  // Bonuses: numbers
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("spell", stored(item_at(t, i).spell)); }},
    {},  // Number of Charges
    {nullptr,
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         // The powers' bits byte by byte, from the bit of value 0x01 up, as the report lists them.
         const auto& powers = item_at(t, i).powers;
         for (std::size_t byte = 0; byte < ITEM_POWER_BYTES; ++byte) {
             for (std::int16_t bit = 0; bit < BITS_PER_BYTE; ++bit) {
                 if (!bit_is_set(static_cast<std::int16_t>(bit + 1), powers[byte])) continue;
                 if (line-- != 0) continue;
                 c.add("powers", byte, stored(powers[byte]));
                 c.add("bit", bit);
                 return;
             }
         }
     }},
}};

// Cities.
const CityRecord& city_at(const GameTables& tables, std::size_t index) { return tables.cities[index]; }

constexpr std::array<FieldCodes, 8> CITY_CODES = {{
    {},  // Name
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("race", stored(city_at(t, i).race)); }},
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("owner", stored(city_at(t, i).owner)); }},
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("size", stored(city_at(t, i).size)); }},
    {},  // Population
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        const CityRecord& city = city_at(t, i);
        c.add("x", stored(city.x));
        c.add("y", stored(city.y));
        c.add("plane", stored(city.plane));
    }},
    {nullptr,
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         // NightShade's line comes first, when it is there.
         const CityRecord& city = city_at(t, i);
         if (city.nightshade != 0) {
             if (line == 0) return c.add("nightshade", city.nightshade);
             --line;
         }
         const auto enchantment =
             nth_entry(city.enchantments, line, [](std::uint8_t caster) { return caster != 0; });
         if (enchantment) c.add("enchantments", *enchantment, stored(city.enchantments[*enchantment]));
     }},
    {nullptr,
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         if (line < BUILDING_COUNT) c.add("buildings", line, stored(city_at(t, i).buildings[line]));
     }},
}};

// Units.
const UnitRecord& unit_at(const GameTables& tables, std::size_t index) { return tables.units[index]; }

constexpr std::array<FieldCodes, 10> UNIT_CODES = {{
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("owner", stored(unit_at(t, i).owner)); }},
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        const UnitRecord& unit = unit_at(t, i);
        c.add("type", stored(unit.type));
        c.add("hero_slot", unit.hero_slot);
    }},
    {nullptr,
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         const auto entry = hero_entry_index(unit_at(t, i));
         if (!entry || line >= HERO_ITEM_SLOTS) return;
         const HeroRecord& hero = t.heroes[*entry];
         c.add("slot_type", line, stored(hero.slot_type[line]));
         c.add("item_index", line, stored(hero.item_index[line]));
     }},
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("level", stored(unit_at(t, i).level)); }},
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        const UnitRecord& unit = unit_at(t, i);
        c.add("x", stored(unit.x));
        c.add("y", stored(unit.y));
        c.add("plane", stored(unit.plane));
    }},
    {[](CodeText& c, const GameTables& t, std::size_t i) {
        const UnitRecord& unit = unit_at(t, i);
        c.add("status", stored(unit.status));
        c.add("dest_x", stored(unit.dest_x));
        c.add("dest_y", stored(unit.dest_y));
    }},
    {},  // Moves Left
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("damage", stored(unit_at(t, i).damage)); }},
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("flags", stored(unit_at(t, i).flags)); }},
    {[](CodeText& c, const GameTables& t, std::size_t i) { c.add("flags", stored(unit_at(t, i).flags)); },
     [](CodeText& c, const GameTables& t, std::size_t i, std::size_t line) {
         const std::uint8_t flags = unit_at(t, i).flags;
         for (std::int16_t bit_number = UnitRecord::FIRST_FLAG_BIT; bit_number <= UnitRecord::LAST_FLAG_BIT;
              ++bit_number) {
             if (!bit_is_set(bit_number, flags) || line-- != 0) continue;
             c.add("flags", stored(flags));
             c.add("bit", bit_number - 1);
             return;
         }
     }},
}};
}  // namespace

void CodeText::add(std::string_view field, long value) {
    if (used_ != 0) put(", ");
    put(field);
    put(" ");
    put_number(value);
}

void CodeText::add(std::string_view field, std::size_t element, long value) {
    if (used_ != 0) put(", ");
    put(field);
    put("[");
    put_number(static_cast<long>(element));
    put("] ");
    put_number(value);
}

void CodeText::put(std::string_view text) {
    const std::size_t room = std::min(text.size(), buffer_.size() - used_);
    text.copy(buffer_.data() + used_, room);
    used_ += room;
}

void CodeText::put_number(long value) {
    const auto result = std::to_chars(buffer_.data() + used_, buffer_.data() + buffer_.size(), value);
    if (result.ec == std::errc()) used_ = static_cast<std::size_t>(result.ptr - buffer_.data());
}

std::span<const FieldCodes> section_field_codes(ReportSection section) {
    switch (section) {
        case ReportSection::wizards:
            return WIZARD_CODES;
        case ReportSection::items:
            return ITEM_CODES;
        case ReportSection::cities:
            return CITY_CODES;
        case ReportSection::units:
            return UNIT_CODES;
    }
    return {};
}
