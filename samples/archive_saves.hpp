// An archive of saved games as players keep them: the same game under many names and at many
// stages, for the runs of quillmark over many files and their benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "save_builder.hpp"

// Each save is the fully populated game with new names and part of its cities and of its units
// other than heroes gone: half of the names are plain letters, the other half take about every other byte
// from 0x80-0xFF (the accented letters and the box drawing of code page 437), with now and then a quote or a
// backslash. The names come from a generator with a fixed seed, so that every archive holds the same saves in
// the same order.
class ArchiveSaves {
public:
    // How many records a save keeps at most; each keeps a number drawn from 0 to these.
    struct Stages {
        std::size_t most_cities = 100;
        std::size_t most_units = 1000;
    };
    ArchiveSaves() = default;
    explicit ArchiveSaves(Stages stages) : stages_(stages) {}

    SaveBuilder next_save();

private:
    static constexpr std::uint32_t SEED = 26;

    std::size_t below(std::size_t bound) { return random_() % bound; }
    void name_at(SaveBuilder& save, std::uint32_t offset, std::size_t width);

    Stages stages_;
    std::mt19937 random_{SEED};
};
