// Each section's fields with the codes behind them, in the order of the section's complete block.
//
// A list line is found again from the entry of the record's array it is made from: a list of
// every entry (spells, buildings) has a line per entry; a list of what a record has (abilities,
// enchantments) skips the entries the report skips, by the same tests.
#include "page/field_codes.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace {
constexpr std::size_t BITS_PER_BYTE = 8;

// The first entry from `entry` on for which has(value) holds; `entry` then follows it.
template <typename Values, typename Test>
std::optional<std::size_t> next_entry(const Values& values, std::size_t& entry, Test has) {
    for (; entry < values.size(); ++entry)
        if (has(values[entry])) return entry++;
    return std::nullopt;
}

// Entry by entry, for a list with a line for every entry.
std::optional<std::size_t> every_entry(std::size_t count, std::size_t& entry) {
    if (entry >= count) return std::nullopt;
    return entry++;
}

// Wizards.
const WizardRecord& wizard_at(const GameTables& tables, std::size_t index) { return tables.wizards[index]; }

constexpr std::array<FieldCodes, 16> WIZARD_CODES = {{
    {},  // Name
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("portrait", wizard_at(t, i).portrait); }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) {
        c.add("banner_color", wizard_at(t, i).banner_color);
    }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) {
        c.add("personality", wizard_at(t, i).personality);
    }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("objective", wizard_at(t, i).objective); }},
    {},  // Fame
    {[](CodeTitle& c, const GameTables& t, std::size_t i) {
        const WizardRecord& wizard = wizard_at(t, i);
        c.add("circle_x", wizard.circle_x);
        c.add("circle_y", wizard.circle_y);
        c.add("circle_plane", wizard.circle_plane);
    }},
    {nullptr,
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         if (const auto realm = every_entry(SPELLBOOK_COUNT, entry))
             c.add("spellbooks", *realm, wizard_at(t, i).spellbooks[*realm]);
     }},
    {nullptr,
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         const auto& abilities = wizard_at(t, i).abilities;
         if (const auto a = next_entry(abilities, entry, [](std::uint8_t held) { return held != 0; }))
             c.add("abilities", *a, abilities[*a]);
     }},
    {nullptr,
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         const auto heroes = wizard_heroes(t, i);
         const auto slot = next_entry(heroes, entry, [](const HeroRecord& hero) { return hero.in_use != 0; });
         if (!slot) return;
         const HeroRecord& hero = heroes[*slot];
         c.add("heroes", i * HERO_SLOTS_PER_WIZARD + *slot, hero.unit_index);
         if (hero.unit_index >= 0 && static_cast<std::size_t>(hero.unit_index) < UNIT_COUNT)
             c.add("type", t.units[static_cast<std::size_t>(hero.unit_index)].type);
     }},
    {nullptr,
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         const auto& items = wizard_at(t, i).items_owned;
         if (const auto p = next_entry(items, entry, [](std::int16_t item) { return item >= 0; }))
             c.add("items_owned", *p, items[*p]);
     }},
    {},  // Mana Crystals
    {[](CodeTitle& c, const GameTables& t, std::size_t i) {
        c.add("skill_points", wizard_at(t, i).skill_points);
    }},
    {},  // Gold Coins
    {[](CodeTitle& c, const GameTables& t, std::size_t i) {
        c.add("researching", wizard_at(t, i).researching);
    }},
    {nullptr,
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         if (const auto spell = every_entry(SPELL_COUNT, entry))
             c.add("spell_states", *spell, wizard_at(t, i).spell_states[*spell]);
     }},
}};

// Items.
const ItemRecord& item_at(const GameTables& tables, std::size_t index) { return tables.items[index]; }

constexpr std::array<FieldCodes, 9> ITEM_CODES = {{
    {},  // Name
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("icon", item_at(t, i).icon); }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("slot_type", item_at(t, i).slot_type); }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("item_type", item_at(t, i).item_type); }},
    {},  // Value/Cost
    {},  // Bonuses: numbers
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("spell", item_at(t, i).spell); }},
    {},  // Number of Charges
    {nullptr,
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         // The powers' bits byte by byte, from the bit of value 0x01 up, as the report lists
         // them: entry is byte x 8 + bit.
         const auto& powers = item_at(t, i).powers;
         for (; entry < ITEM_POWER_BYTES * BITS_PER_BYTE; ++entry) {
             const std::size_t byte = entry / BITS_PER_BYTE, bit = entry % BITS_PER_BYTE;
             if ((powers[byte] >> bit & 1) == 0) continue;
             c.add("powers", byte, powers[byte]);
             c.add("bit", static_cast<std::int32_t>(bit));
             ++entry;
             return;
         }
     }},
}};

// Cities.
const CityRecord& city_at(const GameTables& tables, std::size_t index) { return tables.cities[index]; }

constexpr std::array<FieldCodes, 8> CITY_CODES = {{
    {},  // Name
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("race", city_at(t, i).race); }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("owner", city_at(t, i).owner); }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("size", city_at(t, i).size); }},
    {},  // Population
    {[](CodeTitle& c, const GameTables& t, std::size_t i) {
        const CityRecord& city = city_at(t, i);
        c.add("x", city.x);
        c.add("y", city.y);
        c.add("plane", city.plane);
    }},
    {nullptr,
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         // NightShade's line comes first, when it is there: entry 0 is NightShade, entry 1 + l
         // the enchantment l.
         const CityRecord& city = city_at(t, i);
         if (entry == 0) {
             ++entry;
             if (city.nightshade != 0) return c.add("nightshade", city.nightshade);
         }
         std::size_t enchantment = entry - 1;
         const auto found =
             next_entry(city.enchantments, enchantment, [](std::uint8_t caster) { return caster != 0; });
         if (found) c.add("enchantments", *found, city.enchantments[*found]);
         entry = enchantment + 1;
     }},
    {nullptr,
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         if (const auto building = every_entry(BUILDING_COUNT, entry))
             c.add("buildings", *building, city_at(t, i).buildings[*building]);
     }},
}};

// Units.
const UnitRecord& unit_at(const GameTables& tables, std::size_t index) { return tables.units[index]; }

constexpr std::array<FieldCodes, 10> UNIT_CODES = {{
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("owner", unit_at(t, i).owner); }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) {
        const UnitRecord& unit = unit_at(t, i);
        c.add("type", unit.type);
        c.add("hero_slot", unit.hero_slot);
    }},
    {nullptr,
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         const auto hero = hero_entry_index(unit_at(t, i));
         const auto slot = every_entry(HERO_ITEM_SLOTS, entry);
         if (!hero || !slot) return;
         c.add("slot_type", *slot, t.heroes[*hero].slot_type[*slot]);
         c.add("item_index", *slot, t.heroes[*hero].item_index[*slot]);
     }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("level", unit_at(t, i).level); }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) {
        const UnitRecord& unit = unit_at(t, i);
        c.add("x", unit.x);
        c.add("y", unit.y);
        c.add("plane", unit.plane);
    }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) {
        const UnitRecord& unit = unit_at(t, i);
        c.add("status", unit.status);
        c.add("dest_x", unit.dest_x);
        c.add("dest_y", unit.dest_y);
    }},
    {},  // Moves Left
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("damage", unit_at(t, i).damage); }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("flags", unit_at(t, i).flags); }},
    {[](CodeTitle& c, const GameTables& t, std::size_t i) { c.add("flags", unit_at(t, i).flags); },
     [](CodeTitle& c, const GameTables& t, std::size_t i, std::size_t& entry) {
         // The special flags' bits, 2 to 6; entry counts from the first of them.
         const std::uint8_t flags = unit_at(t, i).flags;
         const auto first_bit = static_cast<std::size_t>(UnitRecord::FIRST_FLAG_BIT - 1);
         const auto bits =
             static_cast<std::size_t>(UnitRecord::LAST_FLAG_BIT - UnitRecord::FIRST_FLAG_BIT + 1);
         for (; entry < bits; ++entry) {
             if ((flags >> (first_bit + entry) & 1) == 0) continue;
             c.add("bit", static_cast<std::int32_t>(first_bit + entry));
             ++entry;
             return;
         }
     }},
}};
}  // namespace

void CodeTitle::add(std::string_view field, std::int32_t value) {
    next_code();
    out_.text(field);
    out_.text(" ");
    number(value);
}

void CodeTitle::add(std::string_view field, std::size_t element, std::int32_t value) {
    next_code();
    out_.text(field);
    out_.text("[");
    number(static_cast<std::int32_t>(element));
    out_.text("] ");
    number(value);
}

void CodeTitle::close() {
    if (open_) out_.text("\"");
    open_ = false;
}

void CodeTitle::next_code() {
    out_.text(open_ ? ", " : " title=\"");
    open_ = true;
}

void CodeTitle::number(std::int32_t value) {
    if (value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max()) {
        out_.number(static_cast<std::int16_t>(value));
        return;
    }
    std::array<char, 12> digits;  // skill points reach beyond 16 bits
    const auto end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    out_.text({digits.data(), static_cast<std::size_t>(end - digits.data())});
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
