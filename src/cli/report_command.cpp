// quillmark report: the text report of each saved game, as qmark writes it, with LF line ends.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/exit_status.hpp"
#include "cli/files_run.hpp"
#include "cli/games_in_order.hpp"
#include "cli/sections_option.hpp"
#include "report/report.hpp"

namespace {
// Before each report when there are several files: "==> PATH <==" on a line of its own.
constexpr std::string_view HEADING_START = "==> ";
constexpr std::string_view HEADING_END = " <==";

struct ReportOptions {
    std::vector<std::string> sections;
    bool crlf = false;
};

void write_heading(ReportWriter& out, const std::string& path) {
    out.text(HEADING_START);
    out.name(path);
    out.text(HEADING_END);
    out.lines("\n");
}

int run_report(const FilesRun& run, const ReportOptions& options) {
    // The output as a whole and the writing of the games are both given this one value, so that
    // their line ends agree.
    const LineEnds line_ends = options.crlf ? LineEnds::crlf : LineEnds::lf;
    // Counts the files given, not those read: of two paths with one unreadable, the other's report
    // still gets its heading.
    const bool several = run.files.size() > 1;
    const std::vector<GameTable> sections = wanted_sections(options.sections);
    return write_over_files(run, line_ends, [&](ReportWriter& out, unsigned jobs) {
        const GamesWritten written = write_saved_games(
            run.files, jobs, out, line_ends,
            [&](const SavedGame& game, ReportWriter& game_out) {
                if (several) write_heading(game_out, game.path);
                for (const GameTable section : sections) write_section(game_out, section, game.tables);
                return false;
            },
            warn_of_file_length);
        // One unread file out of three makes the status FAILED, while any_read, still true, is
        // passed on beside it.
        return WrittenOutput{written.any_read, written.all_read ? exit_status::DONE : exit_status::FAILED};
    });
}
}  // namespace

CommandRun declare_report_command(CLI::App& command, FilesRun& run) {
    // The parser fills these fields after this function has returned, so the returned command
    // shares their ownership; run is held by reference only and must outlive that command.
    auto options = std::make_shared<ReportOptions>();
    add_sections_option(command, options->sections);
    command.add_flag("--crlf", options->crlf, "End lines with CR LF, as SAVEn.DMP does");
    return [&run, options] { return run_report(run, *options); };
}
