// How fast a full dump runs: loading the tables from the saved game's bytes, writing the report
// through the writer, both, and the whole dump with its file reads and writes, each on the fully
// populated saved game.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <streambuf>
#include <string_view>
#include <vector>

#include "app/dump_run.hpp"
#include "platform/console.hpp"
#include "report/report.hpp"
#include "report/report_writer.hpp"
#include "sample_saves.hpp"
#include "savegame/game_tables.hpp"
#include "savegame/loader.hpp"
#include "temp_dir.hpp"

namespace {
constexpr std::uint16_t GAME_NUMBER = 1;
constexpr const char* SAVED_GAME = "SAVE1.GAM";

// Writes straight to a file descriptor, sharing its file position with every other user of it.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {}

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        for (std::string_view rest(bytes, static_cast<std::size_t>(count)); !rest.empty();) {
            const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return 0;
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        return count;
    }
    int_type overflow(int_type byte) override {
        if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
        const char one = traits_type::to_char_type(byte);
        return xsputn(&one, 1) == 1 ? byte : traits_type::eof();
    }

private:
    int descriptor_;
};

// The full saved game's bytes, as a dump reads them from its file.
const std::vector<std::uint8_t>& saved_game_bytes() {
    static const std::vector<std::uint8_t> bytes = full_game().bytes();
    return bytes;
}

// Large, so each table lives on the heap as it does in a dump.
std::unique_ptr<GameTables> loaded_tables() {
    auto tables = std::make_unique<GameTables>();
    load_game_tables(saved_game_bytes(), *tables);
    return tables;
}

// Takes the report's bytes and counts them, so that the benchmark measures the writer, not a copy.
bool count_bytes(void* count, std::string_view bytes) {
    *static_cast<std::size_t*>(count) += bytes.size();
    benchmark::DoNotOptimize(bytes.data());
    return true;
}

// The report as it reaches SAVEn.DMP, with CR LF line ends; answers its size in bytes.
std::size_t write_full_report(const GameTables& tables) {
    std::size_t bytes = 0;
    ReportWriter out({count_bytes, &bytes}, LineEnds::crlf);
    write_report(out, tables);
    out.finish();
    return bytes;
}

std::int64_t report_size() {
    static const std::int64_t size = static_cast<std::int64_t>(write_full_report(*loaded_tables()));
    return size;
}

void load(benchmark::State& state) {
    const auto tables = std::make_unique<GameTables>();
    for (auto _ : state) {
        load_game_tables(saved_game_bytes(), *tables);
        benchmark::DoNotOptimize(tables.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(saved_game_bytes().size()));
}

void render(benchmark::State& state) {
    const auto tables = loaded_tables();
    for (auto _ : state) benchmark::DoNotOptimize(write_full_report(*tables));
    state.SetBytesProcessed(state.iterations() * report_size());
}

void load_and_render(benchmark::State& state) {
    const auto tables = std::make_unique<GameTables>();
    for (auto _ : state) {
        load_game_tables(saved_game_bytes(), *tables);
        benchmark::DoNotOptimize(write_full_report(*tables));
    }
    state.SetBytesProcessed(state.iterations() * report_size());
}

// The whole run inside one process: the checks, reading the save, the report file and its writes.
void whole_dump(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(dump_game(GAME_NUMBER));
    console_flush();
    state.SetBytesProcessed(state.iterations() * report_size());
}

BENCHMARK(load)->Name("load_game_tables");
BENCHMARK(render)->Name("write_report");
BENCHMARK(load_and_render)->Name("load_game_tables+write_report");
BENCHMARK(whole_dump)->Name("dump_game");

// A benchmark on a save that lost records to the loader's checks would measure a smaller report.
bool every_record_in_use() {
    const auto tables = loaded_tables();
    std::size_t missing = 0;
    for (const auto& record : tables->wizards) missing += record.in_use == 0;
    for (const auto& record : tables->heroes) missing += record.in_use == 0;
    for (const auto& record : tables->items) missing += record.in_use == 0;
    for (const auto& record : tables->cities) missing += record.in_use == 0;
    for (const auto& record : tables->units) missing += record.in_use == 0;
    if (missing != 0) std::cerr << "The full saved game has " << missing << " records not in use.\n";
    return missing == 0;
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!every_record_in_use()) return 1;

    TempDir folder;
    full_game().write(folder / SAVED_GAME);
    std::filesystem::current_path(folder.path());

    // The dump's console texts go to nowhere, so that they neither fill a terminal nor time
    // its scrolling; the results go wherever standard output went.
    const int results_descriptor = ::dup(STDOUT_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDOUT_FILENO);
    ::close(nowhere);
    DescriptorBuffer results_buffer(results_descriptor);
    std::ostream results(&results_buffer);

    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&results);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::current_path(folder.path().parent_path());
    return 0;
}
