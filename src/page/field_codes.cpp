// The title attribute that shows the codes behind a value.
#include "page/field_codes.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {
// A value within 16 bits goes to the writer's own number; 40000 is past 32767, so it is turned
// into digits here.
void write_number(ReportWriter& out, std::int64_t value) {
    if (value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max()) {
        out.number(static_cast<std::int16_t>(value));
        return;
    }
    // Twenty characters hold the longest 64-bit value, a minus sign and 19 digits, so to_chars
    // cannot run out of room.
    std::array<char, 20> digits;  // skill points reach beyond 16 bits
    const auto end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    out.text({digits.data(), static_cast<std::size_t>(end - digits.data())});
}
}  // namespace

void write_code_title(ReportWriter& out, std::span<const FieldCode> codes) {
    if (codes.empty()) return;
    // The leading space lets the attribute follow straight after a tag's name.
    out.text(" title=\"");
    for (std::size_t k = 0; k < codes.size(); ++k) {
        if (k > 0) out.text(", ");
        out.text(codes[k].name);
        out.text(" ");
        write_number(out, codes[k].value);
    }
    out.text("\"");
}
