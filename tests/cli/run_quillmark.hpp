// Runs the real quillmark program in a folder, and what several of its tests share.
#pragma once

#include <string>
#include <vector>

#include "run_qmark.hpp"
#include "sample_saves.hpp"
#include "temp_dir.hpp"

inline RunResult run_quillmark(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                               const RunOptions& options = {}) {
    return run_program(QUILLMARK_BINARY, dir, arguments, options);
}

inline std::string bytes_of(const SaveBuilder& save) { return {save.bytes().begin(), save.bytes().end()}; }

// The report qmark itself writes for a saved game, SAVE1.DMP with its CR LF line ends.
inline std::string qmark_report(const SaveBuilder& save) {
    TempDir dir;
    save.write(dir / "SAVE1.GAM");
    run_qmark(dir.path(), {"1"});
    return read_file(dir / "SAVE1.DMP");
}

inline std::string without_carriage_returns(std::string text) {
    std::erase(text, '\r');
    return text;
}
