// The arguments of a command over files and the run around its part.
#include "cli/files_run.hpp"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command_output.hpp"

void add_files_run_arguments(CLI::App& command, RunKind kind, FilesRun& run) {
    if (kind == RunKind::own) return;
    add_jobs_option(command, run.jobs);
    if (kind == RunKind::files_to_output) add_output_option(command, run.output);
    add_files_argument(command, run.files);
    command.get_option("FILE")->required(run.files_required);
}

int write_over_files(const FilesRun& run, LineEnds line_ends,
                     const std::function<FilesDone(ReportWriter& out, unsigned jobs)>& write) {
    int status = 0;
    const auto output = CommandOutput::open(run.output, run.files, status);
    if (!output) return status;
    // The writer's buffer is large: on the heap.
    const auto out = std::make_unique<ReportWriter>(output->sink(), line_ends);
    const FilesDone done = write(*out, run.job_count());
    return output->finish(*out, done.any_read, done.status);
}
