// How many files a command works on at once: -j N.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/jobs_option.hpp is private to its module"
#endif

#include <cstddef>

namespace CLI {
class App;
}

// The most jobs chosen when -j is not given. Past it more threads stop paying: the making of
// outputs is bound by the memory's speed rather than the processors' (json --lines over 1,000
// full saves on 15 processors: 6.4 x one job's speed with 8, 7 x with 12, 6.5 x with 15), and
// every thread more is one more that a busy machine may hold up while the others wait for it.
inline constexpr unsigned MOST_DEFAULT_JOBS = 8;

struct JobsOption {
    unsigned given = 0;  // 0 when -j is not given
    // The number given, or else the default for `files` files: one processor is left to the
    // thread that writes the outputs out, and there are never more jobs than files nor more than
    // MOST_DEFAULT_JOBS; at least 1.
    unsigned count(std::size_t files) const;
};

// The default number of jobs for `files` files on `processors` processors.
unsigned default_jobs(unsigned processors, std::size_t files);

// Adds -j,--jobs N (at least 1) to a command that takes several files.
void add_jobs_option(CLI::App& command, JobsOption& jobs);
