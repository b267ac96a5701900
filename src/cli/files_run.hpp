// The run of a command over many saved games: the FILE..., -j N and -o OUT that quillmark adds to
// it as its row in the table says, and the opening and finishing of its output around the
// command's own part.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/files_run.hpp is private to its module"
#endif

#include <functional>
#include <string>
#include <vector>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/jobs_option.hpp"
#include "report/report_writer.hpp"

namespace CLI {
class App;
}

// What quillmark's command line holds for a command over files once it is parsed.
struct FilesRun {
    std::vector<std::string> files;  // as given; "-" for standard input, once at most
    JobsOption jobs;
    std::string output;  // -o OUT; empty for standard output
    // A command with an option that stands in for its files (--schema) clears this while it
    // declares its options, and checks the files itself once they are parsed.
    bool files_required = true;

    unsigned job_count() const { return jobs.count(files.size()); }
};

// Adds what a command of `kind` takes beside its own options, after them, so that its help lists
// them last: -j N and FILE... for RunKind::files, and -o OUT before FILE for RunKind::files_to_output.
// Nothing for RunKind::own.
void add_files_run_arguments(CLI::App& command, RunKind kind, FilesRun& run);

// The run of a command over files that writes to an output: write_to_output over run.output,
// refusing an output that is one of run.files, with run.job_count() jobs for `write`.
int write_over_files(const FilesRun& run, LineEnds line_ends,
                     const std::function<WrittenOutput(ReportWriter& out, unsigned jobs)>& write);
