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
// full saves to /dev/null on 15 processors: 4.7 x one job's speed with 8, 4.5 x with 12, 4.4 x
// with 15; over 10,000, 5.0, 5.1 and 4.9 x), and
// every thread more is one more that a busy machine may hold up while the others wait for it.
inline constexpr unsigned MOST_DEFAULT_JOBS = 8;

struct JobsOption {
    unsigned given = 0;  // 0 when -j is not given
    // The number given, or else the default for `files` files: one processor is left for the
    // game being written out while the others are made, and there are never more jobs than
    // files nor more than MOST_DEFAULT_JOBS; at least 1.
    unsigned count(std::size_t files) const;
};

// The default number of jobs for `files` files on `processors` processors.
unsigned default_jobs(unsigned processors, std::size_t files);

// Adds -j,--jobs N (at least 1) to a command that takes several files.
void add_jobs_option(CLI::App& command, JobsOption& jobs);
