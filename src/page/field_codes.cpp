// The title attribute that shows the codes behind a value.
#include "page/field_codes.hpp"

#include <cstdint>

void write_code_title(OutputWriter& out, std::span<const FieldCode> codes) {
    if (codes.empty()) return;
    out.text(" title=\"");
    for (std::size_t k = 0; k < codes.size(); ++k) {
        if (k > 0) out.text(", ");
        out.text(codes[k].name);
        out.text(" ");
        out.number(codes[k].value);
    }
    out.text("\"");
}
