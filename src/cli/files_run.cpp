// The arguments of a command over files and the run around its part.
#include "cli/files_run.hpp"

#include <CLI/CLI.hpp>

// Adds the shared arguments for a command's run kind, then wraps its writing in write_to_output
// with the job count.
void add_files_run_arguments(CLI::App& command, RunKind kind, FilesRun& run) {
    if (kind == RunKind::own) return;
    add_jobs_option(command, run.jobs);
    if (kind == RunKind::files_to_output) add_output_option(command, run.output);
    add_files_argument(command, run.files);
    // Overrides the required() set by add_files_argument, so the command must have cleared
    // files_required before this call.
    command.get_option("FILE")->required(run.files_required);
}

int write_over_files(const FilesRun& run, LineEnds line_ends,
                     const std::function<WrittenOutput(ReportWriter& out, unsigned jobs)>& write) {
    const unsigned jobs = run.job_count();
    return write_to_output(run.output, run.files, line_ends,
                           [&](ReportWriter& out) { return write(out, jobs); });
}
