// A record's view: each caption with its value and its list lines, exactly as the report writes
// them, the codes behind them and the keys of its list lines.
#include "report/record_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "example_records.hpp"
#include "report/report.hpp"
#include "sample_saves.hpp"
#include "savegame/loaded_tables.hpp"
#include "vocabulary/vocabulary.hpp"
#include "web/markup_text.hpp"

namespace {
// A field as "Caption|value|line|line...", so that a whole block compares in one go.
std::string field_text(const ViewField& field) {
    std::string text = std::string(field.caption) + "|" + std::string(field.value);
    for (const ViewLine& line : field.lines) text += "|" + std::string(line.value);
    return text;
}

std::vector<std::string> fields_of(const RecordView& view) {
    std::vector<std::string> fields;
    for (const ViewField& field : view.fields()) fields.push_back(field_text(field));
    return fields;
}

std::vector<std::string> fields_of(GameTable table, std::size_t index, const GameTables& tables) {
    RecordView view(write_markup_text);
    view.read(table, index, tables);
    return fields_of(view);
}

// The field of that caption as "Caption|value|line|line...", "" where the record has none.
std::string field_of(const RecordView& view, std::string_view caption) {
    const ViewField* field = view.field(caption);
    return field != nullptr ? field_text(*field) : "";
}

// A record's block as the report writes it, made again from its view alone: each caption padded
// to the values' column, each list line indented.
std::string block_from(const RecordView& view) {
    std::string block;
    for (const ViewField& field : view.fields()) {
        block += "\n" + std::string(field.caption);
        if (field.kind == ViewField::Kind::label && field.caption.size() < 19)
            block.append(19 - field.caption.size(), ' ');
        block += field.value;
        for (const ViewLine& line : field.lines) block += "\n     " + std::string(line.value);
    }
    return block + "\n\n";
}

std::string report_block(GameTable section, std::size_t index, const GameTables& tables) {
    std::string text;
    ReportWriter out(string_sink(text), LineEnds::lf);
    write_record(out, section, index, tables);
    EXPECT_TRUE(out.finish());
    return text;
}

TEST(RecordView, GivesEachCaptionWithItsValueAndListLines) {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra"});
    CityFields city = TARN_HOLLOW;
    city.enchantments[9] = 1;
    city.buildings.fill(1);
    save.city(40, city);
    const auto tables = load(save);

    RecordView view(write_markup_text);
    view.read(GameTable::cities, 40, *tables);
    // Their order and that no field is missing or added: the block made again from the view alone
    // is the report's block (below).
    const std::pair<std::string_view, std::string_view> fields[] = {
        {"Name:", "Name:|Tarn Hollow"},
        {"Race:", "Race:|High Men"},
        {"Mayor:", "Mayor:|Veyra"},
        {"Size:", "Size:|Town"},
        {"Population:", "Population:|8 (4 Farmers)"},
        {"Location:", "Location:|23X 41Y Myrror"},
        {"Enchantments:", "Enchantments:||NightShade|Nature Ward  (cast by Veyra)"},
    };
    for (const auto& [caption, text] : fields) EXPECT_EQ(field_of(view, caption), text);
    const std::string buildings = field_of(view, "Buildings:");
    EXPECT_EQ(buildings.substr(0, 48), "Buildings:||Barracks  -  Built|Armory  -  Built|");
    EXPECT_EQ(view.field("Buildings:")->lines.size(), BUILDING_COUNT);
    EXPECT_EQ(view.field("Race:")->name, "race");
    EXPECT_EQ(view.field("Population:")->name, "population");
    EXPECT_EQ(view.field("Enchantments:")->lines[1].list, "enchantments");
    EXPECT_EQ(view.field("Enchantments:")->lines[0].list, "") << "NightShade is a line of its own";
    EXPECT_EQ(buildings.substr(buildings.size() - 21), "|City Walls  -  Built") << "up to the block's end";
    EXPECT_EQ(view.fields().back().caption, "Buildings:");
}

// A label followed by list lines, an empty list at the end of a block, and a caption as long as
// the label's width.
TEST(RecordView, KeepsLabelsWithListLinesAndEmptyListsApart) {
    SaveBuilder save;
    save.unit(3, SWORDSMEN_ON_THEIR_WAY);
    save.item(0, {.name = "Storm Edge", .icon = 3, .slot_type = 1, .cost = 450});
    const auto tables = load(save);

    EXPECT_EQ(fields_of(GameTable::units, 3, *tables),
              (std::vector<std::string>{
                  "Owner:|Rebels", "Unit Icon:|Barbarian Swordsmen", "Level:|Regular (25 EP)",
                  "Location:|10X 12Y Arcanus", "Status:|Going To 14X 15Y", "Moves Left:|1 of 2 Halve Moves",
                  "Damage:|3", "Weapon Type:|Normal", "Special Flags:||Demon Skin|Undead"}));
    RecordView view;
    view.read(GameTable::items, 0, *tables);
    EXPECT_EQ(field_of(view, "Number of Charges:"), "Number of Charges:|0");
    EXPECT_EQ(fields_of(view).back(), "Powers:|");
}

// A field's codes are those of the values its own line writes, recorded as the line is written,
// so that no code can sit under another field's caption; a list line has its entry's codes.
TEST(RecordView, GivesEachLineTheCodesBehindItsOwnValues) {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra"});
    save.hero(0, 1, ALDRIC);
    save.unit(2, THE_SAGE);
    save.unit(3, SWORDSMEN_ON_THEIR_WAY);
    save.item(12, STORM_EDGE);
    const auto tables = load(save);
    const auto codes_of = [&](std::size_t unit) {
        RecordView view;
        view.read(GameTable::units, unit, *tables);
        std::vector<std::string> lines;
        const auto text = [](std::span<const FieldCode> codes) {
            std::string joined;
            for (const FieldCode& code : codes)
                joined +=
                    (joined.empty() ? "" : ", ") + std::string(code.name) + " " + std::to_string(code.value);
            return joined;
        };
        for (const ViewField& field : view.fields()) {
            std::string line = std::string(field.caption) + "|" + text(field.codes);
            for (const ViewLine& list_line : field.lines) line += "|" + text(list_line.codes);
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
TEST(RecordView, GivesEachListLineTheKeyItsDescriptionNames) {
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
    const auto keys_of = [&](GameTable table, std::size_t index, std::string_view caption) {
        RecordView view;
        view.read(table, index, *tables);
        std::vector<std::string> keys;
        for (const ViewLine& line : view.field(caption)->lines) keys.emplace_back(line.key());
        return keys;
    };
    EXPECT_EQ(keys_of(GameTable::units, 2, "Items:"),
              (std::vector<std::string>{"Slot 1 (Sword)  -  ", "Slot 2 (Armor)  -  ",
                                        "Slot 3 (Miscellaneous)  -  "}));
    EXPECT_EQ(keys_of(GameTable::cities, 0, "Enchantments:"), (std::vector<std::string>{"", "Nature Ward  "}))
        << "NightShade has no key; a caster's name is the value";
    EXPECT_EQ(keys_of(GameTable::cities, 0, "Buildings:").at(0), "Barracks  -  ");
    const std::vector<std::string> bonuses = keys_of(GameTable::items, 12, "Bonuses:");
    EXPECT_EQ(bonuses.at(0), "Attack:           ") << "the sign is the value's";
    EXPECT_EQ(keys_of(GameTable::wizards, 0, "SpellBooks:").at(0), "Nature: \t");
    EXPECT_EQ(keys_of(GameTable::wizards, 0, "Spells:").at(0), "Earth To Mud  -  ");
    EXPECT_EQ(keys_of(GameTable::wizards, 0, "Items Owned:"), (std::vector<std::string>{}));
}

// The texts from the saved game come out as markup, escaped and in code page 437; a name's own
// line feed is one of its characters, and the next field still starts at its own line.
TEST(RecordView, GivesNamesAsMarkupAndEverythingElseAsItIs) {
    SaveBuilder save;
    save.wizard(0, {.name = "<b>&\"Ve\x82"});
    save.city(0, {.name = "Two\nLines", .race = 6, .x = 5, .y = 6, .owner = 0, .size = 1, .population = 2});
    RecordView view(write_markup_text);
    view.read(GameTable::cities, 0, *load(save));
    EXPECT_EQ(field_of(view, "Name:"), "Name:|Two\u25D9Lines");
    EXPECT_EQ(field_of(view, "Race:"), "Race:|Halflings");
    EXPECT_EQ(field_of(view, "Mayor:"), "Mayor:|&lt;b&gt;&amp;&quot;Ve\u00E9");
    EXPECT_EQ(field_of(view, "Location:"), "Location:|5X 6Y Arcanus");
}

// One view, one record after another: each read gives its own record alone, the first as the
// last, whatever came before.
TEST(RecordView, ReadsOneRecordAfterAnotherEachAsIfAlone) {
    const auto tables = load(full_game());
    RecordView view(write_markup_text);
    for (const GameTable table :
         {GameTable::units, GameTable::wizards, GameTable::cities, GameTable::items, GameTable::units}) {
        for (const std::size_t index : {std::size_t{0}, std::size_t{3}, std::size_t{4}}) {
            view.read(table, index, *tables);
            EXPECT_EQ(fields_of(view), fields_of(table, index, *tables));
        }
    }
}

// The view holds the report's own words and nothing else: every block of the sample, of the
// full game and of games with bytes changed at random is made again from its view alone, and
// two views are the same exactly when their records' blocks are.
TEST(RecordView, HoldsEveryBlockOfTheReportAndTellsTwoApartAsTheirBlocksDo) {
    std::mt19937 random(20261223);
    const auto full_tables = load(full_game());
    std::vector<std::unique_ptr<const GameTables>> games;
    games.push_back(load(sample_game()));
    for (const std::size_t changed_bytes : {std::size_t{20}, std::size_t{500}, std::size_t{5000}}) {
        SaveBuilder save = full_game();
        for (std::size_t n = 0; n < changed_bytes; ++n)
            save.byte_at(static_cast<std::uint32_t>(random() % SaveBuilder::file_size),
                         static_cast<std::uint8_t>(random()));
        games.push_back(load(save));
    }
    RecordView full_view, view;
    std::size_t differing = 0, alike = 0;
    for (const auto& tables : games)
        for (const GameTable section : REPORT_SECTIONS)
            for (std::size_t index = 0; index < section_record_count(section); ++index) {
                if (!section_writes_record(section, index, *tables)) continue;
                SCOPED_TRACE(std::string(section_name(section)) + "[" + std::to_string(index) + "]");
                view.read(section, index, *tables);
                const std::string block = report_block(section, index, *tables);
                ASSERT_EQ(block_from(view), block);
                if (!section_writes_record(section, index, *full_tables)) continue;
                full_view.read(section, index, *full_tables);
                const bool same_block = block == report_block(section, index, *full_tables);
                EXPECT_EQ(same_view(full_view, view), same_block);
                ++(same_block ? alike : differing);
            }
    EXPECT_GT(differing, 0U);  // the comparisons above are of something
    EXPECT_GT(alike, 0U);
}

// Every record in use of a table, read together, is each what it is read alone: its fields,
// its text, its index, and found by its index; a record not in use is not held. The sample has records
// out of use between those in use; the full game holds more than the writer's buffer.
TEST(RecordView, HoldsEveryRecordInUseOfATableEachAsIfReadAlone) {
    for (const SaveBuilder& save : {sample_game(), full_game()}) {
        const auto tables = load(save);
        RecordView all(write_markup_text), one(write_markup_text);
        for (const GameTable table : REPORT_SECTIONS) {
            SCOPED_TRACE(std::string(section_name(table)));
            all.read_in_use(table, *tables);
            std::vector<std::size_t> in_use;
            for_each_record_in_use(table, *tables, [&](std::size_t index) { in_use.push_back(index); });
            ASSERT_EQ(all.records(), in_use.size());
            std::size_t fields = 0;
            for (std::size_t record = 0; record < in_use.size(); ++record) {
                const std::size_t index = in_use[record];
                one.read(table, index, *tables);
                EXPECT_EQ(all.record_index(record), index);
                EXPECT_EQ(all.record_of(index), record);
                EXPECT_EQ(all.record_text(record), one.text());
                const auto as_text = [](std::span<const ViewField> view_fields) {
                    std::vector<std::string> texts;
                    for (const ViewField& field : view_fields) texts.push_back(field_text(field));
                    return texts;
                };
                EXPECT_EQ(as_text(all.record_fields(record)), fields_of(one));
                EXPECT_EQ(as_text(all.fields_of(index)), fields_of(one));
                EXPECT_EQ(all.fields_of(index).data(), all.record_fields(record).data());
                fields += all.record_fields(record).size();
            }
            EXPECT_EQ(all.fields().size(), fields);
            for (std::size_t index = 0; index < section_record_count(table); ++index) {
                if (!section_writes_record(table, index, *tables)) {
                    EXPECT_TRUE(all.fields_of(index).empty());
                    EXPECT_EQ(all.record_of(index), all.records());
                }
            }
        }
    }
}

// A game's views by section: each section asked for holds its records in use as a view of that
// section alone does, though they are read one after another through the same room for their
// rows; any other section holds none.
TEST(SectionViews, HoldTheSectionsAskedForEachAsIfReadAlone) {
    const auto tables = load(full_game());
    const std::array<GameTable, 3> asked = {GameTable::wizards, GameTable::units, GameTable::cities};
    const SectionViews views(*tables, write_markup_text, asked);
    for (const GameTable table : asked) {
        SCOPED_TRACE(std::string(section_name(table)));
        RecordView alone(write_markup_text);
        alone.read_in_use(table, *tables);
        EXPECT_EQ(views[table].records(), records_in_use(table, *tables));
        EXPECT_GT(views[table].records(), 0U);
        EXPECT_EQ(views[table].text(), alone.text());
        EXPECT_EQ(fields_of(views[table]), fields_of(alone));
    }
    EXPECT_EQ(views[GameTable::items].records(), 0U);
}

TEST(ReportSections, CountTheRecordsEachSectionWrites) {
    SaveBuilder save;
    save.city(7, {.race = 6, .x = 5, .y = 6, .owner = 5, .size = 1, .population = 2});
    save.city(99, {.race = 6, .x = 5, .y = 6, .owner = 5, .size = 1, .population = 2});
    const auto tables = load(save);
    std::vector<std::size_t> cities;
    for_each_record_in_use(GameTable::cities, *tables, [&](std::size_t index) { cities.push_back(index); });
    EXPECT_EQ(cities, (std::vector<std::size_t>{7, 99}));
    EXPECT_EQ(records_in_use(GameTable::cities, *tables), 2U);
    EXPECT_EQ(records_in_use(GameTable::units, *tables), 0U);
}

// Only the texts from the saved game are escaped: the program's own texts (captions,
// connectors, every name a lookup gives) must need no escaping, for any code.
TEST(RecordView, RestsOnProgramTextsThatNeedNoEscaping) {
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
        out.write_names_with([](OutputWriter&, std::string_view) {});
        write_report(out, *load(save));
        ASSERT_TRUE(out.finish());
        EXPECT_TRUE(plain(report));
    }
}

TEST(ReportSections, SectionTitlesAreTheHeadersFirstLines) {
    EXPECT_EQ(section_title(GameTable::wizards), "Wizards");
    EXPECT_EQ(section_title(GameTable::items), "Items In The Game");
    EXPECT_EQ(section_title(GameTable::cities), "Cities");
    EXPECT_EQ(section_title(GameTable::units), "Units");
}
}  // namespace
