// -j N: the number of files worked on at once.
#include "cli/jobs_option.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <limits>

#include "platform/processors.hpp"

unsigned default_jobs(unsigned processors, std::size_t files) {
    // A count of 0 or 1 processors skips the subtraction, which for 0 would wrap round to a huge
    // unsigned number.
    const unsigned workers = std::min(processors > 1 ? processors - 1 : 1U, MOST_DEFAULT_JOBS);
    // The files cap the workers and the outer max lifts no files to 1: 12 processors give 8
    // workers, so 3 files get 3 jobs.
    return static_cast<unsigned>(std::max<std::size_t>(std::min<std::size_t>(workers, files), 1));
}

unsigned JobsOption::count(std::size_t files) const {
    return given != 0 ? given : default_jobs(processors_available(), files);
}

void add_jobs_option(CLI::App& command, JobsOption& jobs) {
    command
        .add_option("-j,--jobs", jobs.given,
                    "Work on N files at once; the output is the same whatever N (default: one fewer than "
                    "the processors available, at most 8 and at most the files)")
        ->type_name("N")
        ->check(CLI::Range(1U, std::numeric_limits<unsigned>::max()));
}
