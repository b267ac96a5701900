// quillmark events, run as a user runs it: the real binary on the sample maker's campaign and on
// saves built here, each in a fresh folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "cli/run_quillmark.hpp"
#include "json/schema_validation.hpp"

namespace {
constexpr std::size_t TURNS = 13;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string turn_file(std::size_t turn) {
    std::array<char, 16> name;
    std::snprintf(name.data(), name.size(), "TURN%03zu.GAM", turn);
    return name.data();
}

class CampaignEvents : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempDir;
        const RunResult made =
            run_program(MAKE_SAMPLE_SAVES, folder_->path(), {"--campaign", std::to_string(TURNS), "."});
        ASSERT_EQ(made.exit_status, 0) << made.err;
    }
    static void TearDownTestSuite() { delete folder_; }

    // Every turn, newest first: the events put them back in the order they were written.
    static std::vector<std::string> given(std::vector<std::string> first = {}) {
        for (std::size_t turn = TURNS; turn >= 1; --turn) first.push_back(turn_file(turn));
        return first;
    }
    static RunResult events(const std::vector<std::string>& arguments) {
        std::vector<std::string> line = {"events"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        return run_quillmark(folder_->path(), line);
    }

    static TempDir* folder_;
};
TempDir* CampaignEvents::folder_ = nullptr;

// Over all turns, the events are those of each pair of turns taken alone, one after the other,
// as text and as JSON Lines; and the campaign tells every kind.
TEST_F(CampaignEvents, AllTurnsAreEachPairInTurn) {
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "text");
        const std::vector<std::string> flag =
            json ? std::vector<std::string>{"--json"} : std::vector<std::string>{};
        const RunResult all = events(given(flag));
        EXPECT_EQ(all.exit_status, 0);
        EXPECT_EQ(all.err, "");
        std::string pairs;
        for (std::size_t turn = 2; turn <= TURNS; ++turn) {
            std::vector<std::string> pair = flag;
            pair.push_back(turn_file(turn - 1));
            pair.push_back(turn_file(turn));
            const RunResult alone = events(pair);
            EXPECT_EQ(alone.exit_status, 0);
            pairs += alone.out;
        }
        EXPECT_EQ(all.out, pairs);
        EXPECT_NE(all.out, "");
    }
}

TEST_F(CampaignEvents, JsonLinesTellEveryKindAndFollowTheirSchema) {
    const RunResult all = events(given({"--json"}));
    std::set<std::string> kinds;
    std::string previous_file;
    for (const std::string& line : lines_of(all.out)) {
        const rapidjson::Document event = valid_document(line);
        if (event.HasParseError()) continue;
        kinds.insert(event["kind"].GetString());
        // Grouped by the later file, the earlier named beside it.
        const std::string file = event["file"].GetString();
        const std::string previous = event["previous"].GetString();
        EXPECT_EQ(file.substr(0, 4), "TURN");
        EXPECT_EQ(std::stoi(file.substr(4, 3)), std::stoi(previous.substr(4, 3)) + 1) << line;
        EXPECT_GE(file, previous_file);
        previous_file = file;
    }
    // The schema refuses what is no event: an army without its count, a kind of no event, a
    // city's owner outside the owners.
    for (
        const char* wrong :
        {R"({"file":"b","previous":"a","kind":"armies","wizard":{"index":0,"name":"Veyra"},"change":1})",
         R"({"file":"b","previous":"a","kind":"gold_changed","wizard":{"index":0,"name":"Veyra"}})",
         R"({"file":"b","previous":"a","kind":"city_gone","city":{"index":3,"name":"G"},"owner":{"code":6,"name":"X"}})"}) {
        rapidjson::Document event;
        event.Parse(wrong);
        rapidjson::SchemaValidator validator(quillmark_schema());
        EXPECT_FALSE(event.Accept(validator)) << wrong;
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"city_founded", "city_taken", "city_gone", "building_completed",
                                            "building_lost", "enchantment_cast", "enchantment_ended",
                                            "spell_learned", "research_changed", "hero_joined", "hero_fell",
                                            "item_made", "item_gone", "wizard_gone", "armies"}));
}

// The text: a heading for each later save with events, the events indented beneath it.
TEST_F(CampaignEvents, TextGroupsTheEventsUnderTheLaterSave) {
    const RunResult pair = events({turn_file(8), turn_file(9)});
    EXPECT_EQ(pair.out,
              "TURN009.GAM (after TURN008.GAM)\n"
              "  Stream Of Life on Tarn Hollow ended (cast by Veyra)\n"
              "  Veyra learned Stone Giant\n"
              "  Orgrim Blackmaw learned Doom Bolt\n"
              "  Orgrim Blackmaw learned Magic Vortex\n"
              "  Selwyn Ashgrove learned Giant Spiders\n"
              "  Kethra the Pale learned Enchant Road\n"
              "  Kethra the Pale learned Flight\n"
              "  Veyra now researches Iron Skin\n"
              "  Orgrim Blackmaw now researches Efreet\n"
              "  Selwyn Ashgrove now researches Change Terrain\n"
              "  Kethra the Pale now researches Wind Mastery\n"
              "  Veyra's Linnea The Huntress fell\n"
              "  Veyra: 22 units (+1)\n");
    // As given, the pairs follow the command line, newest first here.
    const RunResult backwards = events({"--as-given", turn_file(3), turn_file(2), turn_file(1)});
    const std::vector<std::string> lines = lines_of(backwards.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "TURN002.GAM (after TURN003.GAM)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TURN001.GAM (after TURN002.GAM)"), lines.end());
    // A save and itself: nothing happened, and nothing is written.
    const RunResult same = events({turn_file(4), turn_file(4)});
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(same.exit_status, 0);
    // -o OUT holds the same bytes as standard output.
    const RunResult written = events({"-o", "events.txt", turn_file(8), turn_file(9)});
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(read_file(folder_->path() / "events.txt"), pair.out);
}

// A save shorter than a saved game is named with check's warning, and its events still told; a
// file that cannot be read is said, the saves beside it compared with each other, and the run
// ends with status 1.
TEST(EventsCommand, ShortAndMissingFilesAreSaidAndTheRestTold) {
    TempDir dir;
    SaveBuilder older;
    older.wizard(0, {.name = "Veyra", .spellbooks = {1, 0, 0, 0, 0}});
    SaveBuilder newer = older;
    newer.city(0, {.name = "Tarn Hollow", .x = 3, .y = 4, .size = 1, .population = 2});
    older.write(dir / "a.GAM");
    newer.write(dir / "b.GAM", 40000);
    const RunResult short_one = run_quillmark(dir.path(), {"events", "--as-given", "a.GAM", "b.GAM"});
    EXPECT_EQ(short_one.out, "b.GAM (after a.GAM)\n  Veyra founded Tarn Hollow (Arcanus, 3X 4Y)\n");
    EXPECT_EQ(
        short_one.err,
        "quillmark: b.GAM: 40000 bytes, shorter than the 78892 bytes that hold every field; the missing "
        "bytes read as 0\n");
    EXPECT_EQ(short_one.exit_status, 0);

    const RunResult missing =
        run_quillmark(dir.path(), {"events", "--as-given", "a.GAM", "gone.GAM", "b.GAM"});
    EXPECT_EQ(missing.out, short_one.out);
    EXPECT_NE(missing.err.find("quillmark: gone.GAM: "), std::string::npos) << missing.err;
    EXPECT_EQ(missing.exit_status, 1);
}
}  // namespace
