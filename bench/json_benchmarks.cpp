// What a saved name costs in JSON when it is not plain ASCII. A name's bytes are characters of
// code page 437: plain ASCII is copied as it stands, while each byte from 0x80 up becomes two or
// three bytes of UTF-8. Measured two ways, each with plain names and with the same names made of
// bytes 0x80 to 0xFF:
// - json_names: the names alone, each written as a value of an array, as many distinct names as
//   a full game has, each in memory of its own as the tables hold them;
// - json_document: the whole document of the fully populated saved game.
// The run ends by printing each ratio, judged against at most twice the plain names' time.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "json/game_json.hpp"
#include "json/json_output.hpp"
#include "report/report_writer.hpp"
#include "sample_saves.hpp"
#include "savegame/game_tables.hpp"
#include "savegame/loader.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
// The most a name that is not plain ASCII may cost, in times a plain name's.
constexpr double MAX_HIGH_NAME_RATIO = 2.0;

bool count_bytes(void* count, std::string_view bytes) {
    *static_cast<std::size_t*>(count) += bytes.size();
    benchmark::DoNotOptimize(bytes.data());
    return true;
}

// Each byte of a name before its end turned into one from 0x80 up, varied along the name and
// from name to name; a name keeps its length. An item name's last byte is also its icon's, so
// the last byte of every field is left as it is.
template <std::size_t N>
void make_high(NameField<N>& field, std::size_t seed) {
    const std::size_t length = std::min(name_text(field).size(), N - 1);
    for (std::size_t k = 0; k < length; ++k) field[k] = static_cast<char>(0x80 + (seed * 7 + k * 13) % 0x80);
}

std::unique_ptr<GameTables> full_tables(bool high_names) {
    auto tables = std::make_unique<GameTables>();
    load_game_tables(full_game().bytes(), *tables);
    if (high_names) {
        std::size_t seed = 0;
        for (auto& record : tables->wizards) make_high(record.name, seed++);
        for (auto& record : tables->heroes) make_high(record.name, seed++);
        for (auto& record : tables->items) make_high(record.name, seed++);
        for (auto& record : tables->cities) make_high(record.name, seed++);
    }
    return tables;
}

// The names of a game's tables, each a field of its own, as the records hold them.
struct Names {
    std::vector<NameField<WIZARD_NAME_LENGTH>> wizards;
    std::vector<NameField<HERO_NAME_LENGTH>> heroes;
    std::vector<NameField<ITEM_NAME_LENGTH>> items;
    std::vector<NameField<CITY_NAME_LENGTH>> cities;

    explicit Names(const GameTables& tables) {
        for (const auto& record : tables.wizards) wizards.push_back(record.name);
        for (const auto& record : tables.heroes) heroes.push_back(record.name);
        for (const auto& record : tables.items) items.push_back(record.name);
        for (const auto& record : tables.cities) cities.push_back(record.name);
    }
    std::size_t count() const { return wizards.size() + heroes.size() + items.size() + cities.size(); }
    void write(JsonOutput& json) const {
        for (const auto& name : wizards) json.saved_text(name_text(name));
        for (const auto& name : heroes) json.saved_text(name_text(name));
        for (const auto& name : items) json.saved_text(name_text(name));
        for (const auto& name : cities) json.saved_text(name_text(name));
    }
};

// The JSON text of the names as an array; answers its size in bytes.
std::size_t write_names(const Names& names) {
    std::size_t bytes = 0;
    ReportWriter out({count_bytes, &bytes}, LineEnds::lf);
    JsonOutput json(out, JsonOutput::Layout::pretty);
    json.start_array();
    names.write(json);
    json.end_array();
    json.end_text();
    json.flush();
    out.finish();
    return bytes;
}

// The JSON document of the game; answers its size in bytes.
std::size_t write_document(const GameTables& tables) {
    std::size_t bytes = 0;
    ReportWriter out({count_bytes, &bytes}, LineEnds::lf);
    JsonOutput json(out, JsonOutput::Layout::pretty);
    write_game_json(json, {"SAVE1.GAM", SAVED_GAME_BYTES}, tables);
    json.end_text();
    json.flush();
    out.finish();
    return bytes;
}

// The bytes one pass writes, as a counter, so that the time can be set against them too: a name
// of bytes from 0x80 up writes two or three bytes of UTF-8 for each.
void count_output(benchmark::State& state, std::size_t bytes) {
    state.counters["output_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void json_names(benchmark::State& state) {
    const Names names(*full_tables(state.range(0) != 0));
    for (auto _ : state) benchmark::DoNotOptimize(write_names(names));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.count()));
    count_output(state, write_names(names));
}

void json_document(benchmark::State& state) {
    const auto tables = full_tables(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(write_document(*tables));
    count_output(state, write_document(*tables));
}

BENCHMARK(json_names)->ArgName("high")->Arg(0)->Arg(1);
BENCHMARK(json_document)->ArgName("high")->Arg(0)->Arg(1);

// Keeps each run's time for the ratios printed at the end, and shows every run as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const auto bytes = run.counters.find("output_bytes");
            times_[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                            bytes != run.counters.end() ? bytes->second.value : 0};
        }
    }
    // Prints the ratio of each benchmark's high names to its plain ones; false when one is over.
    bool print_ratios(std::ostream& out) const {
        bool met = true;
        for (const std::string name : {"json_names", "json_document"}) {
            const auto plain = times_.find(name + "/high:0");
            const auto high = times_.find(name + "/high:1");
            if (plain == times_.end() || high == times_.end()) continue;
            const double ratio = high->second.time / plain->second.time;
            const double byte_ratio = ratio * plain->second.bytes / high->second.bytes;
            const bool within = ratio <= MAX_HIGH_NAME_RATIO;
            met = met && within;
            out << name << ": names of bytes 0x80-0xFF take " << ratio
                << " x the time of plain ASCII names (at most " << MAX_HIGH_NAME_RATIO
                << "): " << (within ? "PASS" : "FAIL") << "; a byte written takes " << byte_ratio
                << " x a plain one's\n";
        }
        return met;
    }

private:
    struct Measured {
        double time;   // of one pass
        double bytes;  // written by one pass
    };
    std::map<std::string, Measured> times_;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.print_ratios(std::cout) ? 0 : 1;
}
