// Placeholder until the vocabulary tables land.
#include "vocabulary/vocabulary.hpp"
std::string_view ability_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view banner_color_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view building_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view building_state_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view city_size_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view item_bonus_label(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view item_type_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view objective_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view personality_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view plane_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view portrait_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view race_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view realm_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view slot_type_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view spell_state_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view unit_flag_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view unit_status_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view weapon_type_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view level_name(std::int16_t, std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view item_power_name(std::int16_t, std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view owner_name(std::int16_t, const GameTables&) { return UNKNOWN_CODE_TEXT; }
std::string_view spell_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view unit_type_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
std::string_view city_enchantment_name(std::int16_t) { return UNKNOWN_CODE_TEXT; }
IconName item_icon_name(std::int16_t) { return {{'E', 'r', 'r', 'o', 'r'}, 5}; }
