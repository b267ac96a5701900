// quillmark layout and quillmark bytes, run as a user runs them: the layout's JSON against its
// schema and against the bytes the loader really reads, and the field each byte is said to be.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/run_quillmark.hpp"
#include "json/schema_validation.hpp"
#include "layout/record_hex.hpp"
#include "savegame/loader.hpp"

namespace {
// Every byte of the file set, so that a byte taken from the wrong place shows.
SaveBuilder noisy_game_for_hex() {
    SaveBuilder save;
    std::string bytes(SaveBuilder::file_size, '\0');
    // The multiplier 7 is odd, so the low bytes run through all 256 values before they repeat, and
    // neighbours always differ: byte 0 is 3, byte 1 is 10, byte 36 is 255 and byte 37 wraps to 6.
    // The owner of units[0], at 46903, comes out as 132, far outside 0..5, so values that mean
    // nothing in the game are tried too.
    for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>(at * 7 + 3);
    save.bytes_at(0, bytes);
    return save;
}

std::string layout_json() {
    // No saved game is written here: the layout must come without one.
    TempDir dir;
    const RunResult run = run_quillmark(dir.path(), {"layout", "--json"});
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns a string. After a failure the output is still handed on to the
    // caller.
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    return run.out;
}

TEST(LayoutJson, IsValidAgainstItsSchema) { valid_document(layout_json()); }

// The bytes a load depends on, found by the loader itself: set alone in a file of zeros, a byte
// it reads changes what it loads.
std::vector<bool> bytes_the_loader_reads() {
    const std::vector<std::uint8_t> zeros(SAVED_GAME_BYTES, 0);
    const auto reference = std::make_unique<GameTables>();
    load_game_tables(zeros, *reference);
    std::vector<bool> read(SAVED_GAME_BYTES, false);
    std::vector<std::uint8_t> file = zeros;
    // One object is filled again by every load, so the comparison below relies on a load leaving
    // nothing behind from the load before it.
    const auto tables = std::make_unique<GameTables>();
    for (std::size_t at = 0; at < file.size(); ++at) {
        // One byte at a time is nonzero, so a difference from the reference can come from this
        // byte alone. The high byte of a wider number shows as well: a 1 there makes an s16 256.
        file[at] = 1;
        load_game_tables(file, *tables);
        read[at] = !(*tables == *reference);
        // Put back before the next byte is tried; otherwise every later load would differ from the
        // reference and every later byte would count as read.
        file[at] = 0;
    }
    return read;
}

TEST(LayoutJson, ItsFieldsAreTheBytesTheLoaderReadsAndItsUnreadRangesTheRest) {
    const rapidjson::Document layout = valid_document(layout_json());
    const std::uint32_t length = layout["bytes"].GetUint();
    // ASSERT, because the loop at the end indexes a vector of SAVED_GAME_BYTES entries by offsets
    // below this length.
    ASSERT_EQ(length, SAVED_GAME_BYTES);
    // Sets of file offsets, so that a byte lying in two tables counts once: the last city overlaps
    // the first unit, and heroes lie inside the wizards' records. A byte that one table reads and
    // another lists as unread lands in both sets and fails below.
    std::set<std::uint32_t> read;
    std::set<std::uint32_t> unread;
    // Offsets of ranges are relative to their holder: base is 0 for the file's own ranges and the
    // record's offset for those of a table.
    const auto add_unread = [&](const rapidjson::Value& ranges, std::uint32_t base) {
        for (const auto& range : ranges.GetArray())
            for (std::uint32_t b = 0; b < range["size"].GetUint(); ++b)
                unread.insert(base + range["offset"].GetUint() + b);
    };
    add_unread(layout["unread"], 0);
    for (const auto& table : layout["tables"].GetArray()) {
        SCOPED_TRACE(table["name"].GetString());
        const std::uint32_t per_group = table["per_group"].GetUint();
        for (std::uint32_t i = 0; i < table["count"].GetUint(); ++i) {
            // Records may come in groups with other data between them, so the whole groups before
            // this one are stepped over first, then the records within it. The integer division
            // has to come before the multiplication. With six records of 28 bytes to a group and
            // groups 1224 bytes apart, heroes[29] is entry 5 of group 4: 2654 + 4 * 1224 + 5 * 28
            // = 7690, the offset the bytes command gives for it.
            const std::uint32_t record = table["offset"].GetUint() +
                                         i / per_group * table["group_stride"].GetUint() +
                                         i % per_group * table["record_size"].GetUint();
            add_unread(table["unread"], record);
            for (const auto& field : table["fields"].GetArray())
                for (std::uint32_t entry = 0; entry < field["count"].GetUint(); ++entry)
                    for (std::uint32_t b = 0; b < field["size"].GetUint(); ++b)
                        read.insert(record + field["offset"].GetUint() + entry * field["stride"].GetUint() +
                                    b);
        }
    }
    // Each byte of the file is read or not read, never both; all of them add up to its length.
    for (const std::uint32_t at : read)
        EXPECT_EQ(unread.count(at), 0u) << "byte " << at << " read and unread";
    // With no byte in both sets, sizes that add up to the length mean that no byte has been left
    // unnamed.
    EXPECT_EQ(read.size() + unread.size(), length);
    // The set is ordered, so its last element is the highest offset read. Unread bytes at the end
    // of the file do not count towards bytes_read.
    EXPECT_EQ(*read.rbegin() + 1, layout["bytes_read"].GetUint());
    const std::vector<bool> loader_reads = bytes_the_loader_reads();
    // Stops after ten mismatches: one misplaced field in a table of many records would otherwise
    // fail at every record.
    std::size_t wrong = 0;
    for (std::uint32_t at = 0; at < length && wrong < 10; ++at)
        if (loader_reads[at] != (read.count(at) == 1)) {
            // Says what the loader does with the byte; the layout claims the opposite.
            ADD_FAILURE() << "byte " << at
                          << (loader_reads[at] ? " is read by the loader" : " is not read by the loader");
            ++wrong;
        }
}

// The page's bytes of a record, rebuilt from its loaded members: the file's own at every byte
// the loader reads, ".." at every other.
TEST(RecordHex, IsTheFilesBytesWhereTheLoaderReadsThem) {
    const rapidjson::Document layout = valid_document(layout_json());
    // Worked out once for all the games, since it depends on the loader and not on what a save
    // holds.
    const std::vector<bool> loader_reads = bytes_the_loader_reads();
    for (const SaveBuilder& save : {sample_game(), full_game(), noisy_game_for_hex()}) {
        const auto tables = std::make_unique<GameTables>();
        load_game_tables(save.bytes(), *tables);
        for (const TableLayout& table : TABLE_LAYOUTS) {
            if (table.table == GameTable::heroes) continue;  // in their wizards' records
            // The first, middle and last record, for units 0, 500 and 999: a wrong stride that
            // does no harm at index 0 shows at the others.
            for (const std::size_t index :
                 {std::size_t{0}, std::size_t{table.count / 2}, std::size_t{table.count - 1}}) {
                const std::string hex = record_hex(table.table, index, *tables);
                // Two characters for each byte. ASSERT, because substr below throws when it starts
                // past the end of a string that is too short.
                ASSERT_EQ(hex.size(), 2 * table.record_size);
                const std::uint32_t record = table.record_offset(index);
                for (std::uint32_t at = 0; at < table.record_size; ++at) {
                    // Starts as the mark of an unread byte and is overwritten with two hex digits
                    // if the loader reads it; the third char is the terminator.
                    char expected[3] = {'.', '.', 0};
                    // The unit table's first 4 bytes are the last city's too: neither reads them.
                    if (loader_reads[record + at])
                        std::snprintf(expected, sizeof expected, "%02x", save.bytes()[record + at]);
                    EXPECT_EQ(hex.substr(2 * at, 2), expected)
                        << table.name() << "[" << index << "] byte " << at;
                }
            }
        }
    }
}

// The JSON supplies the names and the ksy text is searched for them as plain text, not parsed, so
// the patterns depend on its exact indentation and line ends.
TEST(LayoutKsy, NamesEveryTableAndFieldAsTheJsonDoes) {
    TempDir dir;
    const RunResult run = run_quillmark(dir.path(), {"layout", "--ksy"});
    EXPECT_EQ(run.exit_status, 0);
    const rapidjson::Document layout = valid_document(layout_json());
    for (const auto& table : layout["tables"].GetArray()) {
        const std::string name = table["name"].GetString();
        // A table that begins inside another (the units, in the last city) is read from its offset.
        EXPECT_TRUE(run.out.find("- id: " + name + "\n") != std::string::npos ||
                    run.out.find("\n  " + name + ":\n    pos: ") != std::string::npos)
            << name;
        for (const auto& field : table["fields"].GetArray()) {
            const std::string field_name = field["name"].GetString();
            // The line end in the pattern keeps a name from matching a longer one that starts with
            // it.
            const bool in_seq = run.out.find("- id: " + field_name + "\n") != std::string::npos;
            // A field's instance is nested deeper than a table's: its name is indented by six
            // spaces and its pos by eight, against two and four.
            const bool an_instance =
                run.out.find("\n      " + field_name + ":\n        pos: ") != std::string::npos;
            EXPECT_TRUE(in_seq || an_instance) << name << "." << field_name;
        }
    }
}

// The sample's bytes at a table of offsets: a field of each kind, a list's entry and the byte
// its stride leaves unread, the first and last byte of each table, bytes read by no field, one
// before the first table and one past the end.
TEST(BytesAt, NamesTheFieldThatHoldsEachByte) {
    TempDir dir;
    sample_game().write(dir / "SAVE1.GAM");
    // From offset to the whole output expected. Cities are 114 bytes each, so cities[99] begins at
    // 35500 + 99 * 114 = 46786 and ends at 46900, four bytes into the units that begin at 46896.
    // That is why 46896 and 46899 are answered with two records, as bytes 110 and 113 of the city,
    // and 46903 with one.
    const std::map<std::uint32_t, std::string> cases = {
        {0, "0: in no record: not read\n"},
        {2535, "2535: in no record: not read\n"},
        {2536, "2536: byte 0 of wizards[0] (at offset 2536): wizards[0].portrait, u8 = 9 (Freya)\n"},
        {2537,
         "2537: byte 1 of wizards[0] (at offset 2536): byte 0 of wizards[0].name, text of 20 bytes = "
         "\"Veyra\"\n"},
        {2573, "2573: byte 37 of wizards[0] (at offset 2536): byte 1 of wizards[0].fame, s16 = 12\n"},
        {2626, "2626: byte 90 of wizards[0] (at offset 2536): wizards[0].spellbooks[0] (Nature), u8 = 5\n"},
        {2627, "2627: byte 91 of wizards[0] (at offset 2536): not read\n"},
        {3145,
         "3145: byte 609 of wizards[0] (at offset 2536): byte 3 of wizards[0].skill_points, s32 = 150\n"},
        {2654, "2654: byte 0 of heroes[0] (at offset 2654): byte 0 of heroes[0].unit_index, s16 = 0\n"},
        {7717, "7717: byte 27 of heroes[29] (at offset 7690): not read\n"},
        {8655, "8655: byte 1223 of wizards[4] (at offset 7432): not read\n"},
        {28600,
         "28600: byte 0 of items[0] (at offset 28600): byte 0 of items[0].name, text of 31 bytes = \"\"\n"},
        {28630, "28630: byte 30 of items[0] (at offset 28600): items[0].icon, u8 = 0 (Sword Nr.1)\n"},
        {35499, "35499: byte 49 of items[137] (at offset 35450): items[137].powers[3], bits = 0\n"},
        {35500,
         "35500: byte 0 of cities[0] (at offset 35500): byte 0 of cities[0].name, text of 14 bytes = \"Tarn "
         "Hollow\"\n"},
        {35550,
         "35550: byte 50 of cities[0] (at offset 35500): cities[0].buildings[16] (Alchemist's Guild), u8 = 1 "
         "(Built)\n"},
        {46896,
         "46896: byte 0 of units[0] (at offset 46896): not read\nalso byte 110 of cities[99], which does not "
         "read it "
         "either\n"},
        {46899,
         "46899: byte 3 of units[0] (at offset 46896): not read\nalso byte 113 of cities[99], which does not "
         "read it "
         "either\n"},
        {46903, "46903: byte 7 of units[0] (at offset 46896): units[0].owner, u8 = 0 (Veyra)\n"},
        {46906, "46906: byte 10 of units[0] (at offset 46896): units[0].hero_slot, s8 = 0\n"},
        {46907, "46907: byte 11 of units[0] (at offset 46896): not read\n"},
        {46923,
         "46923: byte 27 of units[0] (at offset 46896): units[0].flags, bits = 1 (weapon type Magical)\n"},
        {78895, "78895: byte 31 of units[999] (at offset 78864): not read\n"},
        {78896, "78896: past the end of the file (78896 bytes); in no record: not read\n"},
    };
    for (const auto& [offset, expected] : cases) {
        const RunResult run =
            run_quillmark(dir.path(), {"bytes", "--at", std::to_string(offset), "SAVE1.GAM"});
        // Holds for the offset past the end as well: it gets an answer, not an error.
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, expected);
    }
}

TEST(BytesAt, JsonNamesTheSameField) {
    TempDir dir;
    sample_game().write(dir / "SAVE1.GAM");
    // 2648 is 112 bytes past the start of wizards[0] at 2536, the record byte expected below.
    const RunResult run = run_quillmark(dir.path(), {"bytes", "--at", "2648", "--json", "SAVE1.GAM"});
    rapidjson::Document json;
    json.Parse(run.out.c_str());
    // ASSERT, because looking up members in a document that failed to parse is not allowed by
    // RapidJSON.
    ASSERT_FALSE(json.HasParseError()) << run.out;
    EXPECT_STREQ(json["format"].GetString(), "quillmark-bytes/1");
    EXPECT_STREQ(json["record"]["table"].GetString(), "wizards");
    EXPECT_EQ(json["record"]["byte"].GetUint(), 112u);
    EXPECT_STREQ(json["field"]["name"].GetString(), "wizards[0].abilities[12]");
    EXPECT_STREQ(json["field"]["entry_words"].GetString(), "Node Mastery");
    EXPECT_TRUE(json["read"].GetBool());
}

TEST(BytesRecord, DumpsTheRecordWithTheFieldsOfEachLine) {
    TempDir dir;
    SaveBuilder save;
    // Values chosen to be told apart in the dump: experience 0x150 is stored low byte first as 50
    // 01 and printed as 336, hero_slot -1 is the byte ff, and flags 0x41 sets two bits, each with
    // words of its own.
    save.unit(12, {.x = 28,
                   .y = 40,
                   .plane = 1,
                   .owner = 5,
                   .total_moves = 2,
                   .type = 184,
                   .hero_slot = -1,
                   .level = 2,
                   .experience = 0x150,
                   .damage = 12,
                   .flags = 0x41})
        .write(dir / "SAVE1.GAM");
    const RunResult run = run_quillmark(dir.path(), {"bytes", "--record", "units[12]", "SAVE1.GAM"});
    EXPECT_EQ(run.err, "");
    // The width of all that stands before the fields on a dump line: 8 for the offset, 48 for the
    // hex with its middle gap, 2 spaces, 18 for the text between its bars and 2 more spaces. It
    // counts characters, not bytes, as the symbols in the text column take several bytes in UTF-8.
    const std::string pad(78, ' ');
    // units[12] is at 46896 + 12 * 32 = 47280, and its 32 bytes make two lines of 16. A field is
    // listed at the line that holds its bytes, the first beside the hex and the others padded
    // below it. Zero bytes show as dots and the rest as code page 437 characters; ff is a no-break
    // space, written as escapes because it could not be seen here.
    EXPECT_EQ(
        run.out,
        " 47280  00 00 00 00 1c 28 01 05  02 b8 ff 00 00 00 00 00  |....∟(☺♣☻╕\xC2\xA0.....|  units[12].x = "
        "28\n" +
            pad + "units[12].y = 40\n" + pad + "units[12].plane = 1 (Myrror)\n" + pad +
            "units[12].owner = 5 (Rebels)\n" + pad + "units[12].total_moves = 2\n" + pad +
            "units[12].type = 184 (Stone Giant)\n" + pad + "units[12].hero_slot = -1\n" + pad +
            "units[12].moves_left = 0\n" + pad + "units[12].dest_x = 0\n" + pad + "units[12].dest_y = 0\n" +
            pad + "units[12].status = 0 (Ready)\n" +
            " 47296  02 00 50 01 00 0c 00 00  00 00 00 41 00 00 00 00  |☻.P☺.♀.....A....|  units[12].level = "
            "2 (Veteran)\n" +
            pad + "units[12].experience = 336\n" + pad + "units[12].damage = 12\n" + pad +
            "units[12].flags = 65 (weapon type Magical, This unit is in Stasis)\n");
}

TEST(BytesRecord, ARecordLeftOutSaysWhy) {
    TempDir dir;
    SaveBuilder().unit(17, {.owner = 7}).write(dir / "SAVE1.GAM");
    const RunResult text = run_quillmark(dir.path(), {"bytes", "--record", "units[17]", "SAVE1.GAM"});
    // Only the first line is compared: the reason comes ahead of the dump.
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
              "units[17] at offset 47440 is left out: owner 7 is not 0..5");
    // 47447 is the owner byte itself, byte 7 of the record at 46896 + 17 * 32 = 47440. Here the
    // reason follows the field's line, and the raw 7 is still shown, without a name.
    const RunResult at = run_quillmark(dir.path(), {"bytes", "--at", "47447", "SAVE1.GAM"});
    EXPECT_EQ(at.out,
              "47447: byte 7 of units[17] (at offset 47440): units[17].owner, u8 = 7\n"
              "units[17] at offset 47440 is left out: owner 7 is not 0..5\n");
    const RunResult json =
        run_quillmark(dir.path(), {"bytes", "--record", "units[17]", "--json", "SAVE1.GAM"});
    rapidjson::Document document;
    document.Parse(json.out.c_str());
    ASSERT_FALSE(document.HasParseError());
    // ASSERT, because the next line takes the first element.
    ASSERT_EQ(document["left_out"].Size(), 1u);
    EXPECT_STREQ(document["left_out"][0]["why"].GetString(), "owner 7 is not 0..5");
    EXPECT_EQ(document["offset"].GetUint(), 47440u);
    EXPECT_EQ(document["size"].GetUint(), 32u);
    // A record left out still lists all its fields, the same 15 that the dump of units[12] prints:
    // 11 on its first line and 4 on its second.
    EXPECT_EQ(document["fields"].Size(), 15u);
}

TEST(BytesRecord, RefusesANameThatIsNoRecord) {
    TempDir dir;
    // The save is there to be opened, which leaves the record's name as the only thing to refuse.
    SaveBuilder().write(dir / "SAVE1.GAM");
    // No index, one past the last unit and the last hero, an unknown table, a negative index, text
    // after the bracket and an empty index.
    for (const std::string name :
         {"units", "units[1000]", "heroes[30]", "towns[1]", "units[-1]", "units[1]x", "units[]"}) {
        SCOPED_TRACE(name);
        const RunResult run = run_quillmark(dir.path(), {"bytes", "--record", name, "SAVE1.GAM"});
        EXPECT_EQ(run.exit_status, 2);
        // Nothing may reach standard output on a refusal; the message, which repeats the name as
        // it was given, goes to standard error.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--record " + name + ": not a record"), std::string::npos) << run.err;
    }
}
}  // namespace
