// -j N: the number of files worked on at once.
#include "cli/jobs_option.hpp"

#include <CLI/CLI.hpp>
#include <limits>

#include "platform/processors.hpp"

// The range check below refuses 0, so 0 can only mean that -j was absent.
unsigned JobsOption::count() const { return given != 0 ? given : processors_available(); }

// jobs.given is bound by reference, so jobs must still exist when the command line is parsed.
void add_jobs_option(CLI::App& command, JobsOption& jobs) {
    command
        .add_option("-j,--jobs", jobs.given,
                    "Work on N files at once; the output is the same whatever N (default: as many as "
                    "the processors available)")
        ->type_name("N")
        ->check(CLI::Range(1U, std::numeric_limits<unsigned>::max()));
}
