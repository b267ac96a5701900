// The advances of the map's typeface, measured once from the font itself at 1000 units an em and
// rounded up, for the printable ASCII characters.
#include "map/text_width.hpp"

#include <array>
#include <cstddef>

namespace {
constexpr std::size_t FIRST_PRINTABLE = 0x20;
// Space to tilde.
constexpr std::array<int, 95> ADVANCES = {
    318, 401, 460, 838, 637, 951, 780, 275, 391, 391, 500, 838, 318, 361,  318, 337, 637, 637, 637,
    637, 637, 637, 637, 637, 637, 637, 337, 337, 838, 838, 838, 531, 1000, 685, 687, 699, 771, 632,
    576, 775, 752, 295, 295, 656, 558, 863, 749, 788, 604, 788, 695, 635,  611, 732, 685, 989, 686,
    611, 686, 391, 337, 391, 838, 500, 500, 613, 635, 550, 635, 616, 353,  635, 634, 278, 278, 580,
    278, 975, 634, 612, 635, 635, 412, 521, 393, 634, 592, 818, 592, 592,  525, 637, 337, 637, 838};
constexpr int WIDEST = 1000;
constexpr double UNITS_PER_EM = 1000.0;
}  // namespace

double text_width_in_ems(std::string_view saved) {
    int units = 0;
    for (const char c : saved) {
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t at = byte - FIRST_PRINTABLE;
        units += byte >= FIRST_PRINTABLE && at < ADVANCES.size() ? ADVANCES[at] : WIDEST;
    }
    return units / UNITS_PER_EM;
}

double ellipsis_width_in_ems() { return WIDEST / UNITS_PER_EM; }
