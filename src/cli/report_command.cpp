// quillmark report: the text report of each saved game, as qmark writes it, with LF line ends.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/saved_game_input.hpp"
#include "cli/sections_option.hpp"
#include "report/report.hpp"

namespace {
// Before each report when there are several files: "==> PATH <==" on a line of its own.
constexpr std::string_view HEADING_START = "==> ";
constexpr std::string_view HEADING_END = " <==";

struct ReportOptions {
    std::vector<std::string> sections;
    bool crlf = false;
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
    const auto out =
        std::make_unique<ReportWriter>(output->sink(), options.crlf ? LineEnds::crlf : LineEnds::lf);
    const bool several = options.files.size() > 1;
    const std::vector<ReportSection> sections = wanted_sections(options.sections);
    const bool all_read = for_each_saved_game(options.files, *out, [&](const SavedGame& game, std::size_t) {
        warn_of_short_file(game);
        if (several) write_heading(*out, game.path);
        for (const ReportSection section : sections) write_section(*out, section, game.tables);
    });
    return output->finish(*out, all_read ? exit_status::DONE : exit_status::FAILED);
}
}  // namespace

CommandRun declare_report_command(CLI::App& command) {
    auto options = std::make_shared<ReportOptions>();
    add_sections_option(command, options->sections);
    command.add_flag("--crlf", options->crlf, "End lines with CR LF, as SAVEn.DMP does");
    add_output_option(command, options->output);
    add_files_argument(command, options->files);
    return [options] { return run_report(*options); };
}
