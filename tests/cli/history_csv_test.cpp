// quillmark history --csv, run on saves whose names a spreadsheet would take for formulas: each
// such text cell begins with an apostrophe, numbers stay as they are, and --raw keeps the text as
// stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "run_quillmark.hpp"

namespace {
// A text as stored, and its cell as the CSV writes it: guarded, then with --raw.
struct TextCase {
    std::string_view stored;
    std::string_view guarded;
    std::string_view raw;
};
// clang-format off
constexpr TextCase NAME_CASES[] = {
    {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\"", "\"=HYPERLINK(\"\"x\"\")\""},
    {"+SUM(1,2)",         "\"'+SUM(1,2)\"",             "\"+SUM(1,2)\""},
    {"-2+3",              "'-2+3",                      "-2+3"},
    {"@SUM(A1)",          "'@SUM(A1)",                  "@SUM(A1)"},
    // Only the first character counts, and an apostrophe of the name's own is left alone.
    {"Veyra=1",           "Veyra=1",                    "Veyra=1"},
    {"'Quoted",           "'Quoted",                    "'Quoted"},
    // A saved name's control bytes are code page 437's pictures, never a tab or a line end.
    {"\tTab",             "\u25cbTab",                  "\u25cbTab"},
};
// A file's name may begin with anything.
constexpr TextCase FILE_CASES[] = {
    {"=1+1.GAM",  "'=1+1.GAM",     "=1+1.GAM"},
    {"\tTab.GAM", "'\tTab.GAM",    "\tTab.GAM"},
    {"\rCR.GAM",  "\"'\rCR.GAM\"", "\"\rCR.GAM\""},
    {"-.GAM",     "'-.GAM",        "-.GAM"},
};
// clang-format on

// The file's and the wizard's name, and the fame and gold columns, of each row after the header.
struct Cells {
    std::string file, name, fame, gold;
    friend bool operator==(const Cells&, const Cells&) = default;
};
void PrintTo(const Cells& cells, std::ostream* out) {
    *out << "{" << testing::PrintToString(cells.file) << ", " << testing::PrintToString(cells.name) << ", "
         << cells.fame << ", " << cells.gold << "}";
}

// The cells of a row of the CSV as written (fields split by commas outside quotes), the quotes
// left in.
std::vector<std::string> fields_of(std::string_view row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : row) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::vector<Cells> rows_of(const std::string& csv) {
    std::vector<std::string> rows;
    std::size_t at = 0;
    bool quoted = false;
    std::string row;
    for (; at < csv.size(); ++at) {
        if (csv[at] == '"') quoted = !quoted;
        if (!quoted && csv.compare(at, 2, "\r\n") == 0) {
            rows.push_back(row);
            row.clear();
            ++at;
            continue;
        }
        row += csv[at];
    }
    EXPECT_TRUE(row.empty()) << "the CSV does not end with a line end";
    std::vector<Cells> cells;
    const std::vector<std::string> header = fields_of(rows.at(0));
    const auto column = [&header](std::string_view name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const std::vector<std::string> fields = fields_of(rows[n]);
        EXPECT_EQ(fields.size(), header.size()) << rows[n];
        if (fields.size() != header.size()) continue;
        cells.push_back(
            {fields[column("file")], fields[column("name")], fields[column("fame")], fields[column("gold")]});
    }
    return cells;
}

TEST(HistoryCsv, TextThatASpreadsheetWouldRunBeginsWithAnApostropheAndNumbersStayAsTheyAre) {
    TempDir dir;
    // One save a case, each with its wizard of that name, or in a file of that name, and
    // figures below zero.
    std::vector<std::string> files;
    std::vector<Cells> guarded, raw;
    const auto add = [&](std::string_view file, const TextCase& name, const TextCase& path) {
        const auto n = static_cast<int>(files.size());
        const std::string gold = std::to_string(-7 - n);
        SaveBuilder save;
        save.wizard(0, {.name = name.stored, .fame = -3, .gold = static_cast<std::int16_t>(-7 - n)});
        files.emplace_back(file);
        save.write(dir / files.back());
        guarded.push_back({std::string(path.guarded), std::string(name.guarded), "-3", gold});
        raw.push_back({std::string(path.raw), std::string(name.raw), "-3", gold});
    };
    for (std::size_t n = 0; n < std::size(NAME_CASES); ++n) {
        const std::string file = "SAVE" + std::to_string(n + 1) + ".GAM";
        add(file, NAME_CASES[n], {file, file, file});
    }
    for (const TextCase& file : FILE_CASES) add(file.stored, {"Veyra", "Veyra", "Veyra"}, file);
    std::vector<std::string> arguments = {"history", "--csv", "--as-given", "--"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const RunResult plain = run_quillmark(dir.path(), arguments);
    EXPECT_EQ(plain.exit_status, 0) << plain.err;
    EXPECT_EQ(rows_of(plain.out), guarded);
    arguments.insert(arguments.begin() + 2, "--raw");
    const RunResult as_stored = run_quillmark(dir.path(), arguments);
    EXPECT_EQ(as_stored.exit_status, 0) << as_stored.err;
    EXPECT_EQ(rows_of(as_stored.out), raw);
    // --raw is a CSV's option only.
    const RunResult alone = run_quillmark(dir.path(), {"history", "--raw", files[1]});
    EXPECT_EQ(alone.exit_status, 2);
    EXPECT_EQ(alone.out, "");
}
}  // namespace
