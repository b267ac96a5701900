// What the codes of a field mean, from the vocabulary's lookups.
#include "layout/field_words.hpp"

#include <array>

#include "vocabulary/vocabulary.hpp"

namespace {
// A row joins a field's tag to its facts and to the function that names its codes. code_words
// reads the row only after the tags it answers by itself, and named_codes goes through code_words,
// so a plain 16-bit vocabulary needs a row here and no branch there.
struct WordsRow {
    FieldWords words;
    WordsFacts facts;
    // Null for the tags code_words answers before it reads the table (item_icon, owner) and for
    // those whose bits bit_words names one by one (item_power, unit_flag).
    std::string_view (*lookup)(std::int16_t);
};

// Answers when there are no tables: only code 0 can then be named, as a higher one stands for an
// owner whose name comes from the tables.
std::string_view caster_words(std::int16_t code) { return code == 0 ? "None" : UNKNOWN_CODE_TEXT; }
std::string_view item_spell_words(std::int16_t code) {
    // 0 is taken by "no spell", so spells are stored one above their own codes: a stored 5 is
    // looked up as spell 4.
    if (code == 0) return "None";
    return spell_name(static_cast<std::int16_t>(code - 1));
}
std::string_view unit_level_words(std::int16_t code) { return level_name(code, 0); }
// "Attack:           +" is a label laid out for the report: the bonus is its words before the colon.
std::string_view item_bonus_words(std::int16_t code) {
    const std::string_view label = item_bonus_label(code);
    // Without a colon, find gives npos and substr keeps the whole label. The result is a view of
    // the label's text, not a copy.
    return label.substr(0, label.find(':'));
}

// clang-format off
constexpr std::array<WordsRow, 26> WORDS = {{
    {FieldWords::ability,            {"ability",            "a wizard's ability",                        true},  ability_name},
    {FieldWords::banner_color,       {"banner_color",       "a wizard's banner colour",                  true},  banner_color_name},
    {FieldWords::building,           {"building",           "a city's building",                         true},  building_name},
    {FieldWords::building_state,     {"building_state",     "whether a building stands",                 true},  building_state_name},
    {FieldWords::city_enchantment,   {"city_enchantment",   "an enchantment on a city",                  true},  city_enchantment_name},
    {FieldWords::city_size,          {"city_size",          "a city's size",                             true},  city_size_name},
    {FieldWords::enchantment_caster, {"enchantment_caster", "0: absent, else the caster's owner code + 1", false}, caster_words},
    {FieldWords::item_bonus,         {"item_bonus",         "an item's bonus",                           true},  item_bonus_words},
    {FieldWords::item_icon,          {"item_icon",          "an item's icon",                            true},  nullptr},
    {FieldWords::item_power,         {"item_power",         "an item's powers, a bit each",              true},  nullptr},
    {FieldWords::item_spell,         {"item_spell",         "0: no spell, else the spell's code + 1",    true},  item_spell_words},
    {FieldWords::item_type,          {"item_type",          "an item's type",                            true},  item_type_name},
    {FieldWords::level,              {"level",              "a unit's level; a hero's has titles of its own", false}, unit_level_words},
    {FieldWords::objective,          {"objective",          "a wizard's objective",                      true},  objective_name},
    {FieldWords::owner,              {"owner",              "0-4: a wizard of the game, 5: the rebels",   false}, nullptr},
    {FieldWords::personality,        {"personality",        "a wizard's personality",                    true},  personality_name},
    {FieldWords::plane,              {"plane",              "the plane of a map square",                 true},  plane_name},
    {FieldWords::portrait,           {"portrait",           "a wizard's portrait",                       true},  portrait_name},
    {FieldWords::race,               {"race",               "a city's race",                             true},  race_name},
    {FieldWords::realm,              {"realm",              "a realm of magic",                          true},  realm_name},
    {FieldWords::slot_type,          {"slot_type",          "the kind of an item slot",                  true},  slot_type_name},
    {FieldWords::spell,              {"spell",              "a spell",                                   true},  spell_name},
    {FieldWords::spell_state,        {"spell_state",        "what a wizard can do with a spell",         true},  spell_state_name},
    {FieldWords::unit_flag,          {"unit_flag",          "bits 0-1: the weapon type; bits 2-6: special flags", true}, nullptr},
    {FieldWords::unit_status,        {"unit_status",        "what a unit is doing",                      true},  unit_status_name},
    {FieldWords::unit_type,          {"unit_type",          "a unit's type",                             true},  unit_type_name},
}};
// clang-format on

const WordsRow* row_of(FieldWords words) {
    for (const WordsRow& row : WORDS)
        if (row.words == words) return &row;
    // `none` has no row, so null is an ordinary result that callers must test for.
    return nullptr;
}
}  // namespace

WordsFacts words_facts(FieldWords words) {
    const WordsRow* row = row_of(words);
    // The empty facts have closed false, which makes named_codes return an empty list for a tag
    // without a row.
    return row != nullptr ? row->facts : WordsFacts{"", "", false};
}

std::string code_words(FieldWords words, std::int64_t code, const GameTables* tables) {
    // The lookups take 16 bits. Without this test the cast would wrap, and 65536 would get the
    // words of code 0.
    if (code < INT16_MIN || code > INT16_MAX) return "";
    const auto code16 = static_cast<std::int16_t>(code);
    // Stays as it is for a tag with no row or no lookup, and so becomes "" at the end.
    std::string_view found = UNKNOWN_CODE_TEXT;
    if (words == FieldWords::item_icon) {
        const IconName icon = item_icon_name(code16);
        return icon.view() == UNKNOWN_CODE_TEXT ? std::string() : std::string(icon.view());
    }
    if (words == FieldWords::owner) {
        if (tables != nullptr) found = owner_name(code16, *tables);
        if (tables != nullptr) return found == UNKNOWN_CODE_TEXT ? std::string() : std::string(found);
        // Without tables the stored code itself is the number in the name, so code 0 gives "Wizard
        // 0".
        if (code16 >= 0 && static_cast<std::size_t>(code16) < WIZARD_COUNT)
            return "Wizard " + std::to_string(code);
        return code16 == REBELS_OWNER ? "Rebels" : "";
    }
    // The stored code is the owner's plus 1, so 3 is looked up as owner 2; 0 is caught first, or
    // it would be looked up as owner -1. Without tables the row's caster_words answers instead.
    if (words == FieldWords::enchantment_caster && tables != nullptr) {
        if (code16 == 0) return "None";
        found = owner_name(static_cast<std::int16_t>(code16 - 1), *tables);
        return found == UNKNOWN_CODE_TEXT ? std::string() : std::string(found);
    }
    if (const WordsRow* row = row_of(words); row != nullptr && row->lookup != nullptr)
        found = row->lookup(code16);
    return found == UNKNOWN_CODE_TEXT ? std::string() : std::string(found);
}

std::vector<NamedCode> named_codes(FieldWords words, FieldType type) {
    std::vector<NamedCode> codes;
    // item_power and unit_flag are closed, but their names belong to single bits and their rows
    // have no lookup, so a scan of whole codes would find nothing.
    if (!words_facts(words).closed || words == FieldWords::item_power || words == FieldWords::unit_flag)
        return codes;
    // s8 is scanned from -128 to 127, u8 and bits from 0 to 255, s16 over its full range, and
    // every other type from 0 to 32767, as code_words names nothing above INT16_MAX.
    const std::int64_t first = type == FieldType::s8 ? -128 : type == FieldType::s16 ? INT16_MIN : 0;
    const std::int64_t last = type == FieldType::s8                              ? 127
                              : type == FieldType::u8 || type == FieldType::bits ? 255
                                                                                 : INT16_MAX;
    // The counter is wider than the codes so that it can pass INT16_MAX and end the loop. No
    // tables are needed, since the owners and casters, which use them, are not closed.
    for (std::int64_t code = first; code <= last; ++code)
        if (std::string text = code_words(words, code, nullptr); !text.empty())
            codes.push_back({code, std::move(text)});
    return codes;
}

std::string bit_words(FieldWords words, std::uint32_t entry, std::uint32_t bit) {
    // Entries and bits count from 0 here but from 1 in item_power_name: entry 0, bit 0 is asked
    // for as 1, 1.
    if (words == FieldWords::item_power)
        return std::string(
            item_power_name(static_cast<std::int16_t>(entry + 1), static_cast<std::int16_t>(bit + 1)));
    if (words == FieldWords::unit_flag) {
        // Bits 0 and 1 hold one number between them, so both get the same words; `entry` plays no
        // part for the flags.
        if (bit < 2) return "weapon type";
        // unit_flag_name counts bits from 1, so bit 2 is asked for as 3. A number outside the flag
        // range falls through to "".
        const auto number = static_cast<std::int16_t>(bit + 1);
        if (number >= UnitRecord::FIRST_FLAG_BIT && number <= UnitRecord::LAST_FLAG_BIT)
            return std::string(unit_flag_name(number));
    }
    return "";
}
