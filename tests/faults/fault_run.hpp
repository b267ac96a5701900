// One run of qmark on a saved game given as bytes, with the report it left behind.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "run_qmark.hpp"
#include "temp_dir.hpp"

struct FaultRun {
    RunResult run;
    std::string report;              // SAVE1.DMP as it is on disk afterwards
    std::vector<std::string> files;  // every name in the folder afterwards, sorted
};

inline std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string as_text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Dumps game 1 in a fresh folder whose SAVE1.GAM holds `save`.
inline FaultRun dump_save(const std::string& save, const RunOptions& options = {}) {
    TempDir dir;
    write_file(dir / "SAVE1.GAM", save);
    FaultRun result{run_qmark(dir.path(), {"1"}, options), {}, {}};
    result.report = read_file(dir / "SAVE1.DMP");
    result.files = names_in(dir.path());
    return result;
}
