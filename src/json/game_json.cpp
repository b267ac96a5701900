// Each table's records as JSON: the fields in their record's order, then what the report derives.
#include "json/game_json.hpp"

#include <array>
#include <span>

#include "report/description_pieces.hpp"
#include "report/record_values.hpp"
#include "report/report_writer.hpp"
#include "savegame/saved_game_layout.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
using Json = JsonOutput;

template <typename Name, typename Element, std::size_t N>
void numbers(Json& json, const Name& name, const std::array<Element, N>& values) {
    json.numbers(name, std::span<const Element>(values));
}

// An array of coded values, each named by `name_of`.
template <typename Name, typename Element, std::size_t N, typename NameOf>
void coded_values(Json& json, const Name& name, const std::array<Element, N>& codes, NameOf name_of) {
    json.key(name);
    json.start_array();
    for (const Element code : codes) json.coded_value(code, name_of(code));
    json.end_array();
}

template <typename Name>
void saved_name(Json& json, const Name& name, std::string_view text) {
    json.key(name);
    json.saved_text(text);
}

// An item's name through an item number, or null for an empty slot.
void item_name_or_null(Json& json, std::int16_t item_index, const GameTables& tables) {
    if (item_index == HeroRecord::EMPTY_ITEM_SLOT)
        json.null();
    else
        json.saved_text(item_reference(item_index, tables).word());
}

std::int16_t code_of_byte(std::uint8_t byte) { return static_cast<std::int16_t>(byte); }

void write_wizard(Json& json, const WizardRecord& wizard) {
    json.coded("portrait", wizard.portrait, portrait_name(wizard.portrait));
    saved_name(json, "name", name_text(wizard.name));
    json.coded("banner_color", wizard.banner_color, banner_color_name(wizard.banner_color));
    json.coded("personality", wizard.personality, personality_name(wizard.personality));
    json.coded("objective", wizard.objective, objective_name(wizard.objective));
    json.field("fame", wizard.fame);
    json.field("circle_x", wizard.circle_x);
    json.field("circle_y", wizard.circle_y);
    json.coded("circle_plane", wizard.circle_plane, plane_name(wizard.circle_plane));
    numbers(json, "spellbooks", wizard.spellbooks);
    numbers(json, "abilities", wizard.abilities);
    numbers(json, "items_owned", wizard.items_owned);
    json.field("mana_crystals", wizard.mana_crystals);
    json.field("skill_points", wizard.skill_points);
    coded_values(json, "spell_states", wizard.spell_states,
                 [](std::uint8_t state) { return spell_state_name(code_of_byte(state)); });
    json.field("gold", wizard.gold);
    json.coded("researching", wizard.researching, spell_name(wizard.researching));
    // Derived as the report derives them.
    json.field("casting_skill", casting_skill(wizard));
    json.key("ability_names");
    json.start_array();
    for (std::size_t ability = 0; ability < ABILITY_COUNT; ++ability)
        if (wizard.abilities[ability] != 0) json.own_text(ability_name(code_of(ability)));
    json.end_array();
}

void write_hero(Json& json, std::size_t index, const GameTables& tables) {
    const HeroRecord& hero = tables.heroes[index];
    json.field("wizard", static_cast<std::int64_t>(index / HERO_SLOTS_PER_WIZARD));
    json.field("slot", static_cast<std::int64_t>(index % HERO_SLOTS_PER_WIZARD));
    json.field("unit_index", hero.unit_index);
    saved_name(json, "name", name_text(hero.name));
    numbers(json, "item_index", hero.item_index);
    coded_values(json, "slot_type", hero.slot_type,
                 [](std::uint8_t slot) { return slot_type_name(code_of_byte(slot)); });
    json.key("unit_type");
    json.own_text(hero.unit_index >= 0 && static_cast<std::size_t>(hero.unit_index) < UNIT_COUNT
                      ? unit_type_name(tables.units[static_cast<std::size_t>(hero.unit_index)].type)
                      : UNKNOWN_CODE_TEXT);
    json.key("item_names");
    json.start_array();
    for (const std::int16_t item : hero.item_index) item_name_or_null(json, item, tables);
    json.end_array();
}

void write_item(Json& json, const ItemRecord& item) {
    saved_name(json, "name", name_text(item.name));
    json.coded("icon", item.icon, item_icon_name(item.icon).view());
    json.coded("slot_type", item.slot_type, slot_type_name(item.slot_type));
    json.coded("item_type", item.item_type, item_type_name(item.item_type));
    json.field("cost", item.cost);
    numbers(json, "bonuses", item.bonuses);
    // The stored spell is one more than the spell number, so that 0 means none (-1).
    json.coded("spell", item.spell, spell_name(static_cast<std::int16_t>(item.spell - 1)));
    json.field("charges", item.charges);
    numbers(json, "powers", item.powers);
    json.key("power_names");
    json.start_array();
    for (std::size_t byte = 0; byte < ITEM_POWER_BYTES; ++byte)
        for (std::int16_t bit_number = 1; bit_number <= 8; ++bit_number)
            if (bit_is_set(bit_number, item.powers[byte]))
                json.own_text(item_power_name(code_of(byte + 1), bit_number));
    json.end_array();
}

void write_city(Json& json, const CityRecord& city, const GameTables& tables) {
    saved_name(json, "name", name_text(city.name));
    json.coded("race", city.race, race_name(city.race));
    json.field("x", city.x);
    json.field("y", city.y);
    json.coded("plane", city.plane, plane_name(city.plane));
    json.coded_saved("owner", city.owner, owner_name(city.owner, tables));
    json.coded("size", city.size, city_size_name(city.size));
    json.field("population", city.population);
    json.field("farmers", city.farmers);
    coded_values(json, "buildings", city.buildings,
                 [](std::uint8_t state) { return building_state_name(code_of_byte(state)); });
    // Each enchantment's code is its caster's owner index plus one; 0, absent, has no name.
    json.key("enchantments");
    json.start_array();
    for (const std::uint8_t caster : city.enchantments) {
        if (caster == 0)
            json.coded_null_value(caster);
        else
            json.coded_saved_value(caster, owner_name(static_cast<std::int16_t>(caster - 1), tables));
    }
    json.end_array();
    json.field("nightshade", city.nightshade);
}

void write_unit(Json& json, const UnitRecord& unit, const GameTables& tables) {
    const bool hero = unit.hero_slot != UnitRecord::NOT_A_HERO;
    json.field("x", unit.x);
    json.field("y", unit.y);
    json.coded("plane", unit.plane, plane_name(unit.plane));
    json.coded_saved("owner", unit.owner, owner_name(unit.owner, tables));
    json.field("total_moves", unit.total_moves);
    json.coded("type", unit.type, unit_type_name(unit.type));
    json.field("hero_slot", unit.hero_slot);
    json.field("moves_left", unit.moves_left);
    json.field("dest_x", unit.dest_x);
    json.field("dest_y", unit.dest_y);
    json.coded("status", unit.status, unit_status_name(unit.status));
    json.coded("level", unit.level, level_name(unit.level, hero ? 1 : 0));
    json.field("experience", unit.experience);
    json.field("damage", unit.damage);
    json.field("flags", unit.flags);
    // Derived as the report derives them.
    json.key("dead");
    json.boolean(unit.damage == UnitRecord::DEAD_DAMAGE);
    const std::uint8_t weapon = unit.flags & UnitRecord::WEAPON_TYPE_BITS;
    json.coded("weapon_type", weapon, weapon_type_name(weapon));
    json.key("special_flags");
    json.start_array();
    for (std::int16_t bit = UnitRecord::FIRST_FLAG_BIT; bit <= UnitRecord::LAST_FLAG_BIT; ++bit)
        if (bit_is_set(bit, unit.flags)) json.own_text(unit_flag_name(bit));
    json.end_array();
    // A hero's entry in the hero table, and the items in its three slots.
    const auto entry = hero_entry_index(unit);
    json.key("hero_entry");
    if (!entry) {
        json.null();
        return;
    }
    json.number(static_cast<std::int64_t>(*entry));
    const HeroRecord& hero_record = tables.heroes[*entry];
    json.key("hero_items");
    json.start_array();
    for (std::size_t slot = 0; slot < HERO_ITEM_SLOTS; ++slot) {
        json.start_object();
        json.coded("slot_type", hero_record.slot_type[slot], slot_type_name(hero_record.slot_type[slot]));
        json.field("item_index", hero_record.item_index[slot]);
        json.key("item_name");
        item_name_or_null(json, hero_record.item_index[slot], tables);
        json.end_object();
    }
    json.end_array();
}

struct Table {
    GameTable table;
    std::size_t count;
    bool (*in_use)(const GameTables&, std::size_t);
};

template <auto records>
bool record_in_use(const GameTables& tables, std::size_t index) {
    return (tables.*records)[index].in_use != 0;
}

constexpr std::array<Table, 5> TABLES = {{
    {GameTable::wizards, WIZARD_COUNT, record_in_use<&GameTables::wizards>},
    {GameTable::heroes, HERO_COUNT, record_in_use<&GameTables::heroes>},
    {GameTable::items, ITEM_COUNT, record_in_use<&GameTables::items>},
    {GameTable::cities, CITY_COUNT, record_in_use<&GameTables::cities>},
    {GameTable::units, UNIT_COUNT, record_in_use<&GameTables::units>},
}};

void write_left_out(Json& json, const GameTables& tables) {
    json.key("left_out");
    json.start_array();
    for (const LeftOutRecord& record : left_out_records(tables)) {
        json.start_object();
        json.key("table");
        json.own_text(game_table_name(record.table));
        json.field("index", static_cast<std::int64_t>(record.index));
        json.field("offset", record.offset);
        json.key("field");
        json.text(record.why.field);
        json.key("value");
        if (record.why.value)
            json.number(*record.why.value);
        else
            json.null();
        json.key("condition");
        json.text(record.why.text);
        json.end_object();
    }
    json.end_array();
}
}  // namespace

void write_json_record(JsonOutput& json, GameTable table, std::size_t index, const GameTables& tables) {
    json.start_object();
    json.field("index", static_cast<std::int64_t>(index));
    switch (table) {
        case GameTable::wizards:
            write_wizard(json, tables.wizards[index]);
            break;
        case GameTable::heroes:
            write_hero(json, index, tables);
            break;
        case GameTable::items:
            write_item(json, tables.items[index]);
            break;
        case GameTable::cities:
            write_city(json, tables.cities[index], tables);
            break;
        case GameTable::units:
            write_unit(json, tables.units[index], tables);
            break;
    }
    json.end_object();
}

void write_source_fields(JsonOutput& json, const JsonSource& source) {
    json.key("file");
    json.system_text(source.path);
    json.field("bytes", static_cast<std::int64_t>(source.length));
}

void write_game_json(JsonOutput& json, const JsonSource& source, const GameTables& tables) {
    json.start_object();
    json.key("format");
    json.own_text(JSON_FORMAT);
    write_source_fields(json, source);
    json.field("missing_bytes", source.length < SAVED_GAME_BYTES_READ
                                    ? static_cast<std::int64_t>(SAVED_GAME_BYTES_READ - source.length)
                                    : 0);
    for (const Table& table : TABLES) {
        json.key(game_table_name(table.table));
        json.start_array();
        for (std::size_t index = 0; index < table.count; ++index)
            if (table.in_use(tables, index)) write_json_record(json, table.table, index, tables);
        json.end_array();
    }
    write_left_out(json, tables);
    json.end_object();
}
