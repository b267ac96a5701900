// One whole dump: checks, the report file, loading, the four sections, the last message.
#include <array>
#include <string>
#include <string_view>

#include "platform/console.hpp"
#include "platform/files.hpp"
#include "report/report.hpp"
#include "savegame/loader.hpp"

namespace {
constexpr std::string_view COULD_NOT_READ = "\n Could not open %s for reading!!\tDump aborted.\n";
constexpr std::string_view COULD_NOT_CREATE = "\n Could not create %s!!\tDump aborted.\n";
constexpr std::string_view COULD_NOT_OPEN = "\n Could not open %s for writing!!\tDump aborted.\n";
constexpr std::string_view COULD_NOT_WRITE = "\n Could not write %s!!\tDump aborted.\n";
constexpr std::string_view CREATING = " Creating %s...";
constexpr std::string_view DONE = "\n Done!\n";

constexpr int COMPLETED = 0;
constexpr int ABORTED = 1;

// "SAVEn.GAM" or "SAVEn.DMP" for a game number n in 1..9, zero-terminated.
std::array<char, 10> file_name(std::uint16_t game_number, std::string_view extension) {
    std::array<char, 10> name{'S', 'A', 'V', 'E', static_cast<char>('0' + game_number % 10)};
    extension.copy(name.data() + 5, extension.size());
    return name;
}

// Prints a console text with the file name in place of its "%s".
void say(std::string_view text, const char* name) {
    std::string message(text);
    message.replace(message.find("%s"), 2, name);
    console_write(message);
}

int abort_dump(std::string_view message, const char* name) {
    say(message, name);
    return ABORTED;
}
}  // namespace

int dump_game(std::uint16_t game_number) {
    const auto saved_game = file_name(game_number, ".GAM");
    if (!is_readable_file(saved_game.data())) return abort_dump(COULD_NOT_READ, saved_game.data());

    const auto report_name = file_name(game_number, ".DMP");
    if (!create_empty_file(report_name.data())) return abort_dump(COULD_NOT_CREATE, report_name.data());
    make_owner_read_write(report_name.data());
    auto report = open_text_file_for_append(report_name.data());
    if (!report) return abort_dump(COULD_NOT_OPEN, report_name.data());

    load_saved_game(game_number, game_tables);
    say(CREATING, report_name.data());

    // The report reaches its file in parts as it is written; after a failed write nothing more
    // is written, and the report is closed before the run counts as done.
    bool written = true;
    const auto write_part = [&](std::string_view part) { written = written && write_text(*report, part); };
    ReportWriter out;
    out.report.reserve(2 * ReportWriter::DRAIN_BYTES);
    out.drain = write_part;
    write_report(out, game_tables);
    console_write(out.console);
    write_part(out.report);
    if (!close_text_file(*report) || !written) return abort_dump(COULD_NOT_WRITE, report_name.data());
    console_write(DONE);
    return COMPLETED;
}
