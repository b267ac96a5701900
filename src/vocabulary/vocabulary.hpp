// The game's own words for every code a saved game stores.
//
// Every lookup takes a signed 16-bit code and answers read-only text that lives for the whole
// run; a code its table does not list gives "Error".
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "savegame/game_tables.hpp"

inline constexpr std::string_view UNKNOWN_CODE_TEXT = "Error";

std::string_view ability_name(std::int16_t code);
std::string_view banner_color_name(std::int16_t code);
std::string_view building_name(std::int16_t code);
std::string_view building_state_name(std::int16_t code);
std::string_view city_size_name(std::int16_t code);
std::string_view item_bonus_label(std::int16_t code);  // 19 characters, ending in its sign
std::string_view item_type_name(std::int16_t code);
std::string_view objective_name(std::int16_t code);
std::string_view personality_name(std::int16_t code);
std::string_view plane_name(std::int16_t code);
std::string_view portrait_name(std::int16_t code);
std::string_view race_name(std::int16_t code);
std::string_view realm_name(std::int16_t code);
std::string_view slot_type_name(std::int16_t code);
std::string_view spell_state_name(std::int16_t code);
std::string_view unit_flag_name(std::int16_t bit_number);  // bit numbers 3..7
std::string_view unit_status_name(std::int16_t code);
std::string_view weapon_type_name(std::int16_t code);

// Any non-zero hero flag selects the hero titles.
std::string_view level_name(std::int16_t level, std::int16_t hero_flag);
// byte_number 1..4 of ItemRecord::powers, bit_number 1..8 (1 for the bit of value 0x01).
std::string_view item_power_name(std::int16_t byte_number, std::int16_t bit_number);
// 0..4: the name of that wizard when it is in use; 5: "Rebels".
std::string_view owner_name(std::int16_t code, const GameTables& tables);

// -1 is "None"; 0..213 are the spells.
std::string_view spell_name(std::int16_t code);
std::string_view unit_type_name(std::int16_t code);
std::string_view city_enchantment_name(std::int16_t index);

// An icon's name is formatted from its number ("Sword Nr.4"), so it is returned by value.
struct IconName {
    std::array<char, 16> characters;
    std::size_t length;
    // Bounded by the array, which also tells an optimizer how long the name can be.
    std::string_view view() const { return {characters.data(), std::min(length, characters.size())}; }
};
IconName item_icon_name(std::int16_t icon);

// The character a byte of a name stands for in code page 437, the game's character set, as UTF-8
// (one to three bytes). Bytes 0x01 to 0x1F and 0x7F are the code page's pictures, not control
// codes; 0 is NUL, which no name text holds.
std::string_view code_page_437_character(std::uint8_t byte);
// Writes the saved text's bytes, each a character of code page 437, as UTF-8 from `at` on, in
// room for three bytes a byte; answers where it ended.
char* put_code_page_437_as_utf8(std::string_view saved, char* at);
// Appends them to utf8.
void append_code_page_437_as_utf8(std::string_view saved, std::string& utf8);
// The same, as a text of its own.
std::string code_page_437_as_utf8(std::string_view saved);

// The length of the well-formed UTF-8 character at the start of text (one to four bytes), or 0
// when text is empty or starts with a byte that begins none: a stray continuation byte, an
// overlong form, a surrogate, a code point above U+10FFFF, or a character cut short.
std::size_t utf8_character_length(std::string_view text);
