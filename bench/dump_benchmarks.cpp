// How fast a full dump runs: loading the saved game, rendering the report, both, and the whole
// dump with its file writes, each on the fully populated saved game.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "platform/console.hpp"
#include "report/report.hpp"
#include "sample_saves.hpp"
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

std::int64_t report_size() {
    ReportWriter out;
    write_report(out, game_tables);
    return static_cast<std::int64_t>(out.report.size());
}

void load(benchmark::State& state) {
    for (auto _ : state) {
        load_saved_game(GAME_NUMBER, game_tables);
        benchmark::DoNotOptimize(game_tables);
    }
    // The loading message is gathered on the console; it is let out once per batch of runs.
    console_flush();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(SAVED_GAME)));
}

void render(benchmark::State& state) {
    load_saved_game(GAME_NUMBER, game_tables);
    for (auto _ : state) {
        ReportWriter out;
        write_report(out, game_tables);
        benchmark::DoNotOptimize(out.report.data());
    }
    console_flush();
    state.SetBytesProcessed(state.iterations() * report_size());
}

void load_and_render(benchmark::State& state) {
    for (auto _ : state) {
        load_saved_game(GAME_NUMBER, game_tables);
        ReportWriter out;
        write_report(out, game_tables);
        benchmark::DoNotOptimize(out.report.data());
    }
    console_flush();
    state.SetBytesProcessed(state.iterations() * report_size());
}

// The whole run inside one process: the checks, the report file and its single write.
void whole_dump(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(dump_game(GAME_NUMBER));
    console_flush();
    state.SetBytesProcessed(state.iterations() * report_size());
}

BENCHMARK(load)->Name("load_saved_game");
BENCHMARK(render)->Name("write_report");
BENCHMARK(load_and_render)->Name("load_saved_game+write_report");
BENCHMARK(whole_dump)->Name("dump_game");

// A benchmark on a save that lost records to the loader's checks would measure a smaller report.
bool every_record_in_use() {
    load_saved_game(GAME_NUMBER, game_tables);
    std::size_t missing = 0;
    for (const auto& record : game_tables.wizards) missing += record.in_use == 0;
    for (const auto& record : game_tables.heroes) missing += record.in_use == 0;
    for (const auto& record : game_tables.items) missing += record.in_use == 0;
    for (const auto& record : game_tables.cities) missing += record.in_use == 0;
    for (const auto& record : game_tables.units) missing += record.in_use == 0;
    if (missing != 0) std::cerr << "The full saved game has " << missing << " records not in use.\n";
    return missing == 0;
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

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

    if (!every_record_in_use()) return 1;
    console_flush();

    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&results);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::current_path(folder.path().parent_path());
    return 0;
}
