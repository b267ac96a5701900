// The page of games built for it: one row per record in use, the report's values as cells, the
// codes behind them as tooltips, owners for the filter, and nothing fetched from anywhere.
#include "page/page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "example_records.hpp"
#include "map/map.hpp"
#include "page/breakable_names.hpp"
#include "page/field_codes.hpp"
#include "sample_saves.hpp"
#include "savegame/loaded_tables.hpp"

namespace {
std::string page_of(const SaveBuilder& save, std::string_view title = "SAVE1.GAM") {
    std::string html;
    OutputWriter out(string_sink(html), LineEnds::lf);
    write_page(out, *load(save), title, save.bytes().size());
    EXPECT_TRUE(out.finish());
    return html;
}

// Veyra (purple) with a hero holding item 3; Orgrim (yellow) with item 12 in his vault; item 20
// that nobody holds. Veyra's capital, a rebel town and a town of a wizard not in use.
SaveBuilder small_world() {
    SaveBuilder save;
    save.wizard(0, {.name = "Veyra", .banner_color = 2, .fame = 12});
    // Named so that single spells and abilities can be set by index afterwards. In items_owned, -1
    // marks an empty place, so item 12 is the one item in the vault.
    WizardFields orgrim{
        .name = "Orgrim", .banner_color = 4, .personality = 2, .items_owned = {12, -1, -1, -1}};
    orgrim.spell_states[0] = 2;
    orgrim.abilities[7] = 1;
    save.wizard(1, orgrim);
    // Hero and unit point at each other: unit_index 0 here, owner 0 and hero_slot 0 in the unit
    // below. Change the two together.
    save.hero(0, 0, {.unit_index = 0, .name = "Brannoc", .item_index = {3, -1, -1}, .slot_type = {1, 5, 6}});
    save.unit(0, {.x = 23, .y = 41, .plane = 1, .owner = 0, .type = 0, .hero_slot = 0});
    save.unit(1, {.x = 40, .y = 10, .owner = 1});
    save.item(3, {.name = "Thornheart", .icon = 11, .slot_type = 1, .item_type = 1, .cost = 620});
    save.item(12,
              {.name = "Storm Edge", .icon = 3, .slot_type = 1, .cost = 450, .powers = {0x04, 0, 0x10, 0}});
    save.item(20, {.name = "Lost Ring", .icon = 80, .slot_type = 6, .item_type = 6, .cost = 10});
    CityFields capital{.name = "Tarn Hollow",
                       .race = 8,
                       .x = 23,
                       .y = 41,
                       .plane = 1,
                       .owner = 0,
                       .size = 5,
                       .population = 18,
                       .farmers = 9,
                       .nightshade = 1};
    // An enchantment holds its caster's number plus one: 1 is wizard 0, shown as cast by Veyra.
    capital.enchantments[9] = 1;
    // Building 0 is set to built; building 1, not set here, is the one a test below expects with
    // state 255, Not Built.
    capital.buildings[0] = 1;
    save.city(0, capital);
    // Index 3 leaves 1 and 2 without a city; a test looks for row 1 and must not find it. The name
    // is made of markup characters, so it shows whether names are escaped.
    save.city(3, {.name = "<b>&", .race = 6, .x = 1, .y = 2, .owner = 5, .size = 1, .population = 2});
    save.city(4, {.name = "Nowhere", .race = 6, .x = 3, .y = 4, .owner = 2, .size = 1, .population = 2});
    return save;
}

// The row of a record, from its start tag to its end.
std::string row(const std::string& html, std::string_view table, std::size_t index) {
    // The quote after the index ends the match, so asking for items-1 does not find items-12.
    const std::string start = "<tr id=\"" + std::string(table) + "-" + std::to_string(index) + "\"";
    const std::size_t at = html.find(start);
    if (at == std::string::npos) return "(no row)";
    return html.substr(at, html.find("</tr>", at) + 5 - at);
}

// The part of the page between two texts, the first of each.
std::string between(const std::string& html, std::string_view from, std::string_view to) {
    const std::size_t start = html.find(from);
    if (start == std::string::npos) return "(no " + std::string(from) + ")";
    // The second text is sought from the start of the first and left out of the result. If it does
    // not occur, the count is so large that substr runs to the end of the page.
    return html.substr(start, html.find(to, start) - start);
}

TEST(Page, IsOneDocumentThatFetchesNothing) {
    const std::string html = page_of(small_world());
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n", 0), 0U);
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
    EXPECT_NE(html.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"),
              std::string::npos);
    // Links only within the page, the empty icon aside; no source and no address to load from.
    for (std::size_t at = html.find("href=\""); at != std::string::npos; at = html.find("href=\"", at + 1)) {
        const std::string target = html.substr(at + 6, html.find('"', at + 6) - at - 6);
        EXPECT_TRUE(target.starts_with("#") || target == "data:,") << target;
    }
    EXPECT_EQ(html.find(" src="), std::string::npos);
    for (std::size_t at = html.find("://"); at != std::string::npos; at = html.find("://", at + 1))
        EXPECT_EQ(html.substr(at - 4, 26), "http://www.w3.org/2000/svg") << "no address but the SVG's name";
    EXPECT_EQ(html.find("@import"), std::string::npos);
    for (std::size_t at = html.find("url("); at != std::string::npos; at = html.find("url(", at + 1))
        EXPECT_EQ(html.substr(at, 5), "url(#");
    // One map: a picture for each plane and one for its legend, all in the map's figure; besides
    // them only each wizard's mark beside its name on its card.
    const auto pictures = [](const std::string& markup, std::string_view start) {
        std::size_t count = 0;
        for (std::size_t at = markup.find(start); at != std::string::npos; at = markup.find(start, at + 1))
            ++count;
        return count;
    };
    const std::string main = between(html, "<main>", "</main>");
    EXPECT_EQ(pictures(main, "<svg"), 3U + 2U);
    EXPECT_EQ(pictures(between(html, "<figure class=\"planes\">", "</figure>"), "<svg"), 3U);
    EXPECT_EQ(
        pictures(between(html, "<div class=\"wizard-cards\">", "</div>\n"), "<h3><svg class=\"owner-mark\""),
        2U);
}

TEST(Page, TitlesItselfWithTheFileItShows) {
    const std::string html = page_of(small_world(), "saves/<b>&.gam");
    EXPECT_NE(html.find("<title>saves/&lt;b&gt;&amp;.gam</title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>saves/&lt;b&gt;&amp;.gam</h1>"), std::string::npos);
}

TEST(Page, GivesEachRecordInUseARowMarkedWithItsOwner) {
    const std::string html = page_of(small_world());
    const struct {
        std::string_view table;
        std::size_t index;
        std::string_view start;
    } cases[] = {
        {"wizards", 0, R"(<tr id="wizards-0" data-owner="0" class="purple" data-hex=")"},
        {"wizards", 1, R"(<tr id="wizards-1" data-owner="1" class="yellow" data-hex=")"},
        {"items", 3, R"(<tr id="items-3" data-owner="0" class="purple" data-hex=")"},  // held by Veyra's hero
        {"items", 12, R"(<tr id="items-12" data-owner="1" class="yellow" data-hex=")"},  // in Orgrim's vault
        {"items", 20, R"(<tr id="items-20" data-owner="none" data-hex=")"},
        {"cities", 0, R"(<tr id="cities-0" data-owner="0" class="purple" data-hex=")"},
        {"cities", 3, R"(<tr id="cities-3" data-owner="5" class="rebels" data-hex=")"},
        {"cities", 4, R"(<tr id="cities-4" data-owner="2" class="unknown" data-hex=")"},
        {"units", 1, R"(<tr id="units-1" data-owner="1" class="yellow" data-hex=")"},
    };
    for (const auto& c : cases) {
        const std::string found = row(html, c.table, c.index);
        EXPECT_EQ(found.rfind(c.start, 0), 0U) << found;
        // The index, first, is the button that shows the record's bytes.
        const std::string index = std::to_string(c.index);
        EXPECT_NE(
            found.find(
                R"("><td class="index"><button type="button" class="show-bytes" title="Show the bytes of )" +
                std::string(c.table) + "[" + index + "]\">" + index + "</button></td>"),
            std::string::npos)
            << found;
    }
    EXPECT_EQ(row(html, "cities", 1), "(no row)");
    EXPECT_EQ(row(html, "wizards", 2), "(no row)");
}

TEST(Page, ShowsTheReportsValuesWithTheCodesBehindThem) {
    const std::string html = page_of(small_world());
    const std::string city = row(html, "cities", 0);
    for (const std::string_view cell : {
             R"(<td>Tarn Hollow</td><td title="race 8">High Men</td><td title="owner 0">Veyra</td>)",
             R"(<td data-key="5" title="size 5">Capital</td><td>18 (9 Farmers)</td>)",
             R"(<td title="plane 1">23X 41Y Myrror</td>)",
             R"(<td><ul><li title="nightshade 1">NightShade</li>)"
             R"(<li title="enchantment 9, caster 1">Nature Ward  (cast by Veyra)</li></ul></td>)",
             R"(<li title="building 0, state 1">Barracks  -  Built</li>)",
             R"(<li title="building 1, state 255">Armory  -  Not Built</li>)",
         })
        EXPECT_NE(city.find(cell), std::string::npos) << cell << "\nin " << city;

    const std::string orgrim = row(html, "wizards", 1);
    EXPECT_NE(orgrim.find(R"(<td><ul><li title="ability 7, value 1">Sage Master</li></ul></td>)"),
              std::string::npos);
    EXPECT_NE(orgrim.find(R"(<li title="spell 0, state 2">Earth To Mud  -  Can Be Cast</li>)"),
              std::string::npos);
    EXPECT_NE(orgrim.find(R"(<li title="index 12">Storm Edge</li>)"), std::string::npos);
    EXPECT_NE(orgrim.find("<li title=\"realm 0\">Nature: \t1</li>"), std::string::npos);

    const std::string hero = row(html, "units", 0);
    EXPECT_NE(hero.find(R"(<td title="type 0">The Dwarf (Hero Nr. 0)</td>)"), std::string::npos);
    EXPECT_NE(hero.find(R"(<li title="slot_type 1, index 3">Slot 1 (Sword)  -  Thornheart</li>)"),
              std::string::npos);
    const std::string storm_edge = row(html, "items", 12);
    EXPECT_NE(storm_edge.find(R"(<li title="byte 1, bit 3">Lightning</li>)"), std::string::npos);
    EXPECT_NE(storm_edge.find(R"(<li title="byte 3, bit 5">Flaming</li>)"), std::string::npos);
    EXPECT_NE(row(html, "cities", 3).find("<td>&lt;b&gt;&amp;</td>"), std::string::npos);
}

// Lists with a line for every spell or building are folded away; short ones are not.
// A city's buildings: those built first, counted, and the others folded under their number.
TEST(Page, FoldsAwayTheListsOfEverySpellAndTheBuildingsNotBuilt) {
    const std::string html = page_of(small_world());
    EXPECT_NE(row(html, "wizards", 0).find("<td><details><summary>Show all 214</summary><ul><li"),
              std::string::npos);
    const std::string capital = row(html, "cities", 0);
    EXPECT_NE(
        capital.find("<td><p class=\"built\">Built 1 of 33</p><ul><li title=\"building 0, state 1\">"
                     "Barracks  -  Built</li></ul><details><summary>Not built, replaced or destroyed: 32"
                     "</summary><ul><li title=\"building 1, state 255\">Armory  -  Not Built</li>"),
        std::string::npos)
        << capital;
    // Every building built: nothing to fold.
    SaveBuilder built;
    CityFields walled{.name = "Walled", .race = 6, .x = 3, .y = 3, .owner = 5, .size = 2, .population = 4};
    walled.buildings.fill(1);
    built.city(0, walled);
    const std::string all = row(page_of(built), "cities", 0);
    EXPECT_NE(all.find("<p class=\"built\">Built 33 of 33</p>"), std::string::npos) << all;
    EXPECT_EQ(all.find("<details>"), std::string::npos) << all;
    EXPECT_EQ(row(html, "items", 12).find("<details>"), std::string::npos);
    EXPECT_EQ(html.find("<details open"), std::string::npos);
}

// A column for each field some record has: the first wizard has no personality, and only heroes
// have items.
TEST(Page, HasAColumnForEachFieldSomeRecordHas) {
    const std::string html = page_of(small_world());
    EXPECT_NE(between(html, "id=\"wizards-table\"", "</thead>").find(">Personality</button>"),
              std::string::npos);
    EXPECT_NE(row(html, "wizards", 0)
                  .find(R"(<td title="banner_color 2">Purple</td><td></td><td></td><td>12</td>)"),
              std::string::npos);
    EXPECT_NE(row(html, "wizards", 1).find(R"(<td title="personality 2">Aggressive</td>)"),
              std::string::npos);
    EXPECT_NE(between(html, "id=\"units-table\"", "</thead>").find(">Items</button>"), std::string::npos);
    EXPECT_NE(row(html, "units", 1).find(R"(</td><td></td><td data-key="0" title="level 0">)"),
              std::string::npos)
        << "no items for a unit that is no hero";

    SaveBuilder without_heroes;
    without_heroes.unit(1, {.x = 40, .y = 10, .owner = 5});
    const std::string units = between(page_of(without_heroes), "id=\"units-table\"", "</thead>");
    EXPECT_EQ(units,
              "id=\"units-table\"><thead><tr><th scope=\"col\"><button type=\"button\">#</button></th>"
              "<th scope=\"col\"><button type=\"button\">Owner</button></th>"
              "<th scope=\"col\"><button type=\"button\">Unit Icon</button></th>"
              "<th scope=\"col\"><button type=\"button\">Level</button></th>"
              "<th scope=\"col\"><button type=\"button\">Location</button></th>"
              "<th scope=\"col\"><button type=\"button\">Status</button></th>"
              "<th scope=\"col\"><button type=\"button\">Moves Left</button></th>"
              "<th scope=\"col\"><button type=\"button\">Damage</button></th>"
              "<th scope=\"col\"><button type=\"button\">Weapon Type</button></th>"
              "<th scope=\"col\"><button type=\"button\">Special Flags</button></th></tr>");

    // A field only a later record has still has its column, in the description's place; and a
    // field no record in use has, none.
    SaveBuilder hero_later;
    hero_later.wizard(0, {.name = "Veyra"})
        .hero(0, 1, ALDRIC)
        .unit(1, {.x = 40, .y = 10, .owner = 5})
        .unit(2, THE_SAGE);
    const std::string later = page_of(hero_later);
    EXPECT_NE(
        between(later, "id=\"units-table\"", "</thead>")
            .find(">Unit Icon</button></th><th scope=\"col\"><button type=\"button\">Items</button></th>"
                  "<th scope=\"col\"><button type=\"button\">Level</button>"),
        std::string::npos);
    EXPECT_EQ(between(later, "id=\"wizards-table\"", "</thead>").find(">Personality</button>"),
              std::string::npos)
        << "the wizard in the first place alone has none";
}

TEST(Page, OffersToFilterEachTableByTheOwnersItsRowsHave) {
    const std::string html = page_of(small_world());
    // Owners come in number order with "No owner" last, and just those with a row are offered: no
    // item belongs to the rebels, so they are missing here.
    EXPECT_EQ(between(html, "<select class=\"owner-filter\" data-table=\"items-table\">", "</select>"),
              "<select class=\"owner-filter\" data-table=\"items-table\"><option value=\"\">All</option>"
              "<option value=\"0\">Veyra</option><option value=\"1\">Orgrim</option>"
              "<option value=\"none\">No owner</option>");
    // Owner 2 is offered although that wizard is not in use, since city 4 names him; his label
    // falls back to "Error (2)".
    EXPECT_EQ(between(html, "<select class=\"owner-filter\" data-table=\"cities-table\">", "</select>"),
              "<select class=\"owner-filter\" data-table=\"cities-table\"><option value=\"\">All</option>"
              "<option value=\"0\">Veyra</option><option value=\"2\">Error (2)</option>"
              "<option value=\"5\">Rebels</option>");
    EXPECT_NE(html.find("<output class=\"shown\">3 of 3</output>"), std::string::npos);
}

// A name's tab byte is the code page's circle wherever the page shows the name, as in JSON; the
// report's own tab before a spellbook count is the program's text, written as it is.
TEST(Page, ReadsANamesTabByteAsJsonDoesAndKeepsTheReportsOwnTab) {
    SaveBuilder save;
    save.wizard(0, {.name = "Vey\tra", .banner_color = 2, .spellbooks = {5, 0, 0, 0, 0}});
    save.city(0, {.name = "Ash\tHold", .race = 8, .x = 23, .y = 41, .owner = 0, .size = 1, .population = 2});
    const std::string html = page_of(save);
    const std::string wizard = row(html, "wizards", 0);
    EXPECT_NE(wizard.find("<td>Vey\u25CBra</td>"), std::string::npos) << wizard;
    EXPECT_NE(wizard.find(">Nature: \t5</li>"), std::string::npos) << wizard;
    EXPECT_NE(row(html, "cities", 0).find("<td>Ash\u25CBHold</td>"), std::string::npos)
        << row(html, "cities", 0);
    EXPECT_NE(html.find(">Ash\u25CBHold</text>"), std::string::npos) << "the map's label";
    EXPECT_NE(html.find("</svg><a href=\"#wizards-0\">Vey\u25CBra</a></h3>"), std::string::npos)
        << "its card";
    // Outside the spellbooks no tab is written: every other one would be a name's.
    std::size_t tabs = 0;
    for (const char c : html) tabs += c == '\t' ? 1 : 0;
    EXPECT_EQ(tabs, 10U) << "one for each realm's count, in the table and in the summoning circle's title";
}

// Every <title> element of a text, in order.
std::vector<std::string> titles_in(const std::string& markup) {
    std::vector<std::string> titles;
    for (std::size_t at = markup.find("<title>"); at != std::string::npos;
         at = markup.find("<title>", at + 1))
        titles.push_back(markup.substr(at, markup.find("</title>", at) + 8 - at));
    return titles;
}

// The page's map says of each record what the map alone says, though the page's tables write
// the same names with places to wrap: a title is plain text, with no element in it.
TEST(Page, TitlesItsMapAsTheMapAloneDoes) {
    // Brannoc, a hero on the map, holds item 3.
    SaveBuilder long_names = small_world();
    long_names.item(3, {.name = "Abcdefghijklmnopqrstuvwxyz<&>", .icon = 11, .slot_type = 1, .item_type = 1});
    for (const SaveBuilder& save : {long_names, full_game()}) {
        const std::string html = page_of(save);
        std::string map;
        OutputWriter out(string_sink(map), LineEnds::lf);
        write_map(out, *load(save));
        ASSERT_TRUE(out.finish());
        const std::string pieces = between(html, "<figure class=\"planes\">", "</figure>");
        const std::vector<std::string> titles = titles_in(map);
        EXPECT_EQ(titles_in(pieces), titles);
        EXPECT_GT(titles.size(), 2U);
        EXPECT_NE(between(html, "<section class=\"records\"", "</main>").find("<wbr>"), std::string::npos);
    }
    const std::string html = page_of(long_names);
    const std::string hero_title = between(html, "data-table=\"units\" data-index=\"0\"><title>", "</title>");
    EXPECT_NE(hero_title.find("  -  Abcdefghijklmnopqrstuvwxyz&lt;&amp;&gt;\n"), std::string::npos)
        << hero_title;
    EXPECT_NE(row(html, "items", 3).find("Abcdefghijklmnopqrst<wbr>uvwxyz&lt;&amp;&gt;<"), std::string::npos);
}

TEST(Page, SaysOfEachEmptySectionThatNoneIsInUse) {
    const std::string html = page_of(SaveBuilder());
    for (const std::string_view table : {"wizards", "items", "cities", "units"}) {
        const std::string section =
            between(html, "<section class=\"records\" id=\"" + std::string(table), "</section>");
        EXPECT_NE(
            section.find("<span class=\"count\">0</span></h2></div>\n<p class=\"empty\">None in use.</p>"),
            std::string::npos)
            << section;
    }
    // With every section empty there is no table left on the page, not even a bare header.
    EXPECT_EQ(html.find("<table"), std::string::npos);
}

}  // namespace

namespace {
// Names wrap between their words; a run of letters longer than a word gets a place to wrap, and
// is escaped and read as code page 437 like any name.
TEST(BreakableName, LetsALongRunOfLettersWrapAndLeavesWordsWhole) {
    const struct {
        std::string_view saved, markup;
    } cases[] = {
        {"Orgrim Blackmaw", "Orgrim Blackmaw"},
        {"Brindlemere Cinderhollow", "Brindlemere Cinderhollow"},
        {"Item 0 abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO",
         "Item 0 abcdefghijklmnopqrst<wbr>uvwxyzABCDEFGHIJKLMN<wbr>O"},
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"<&>\"abcdefghijklmnopq\x82", "&lt;&amp;&gt;&quot;abcdefghijklmnop<wbr>q\u00E9"},
    };
    for (const auto& c : cases) {
        std::string markup;
        OutputWriter out(string_sink(markup), LineEnds::lf);
        write_breakable_name(out, c.saved);
        EXPECT_TRUE(out.finish());
        EXPECT_EQ(markup, c.markup) << c.saved;
    }
}
}  // namespace
