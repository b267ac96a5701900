// How fast two loaded games are compared: the full saved game against itself, where every record
// is rendered twice and nothing differs, and against its next turn, where every record differs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "diff/diff.hpp"
#include "next_turn.hpp"
#include "report/report.hpp"
#include "savegame/loader.hpp"

namespace {
std::unique_ptr<GameTables> loaded(const SaveBuilder& save) {
    auto tables = std::make_unique<GameTables>();
    load_game_tables(save.bytes(), *tables);
    return tables;
}

bool count_bytes(void* count, std::string_view bytes) {
    *static_cast<std::size_t*>(count) += bytes.size();
    benchmark::DoNotOptimize(bytes.data());
    return true;
}

void compare(benchmark::State& state, const GameTables& old_tables, const GameTables& new_tables) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        OutputWriter out({count_bytes, &bytes}, LineEnds::lf);
        benchmark::DoNotOptimize(write_differences(out, old_tables, new_tables, REPORT_SECTIONS));
        out.finish();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void same_games(benchmark::State& state) {
    const auto tables = loaded(full_game());
    compare(state, *tables, *tables);
}

void next_turn_games(benchmark::State& state) {
    const auto old_tables = loaded(full_game());
    const auto new_tables = loaded(next_turn(full_game()));
    compare(state, *old_tables, *new_tables);
}

// What the comparison costs beside one report of the same game.
void one_report(benchmark::State& state) {
    const auto tables = loaded(full_game());
    std::size_t bytes = 0;
    for (auto _ : state) {
        ReportWriter out({count_bytes, &bytes}, LineEnds::lf);
        write_report(out, *tables);
        out.finish();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

BENCHMARK(same_games)->Name("write_differences/full_against_itself");
BENCHMARK(next_turn_games)->Name("write_differences/full_against_next_turn");
BENCHMARK(one_report)->Name("write_report/full");
}  // namespace

BENCHMARK_MAIN();
