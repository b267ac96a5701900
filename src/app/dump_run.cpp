// One whole dump: the file checks, reading the save, the report file, the console, the status.
#include "app/dump_run.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console.hpp"
#include "platform/files.hpp"
#include "report/report.hpp"
#include "savegame/loader.hpp"

namespace {
constexpr std::string_view COULD_NOT_READ = "\n Could not open %s for reading!!\tDump aborted.\n";
constexpr std::string_view COULD_NOT_CREATE = "\n Could not create %s!!\tDump aborted.\n";
constexpr std::string_view COULD_NOT_WRITE = "\n Could not write %s!!\tDump aborted.\n";
constexpr std::string_view LOADING = "\n Loading Saved Game %s...\n";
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

// Prints a console text with `value` in place of its "%s".
void say(std::string_view text, std::string_view value) {
    std::string message(text);
    message.replace(message.find("%s"), 2, value);
    console_write(message);
}

int abort_dump(std::string_view message, const char* name) {
    say(message, name);
    return ABORTED;
}

bool write_to_report(void* report, std::string_view bytes) {
    return write_to(*static_cast<ReplacementFile*>(report), bytes);
}

bool write_to_console(void*, std::string_view text) {
    console_write(text);
    return true;
}

// What one dump holds in memory: the saved game, as much of it as is ever read, and its tables.
// Once the tables are loaded the saved game's bytes are not needed, and the report is gathered in
// the same memory on its way to the file: fewer pages to touch.
struct DumpMemory {
    std::array<char, ReportWriter::BUFFER_BYTES> bytes;
    GameTables tables;

    // Every byte the loader reads lies within this many bytes of the start of the file.
    std::span<std::uint8_t, SAVED_GAME_BYTES_READ> saved_game() {
        return std::span<std::uint8_t, SAVED_GAME_BYTES_READ>(reinterpret_cast<std::uint8_t*>(bytes.data()),
                                                              SAVED_GAME_BYTES_READ);
    }
};
static_assert(ReportWriter::BUFFER_BYTES >= SAVED_GAME_BYTES_READ);
}  // namespace

int dump_game(std::uint16_t game_number) {
    // The whole saved game is read before anything is created: a save that cannot be read
    // leaves every file as it was.
    const auto saved_game = file_name(game_number, ".GAM");
    const std::unique_ptr<DumpMemory> memory(new DumpMemory);
    const auto length = read_regular_file(saved_game.data(), memory->saved_game());
    if (!length) return abort_dump(COULD_NOT_READ, saved_game.data());

    // The report is written to a new file that replaces SAVEn.DMP only once it is complete.
    ignore_file_size_signal();
    const auto report_name = file_name(game_number, ".DMP");
    auto report = create_replacement(report_name.data());
    if (!report) return abort_dump(COULD_NOT_CREATE, report_name.data());

    say(LOADING, std::string_view(&saved_game[4], 1));
    load_game_tables(memory->saved_game().first(*length), memory->tables);
    say(CREATING, report_name.data());

    // After a failed write nothing more is written or shown, and the new file is removed.
    const auto out_memory =
        std::make_unique<ReportWriter>(memory->bytes, OutputSink{write_to_report, &*report}, LineEnds::crlf,
                                       OutputSink{write_to_console, nullptr});
    ReportWriter& out = *out_memory;
    write_report(out, memory->tables);
    if (!out.finish()) {
        discard(*report);
        return abort_dump(COULD_NOT_WRITE, report_name.data());
    }
    if (!put_in_place(*report)) return abort_dump(COULD_NOT_WRITE, report_name.data());
    console_write(DONE);
    return COMPLETED;
}
