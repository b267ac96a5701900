// How many files a command works on at once: -j N.
#pragma once

namespace CLI {
class App;
}

struct JobsOption {
    unsigned given = 0;  // 0 when -j is not given
    // The number given, or else as many as the processors the process may run on.
    unsigned count() const;
};

// Adds -j,--jobs N (at least 1) to a command that takes several files.
void add_jobs_option(CLI::App& command, JobsOption& jobs);
