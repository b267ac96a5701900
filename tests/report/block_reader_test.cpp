// The report's blocks taken apart: each caption with its value and its list lines, exactly as
// the report writes them.
#include "report/block_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "example_records.hpp"
#include "map/markup_text.hpp"
#include "sample_saves.hpp"
#include "savegame/loaded_tables.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// A field as "Caption|value|line|line...", so that a whole block compares in one go.
std::vector<std::string> fields_of(const BlockReader& reader) {
    std::vector<std::string> fields;
    for (const BlockField& field : reader.fields()) {
        std::string text = std::string(field.caption) + "|" + std::string(field.value);
        for (const std::string_view line : reader.lines(field)) text += "|" + std::string(line);
        fields.push_back(text);
    }
    return fields;
}

std::vector<std::string> fields_of(ReportSection section, std::size_t index, const GameTables& tables) {
    BlockReader reader(write_markup_text);
    reader.read(section, index, tables);
    return fields_of(reader);
}

TEST(BlockReader, TakeABlockApartIntoCaptionsValuesAndListLines) {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra"});
    CityFields city = TARN_HOLLOW;
    city.enchantments[9] = 1;
    city.buildings.fill(1);
    save.city(40, city);
    const auto tables = load(save);

    BlockReader reader(write_markup_text);
    reader.read(ReportSection::cities, 40, *tables);
    const std::vector<std::string> fields = fields_of(reader);
    ASSERT_EQ(fields.size(), 8U);
    EXPECT_EQ(fields[0], "Name:|Tarn Hollow");
    EXPECT_EQ(fields[1], "Race:|High Men");
    EXPECT_EQ(fields[2], "Mayor:|Veyra");
    EXPECT_EQ(fields[3], "Size:|Town");
    EXPECT_EQ(fields[4], "Population:|8 (4 Farmers)");
    EXPECT_EQ(fields[5], "Location:|23X 41Y Myrror");
    EXPECT_EQ(fields[6], "Enchantments:||NightShade|Nature Ward  (cast by Veyra)");
    EXPECT_EQ(fields[7].substr(0, 48), "Buildings:||Barracks  -  Built|Armory  -  Built|");
    EXPECT_EQ(reader.lines(reader.fields()[7]).size(), BUILDING_COUNT);
    EXPECT_EQ(fields[7].substr(fields[7].size() - 21), "|City Walls  -  Built") << "up to the block's end";
}

// A label followed by list lines, an empty list at the end of a block, and a caption as long as
// the label's width.
TEST(BlockReader, KeepLabelsWithListLinesAndEmptyListsApart) {
    SaveBuilder save;
    save.unit(3, SWORDSMEN_ON_THEIR_WAY);
    save.item(0, {.name = "Storm Edge", .icon = 3, .slot_type = 1, .cost = 450});
    const auto tables = load(save);

    EXPECT_EQ(fields_of(ReportSection::units, 3, *tables),
              (std::vector<std::string>{
                  "Owner:|Rebels", "Unit Icon:|Barbarian Swordsmen", "Level:|Regular (25 EP)",
                  "Location:|10X 12Y Arcanus", "Status:|Going To 14X 15Y", "Moves Left:|1 of 2 Halve Moves",
                  "Damage:|3", "Weapon Type:|Normal", "Special Flags:||Demon Skin|Undead"}));
    const std::vector<std::string> item = fields_of(ReportSection::items, 0, *tables);
    EXPECT_EQ(item.at(7), "Number of Charges:|0");
    EXPECT_EQ(item.back(), "Powers:|");
}

// A field's codes are those of the values its own line writes, recorded as the line is written,
// so that no code can sit under another field's caption; a list line has its entry's codes.
TEST(BlockReader, GiveEachLineTheCodesBehindItsOwnValues) {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra"});
    save.hero(0, 1, ALDRIC);
    save.unit(2, THE_SAGE);
    save.unit(3, SWORDSMEN_ON_THEIR_WAY);
    save.item(12, STORM_EDGE);
    const auto tables = load(save);
    const auto codes_of = [&](std::size_t unit) {
        BlockReader reader;
        reader.read(ReportSection::units, unit, *tables);
        std::vector<std::string> lines;
        const auto text = [](std::span<const FieldCode> codes) {
            std::string joined;
            for (const FieldCode& code : codes)
                joined +=
                    (joined.empty() ? "" : ", ") + std::string(code.name) + " " + std::to_string(code.value);
            return joined;
        };
        for (const BlockField& field : reader.fields()) {
            std::string line = std::string(field.caption) + "|" + text(reader.codes(field));
            for (std::size_t k = 0; k < field.line_count; ++k)
                line += "|" + text(reader.line_codes(field, k));
            lines.push_back(line);
        }
        return lines;
    };
    EXPECT_EQ(codes_of(3), (std::vector<std::string>{"Owner:|owner 5", "Unit Icon:|type 40", "Level:|level 1",
                                                     "Location:|plane 0", "Status:|status 3", "Moves Left:|",
                                                     "Damage:|", "Weapon Type:|weapon_type 0, flags 36",
                                                     "Special Flags:||bit 3|bit 6"}));
    EXPECT_EQ(codes_of(2), (std::vector<std::string>{
                               "Owner:|owner 0", "Unit Icon:|type 2",
                               "Items:||slot_type 1, index 12|slot_type 5, index -1|"
                               "slot_type 6, index -1",
                               "Level:|level 2", "Location:|plane 1", "Status:|status 0", "Moves Left:|",
                               "Damage:|", "Weapon Type:|weapon_type 1, flags 1", "Special Flags:|"}));
}

// Each list line's key, the part that names its entry, is where its description says, whatever
// blanks the texts from the saved game hold.
TEST(BlockReader, GiveEachListLineTheKeyItsDescriptionNames) {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra  Two"});
    save.hero(0, 1, {.unit_index = 2, .name = "Aldric", .item_index = {12, -1, -1}, .slot_type = {1, 5, 6}});
    save.unit(2, THE_SAGE);
    ItemFields edge = STORM_EDGE;
    edge.name = "Storm  Edge";
    save.item(12, edge);
    CityFields city = TARN_HOLLOW;
    city.enchantments[9] = 1;
    save.city(0, city);
    const auto tables = load(save);
    const auto keys_of = [&](ReportSection section, std::size_t index, std::string_view caption) {
        RecordBlock block;
        render_record(block, section, index, *tables);
        take_apart(block, 0, block.marks.size());
        std::vector<std::string> keys;
        bool in_list = false;
        for (const BlockLine& line : block.lines) {
            if (line.kind != LineMark::Kind::list_line)
                in_list = line.caption == caption;
            else if (in_list)
                keys.emplace_back(line.key());
        }
        return keys;
    };
    EXPECT_EQ(keys_of(ReportSection::units, 2, "Items:"),
              (std::vector<std::string>{"Slot 1 (Sword)  -  ", "Slot 2 (Armor)  -  ",
                                        "Slot 3 (Miscellaneous)  -  "}));
    EXPECT_EQ(keys_of(ReportSection::cities, 0, "Enchantments:"),
              (std::vector<std::string>{"", "Nature Ward  "}))
        << "NightShade has no key; a caster's name is the value";
    EXPECT_EQ(keys_of(ReportSection::cities, 0, "Buildings:").at(0), "Barracks  -  ");
    const std::vector<std::string> bonuses = keys_of(ReportSection::items, 12, "Bonuses:");
    EXPECT_EQ(bonuses.at(0), "Attack:           ") << "the sign is the value's";
    EXPECT_EQ(keys_of(ReportSection::wizards, 0, "SpellBooks:").at(0), "Nature: \t");
    EXPECT_EQ(keys_of(ReportSection::wizards, 0, "Spells:").at(0), "Earth To Mud  -  ");
    EXPECT_EQ(keys_of(ReportSection::wizards, 0, "Items Owned:"), (std::vector<std::string>{}));
}

// The texts from the saved game come out as markup, escaped and in code page 437; a name's own
// line feed is one of its characters, and the next field still starts at its own line.
TEST(BlockReader, GiveNamesAsMarkupAndEverythingElseAsItIs) {
    SaveBuilder save;
    save.wizard(0, {.name = "<b>&\"Ve\x82"});
    save.city(0, {.name = "Two\nLines", .race = 6, .x = 5, .y = 6, .owner = 0, .size = 1, .population = 2});
    const std::vector<std::string> fields = fields_of(ReportSection::cities, 0, *load(save));
    EXPECT_EQ(fields.at(0), "Name:|Two\u25D9Lines");
    EXPECT_EQ(fields.at(1), "Race:|Halflings");
    EXPECT_EQ(fields.at(2), "Mayor:|&lt;b&gt;&amp;&quot;Ve\u00E9");
    EXPECT_EQ(fields.at(5), "Location:|5X 6Y Arcanus");
}

// One reader, one block after another: each read gives its own block alone, the first as the
// last, whatever came before.
TEST(BlockReader, ReadOneBlockAfterAnotherEachAsIfAlone) {
    const auto tables = load(full_game());
    BlockReader reader(write_markup_text);
    for (const ReportSection section : {ReportSection::units, ReportSection::wizards, ReportSection::cities,
                                        ReportSection::items, ReportSection::units}) {
        for (const std::size_t index : {std::size_t{0}, std::size_t{3}, std::size_t{4}}) {
            reader.read(section, index, *tables);
            EXPECT_EQ(fields_of(reader), fields_of(section, index, *tables));
        }
    }
}

TEST(BlockReader, CountTheRecordsEachSectionWrites) {
    SaveBuilder save;
    save.city(7, {.race = 6, .x = 5, .y = 6, .owner = 5, .size = 1, .population = 2});
    save.city(99, {.race = 6, .x = 5, .y = 6, .owner = 5, .size = 1, .population = 2});
    const auto tables = load(save);
    std::vector<std::size_t> cities;
    for_each_record_in_use(ReportSection::cities, *tables,
                           [&](std::size_t index) { cities.push_back(index); });
    EXPECT_EQ(cities, (std::vector<std::size_t>{7, 99}));
    EXPECT_EQ(records_in_use(ReportSection::cities, *tables), 2U);
    EXPECT_EQ(records_in_use(ReportSection::units, *tables), 0U);
}

// Only the texts from the saved game are escaped: the program's own texts (captions,
// connectors, every name a lookup gives) must need no escaping, for any code.
TEST(BlockReader, RestOnProgramTextsThatNeedNoEscaping) {
    const auto plain = [](std::string_view text) {
        return std::none_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return c == '&' || c == '<' || c == '>' || c == '"' || byte >= 0x7F ||
                   (byte < 0x20 && c != '\t' && c != '\n');
        });
    };
    using Lookup = std::string_view (*)(std::int16_t);
    const Lookup lookups[] = {ability_name,         banner_color_name, building_name,    building_state_name,
                              city_size_name,       item_bonus_label,  item_type_name,   objective_name,
                              personality_name,     plane_name,        portrait_name,    race_name,
                              realm_name,           slot_type_name,    spell_state_name, unit_flag_name,
                              unit_status_name,     weapon_type_name,  spell_name,       unit_type_name,
                              city_enchantment_name};
    for (std::int16_t code = -2; code < 300; ++code) {
        for (const Lookup lookup : lookups) EXPECT_TRUE(plain(lookup(code))) << lookup(code);
        EXPECT_TRUE(plain(item_icon_name(code).view())) << code;
        EXPECT_TRUE(plain(level_name(code, 0)) && plain(level_name(code, 1))) << code;
        for (std::int16_t bit = 0; bit < 10; ++bit) EXPECT_TRUE(plain(item_power_name(code, bit))) << code;
    }
    // The captions and connectors of every kind of line, with the names left out.
    for (const SaveBuilder& save : {full_game(), sample_game()}) {
        std::string report;
        ReportWriter out(string_sink(report), LineEnds::lf);
        out.write_names_with([](ReportWriter&, std::string_view) {});
        write_report(out, *load(save));
        ASSERT_TRUE(out.finish());
        EXPECT_TRUE(plain(report));
    }
}

TEST(BlockReader, SectionTitlesAreTheHeadersFirstLines) {
    EXPECT_EQ(section_title(ReportSection::wizards), "Wizards");
    EXPECT_EQ(section_title(ReportSection::items), "Items In The Game");
    EXPECT_EQ(section_title(ReportSection::cities), "Cities");
    EXPECT_EQ(section_title(ReportSection::units), "Units");
}
}  // namespace
