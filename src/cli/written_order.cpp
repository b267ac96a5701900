// The files sorted by when they were last written, standard input by its own time.
#include "cli/written_order.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>

#include "cli/saved_game_input.hpp"
#include "platform/input_files.hpp"

std::vector<std::string> in_order_written(const std::vector<std::string>& files) {
    std::vector<std::optional<std::int64_t>> times;
    times.reserve(files.size());
    for (const std::string& file : files)
        times.push_back(file == STANDARD_INPUT_PATH ? standard_input_modification_time()
                                                    : modification_time(file.c_str()));
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&times](std::size_t a, std::size_t b) {
        // Nothing (no time) sorts after every time.
        if (!times[b]) return times[a].has_value();
        return times[a] && *times[a] < *times[b];
    });
    std::vector<std::string> sorted;
    sorted.reserve(files.size());
    for (const std::size_t at : order) sorted.push_back(files[at]);
    return sorted;
}
