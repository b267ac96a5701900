// quillmark report: the text report of each saved game, as qmark writes it, with LF line ends.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/games_in_order.hpp"
#include "cli/jobs_option.hpp"
#include "cli/sections_option.hpp"
#include "report/report.hpp"

namespace {
// Before each report when there are several files: "==> PATH <==" on a line of its own.
constexpr std::string_view HEADING_START = "==> ";
constexpr std::string_view HEADING_END = " <==";

struct ReportOptions {
    std::vector<std::string> sections;
    bool crlf = false;
    JobsOption jobs;
    std::string output;
    std::vector<std::string> files;
};

void write_heading(ReportWriter& out, const std::string& path) {
    out.text(HEADING_START);
    out.name(path);
    out.text(HEADING_END);
    out.lines("\n");
}

int run_report(const ReportOptions& options) {
    int status = exit_status::DONE;
    const auto output = CommandOutput::open(options.output, options.files, status);
    if (!output) return status;
    const LineEnds line_ends = options.crlf ? LineEnds::crlf : LineEnds::lf;
    const auto out = std::make_unique<ReportWriter>(output->sink(), line_ends);
    const bool several = options.files.size() > 1;
    const std::vector<GameTable> sections = wanted_sections(options.sections);
    const GamesWritten written = write_saved_games(
        options.files, options.jobs.count(options.files.size()), *out, line_ends,
        [&](const SavedGame& game, ReportWriter& game_out) {
            if (several) write_heading(game_out, game.path);
            for (const GameTable section : sections) write_section(game_out, section, game.tables);
            return false;
        },
        warn_of_file_length);
    return output->finish(*out, written.any_read, written.all_read ? exit_status::DONE : exit_status::FAILED);
}
}  // namespace

CommandRun declare_report_command(CLI::App& command) {
    auto options = std::make_shared<ReportOptions>();
    add_sections_option(command, options->sections);
    command.add_flag("--crlf", options->crlf, "End lines with CR LF, as SAVEn.DMP does");
    add_jobs_option(command, options->jobs);
    add_output_option(command, options->output);
    add_files_argument(command, options->files);
    return [options] { return run_report(*options); };
}
