// Fuzz target: any bytes as a saved game, loaded, reported and translated in memory, with what must hold for
// every file.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.hpp"
#include "savegame/game_tables.hpp"
#include "savegame/loader.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
// A finding: says what broke and aborts, so that libFuzzer keeps the input that got here.
void require(bool holds, const char* broken) {
    if (holds) return;
    std::fprintf(stderr, "qmark fuzz: %s\n", broken);
    std::abort();
}

struct Dump {
    std::string report;
    std::string console;
};

// Loads and reports the bytes with the line ends chosen.
Dump load_and_report(std::span<const std::uint8_t> bytes, GameTables& tables, LineEnds line_ends) {
    load_game_tables(bytes, tables);
    Dump dump;
    ReportWriter out(string_sink(dump.report), line_ends, string_sink(dump.console));
    write_report(out, tables);
    require(out.finish(), "a string sink failed");
    return dump;
}

template <typename Table>
std::size_t records_in_use(const Table& table) {
    return static_cast<std::size_t>(
        std::count_if(table.begin(), table.end(), [](const auto& record) { return record.in_use != 0; }));
}

// Written here from what the report must be, not taken from the report writer, so that a slip
// on either side shows.
struct Section {
    std::string_view progress_line;
    std::string_view header;
};
constexpr std::array<Section, 4> SECTIONS = {{
    {"\n Writing Wizards", "Wizards\n-------\n"},
    {"\n Writing Items", "\nItems In The Game\n-----------------\n"},
    {"\n Writing Cities", "\nCities\n------\n"},
    {"\n Writing Units", "\nUnits\n-----\n"},
}};

// The console of a dump: each section's progress line, then one dot per record it wrote.
std::string expected_console(const GameTables& tables) {
    const std::array<std::size_t, 4> written = {records_in_use(tables.wizards), records_in_use(tables.items),
                                                records_in_use(tables.cities), records_in_use(tables.units)};
    std::string console;
    for (std::size_t section = 0; section < SECTIONS.size(); ++section) {
        console += SECTIONS[section].progress_line;
        console.append(written[section], '.');
    }
    return console;
}

// The headers stand in order, the report opens with the first and ends with a record end or
// the last header, and no text brought a zero byte along (a name read past its end would).
void check_report_frame(const std::string& report) {
    require(report.starts_with(SECTIONS.front().header), "the report does not open with the Wizards header");
    std::size_t from = 0;
    for (const Section& section : SECTIONS) {
        const std::size_t at = report.find(section.header, from);
        require(at != std::string::npos, "a section header is missing or out of order");
        from = at + section.header.size();
    }
    require(report.ends_with("\n\n") || report.ends_with(SECTIONS.back().header),
            "the report ends inside a record");
    require(report.find('\0') == std::string::npos, "the report holds a zero byte");
}

// The report as a dump writes it, with CR LF: the same as with LF, each line feed a CR LF and no
// other byte changed.
void check_line_ends(const std::string& report, const std::string& on_disk) {
    std::size_t at = 0;  // in on_disk
    for (std::size_t line = 0;;) {
        const std::size_t line_end = std::min(report.find('\n', line), report.size());
        const std::size_t length = line_end - line;
        require(on_disk.compare(at, length, report, line, length) == 0,
                "the line-end translation changed a line");
        at += length;
        if (line_end == report.size()) break;
        require(on_disk.compare(at, 2, "\r\n") == 0, "a line feed did not become CR LF");
        at += 2;
        line = line_end + 1;
    }
    require(at == on_disk.size(), "the line-end translation added bytes at the end");
}

// The tables of the first load, and a second set that starts full of stale bytes.
GameTables fresh_tables;
GameTables stale_tables;
// The input cut or padded with zeros to exactly the bytes the loader may read.
std::array<std::uint8_t, SAVED_GAME_BYTES_READ> padded_input;
constexpr unsigned char STALE_BYTE = 0xA5;
constexpr std::size_t SECOND_PASS_ONE_IN = 4;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);

    fresh_tables = GameTables{};
    const Dump dump = load_and_report(input, fresh_tables, LineEnds::lf);
    check_report_frame(dump.report);
    require(dump.console == expected_console(fresh_tables),
            "the console's dots do not match the records in use");

    // A byte past the end reads as 0 and nothing past the tables is read, so the padded or cut
    // input must give the same dump; a load overwrites every field, so stale tables must too; and
    // the report with CR LF must be the same text with its line ends translated. This doubles the time an
    // input takes, so it is done for one input in SECOND_PASS_ONE_IN, picked by its bytes so that a replay
    // does the same.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (std::hash<std::string_view>{}(bytes) % SECOND_PASS_ONE_IN != 0) return 0;
    const std::size_t kept = std::min(size, padded_input.size());
    std::copy_n(data, kept, padded_input.begin());
    std::fill(padded_input.begin() + static_cast<std::ptrdiff_t>(kept), padded_input.end(), std::uint8_t{0});
    std::memset(static_cast<void*>(&stale_tables), STALE_BYTE, sizeof stale_tables);
    const Dump again = load_and_report(padded_input, stale_tables, LineEnds::crlf);
    check_line_ends(dump.report, again.report);
    require(again.console == dump.console, "the console depends on bytes past the tables or on stale tables");
    return 0;
}
