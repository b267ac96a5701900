// Cutting a name into its words and the long runs into pieces, each written as markup.
#include "page/breakable_names.hpp"

#include <cstddef>

#include "web/markup_text.hpp"

void write_breakable_name(OutputWriter& out, std::string_view saved) {
    // Most names are no longer than a run may be: they need no looking at.
    if (saved.size() <= LONGEST_UNBROKEN_RUN) return write_markup_text(out, saved);
    std::size_t piece_start = 0;
    std::size_t run = 0;  // bytes since the last space
    for (std::size_t at = 0; at < saved.size(); ++at) {
        run = saved[at] == ' ' ? 0 : run + 1;
        if (run > LONGEST_UNBROKEN_RUN) {
            write_markup_text(out, saved.substr(piece_start, at - piece_start));
            out.text(WORD_BREAK);
            piece_start = at;
            run = 1;
        }
    }
    write_markup_text(out, saved.substr(piece_start));
}
