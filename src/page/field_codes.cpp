// The title attribute that shows the codes behind a value, each code composed in the writer's
// buffer: a short name and a small number, for one check of the room they take.
#include "page/field_codes.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace {
constexpr std::string_view OPEN = " title=\"";
constexpr std::string_view BETWEEN = ", ";
constexpr std::size_t NUMBER_BYTES = std::numeric_limits<std::int64_t>::digits10 + 2;  // a sign and 19 digits

char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* put_number(char* at, std::int64_t value) {
    if (value >= 0 && value < 100) {  // most codes: two bytes from the writer's table
        const auto n = static_cast<std::size_t>(value);
        std::memcpy(at, OutputWriter::TWO_DIGITS.data() + 2 * n + (n < 10 ? 1 : 0), 2);
        return at + (n < 10 ? 1 : 2);
    }
    return std::to_chars(at, at + NUMBER_BYTES, value).ptr;
}
}  // namespace

void write_code_title(OutputWriter& out, std::span<const FieldCode> codes) {
    if (codes.empty()) return;
    out.text(OPEN);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const std::span<char> room =
            out.compose_room(BETWEEN.size() + codes[k].name.size() + 1 + NUMBER_BYTES);
        char* at = room.data();
        if (k > 0) at = put(at, BETWEEN);
        at = put(at, codes[k].name);
        *at++ = ' ';
        at = put_number(at, codes[k].value);
        out.composed(static_cast<std::size_t>(at - room.data()));
    }
    out.text("\"");
}
