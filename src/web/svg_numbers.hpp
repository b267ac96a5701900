// Lengths in SVG: to a tenth of a unit, as attributes, the same in the map and in every mark.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "output/output_writer.hpp"

namespace svg {
// The whole number nearest to value, halves away from zero, as std::lround gives it for the
// lengths of a map: the part after the point is exact once the whole part is taken away.
// A 32-bit x86 build may hand value over in 80 bits: stored as a double first, it rounds there
// as on every other machine, where a length a hair's breadth from a half would otherwise round
// the other way.
inline long rounded(double value) {
    const volatile double stored = value;
    value = stored;
    auto whole = static_cast<long>(value);  // towards zero
    const double rest = value - static_cast<double>(whole);
    if (rest >= 0.5) ++whole;
    if (rest <= -0.5) --whole;
    return whole;
}

// A length to a tenth of a unit: "12", "12.5", "-3.2".
inline void decimal(OutputWriter& out, double value) {
    const long tenths = rounded(value * 10);
    if (tenths < 0) out.text("-");
    const long whole = std::labs(tenths) / 10;
    const long tenth = std::labs(tenths) % 10;
    if (whole >= 100 && whole < 10000) {
        // Most lengths on the map have three or four digits: the hundreds, then the last two
        // from the writer's table of them.
        out.number(static_cast<std::int16_t>(whole / 100));
        out.text({OutputWriter::TWO_DIGITS.data() + 2 * (whole % 100), 2});
    } else {
        out.number(static_cast<std::int16_t>(whole));
    }
    if (tenth != 0) {
        out.text(".");
        out.number(static_cast<std::int16_t>(tenth));
    }
}

// attribute(out, "x", 12) writes ` x="12"`.
inline void attribute(OutputWriter& out, std::string_view name, double value) {
    out.text(" ");
    out.text(name);
    out.text("=\"");
    decimal(out, value);
    out.text("\"");
}
}  // namespace svg
