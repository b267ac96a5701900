// The report's line ends, the same on every system.
#include "platform/line_ends.hpp"

#include <algorithm>
#include <cstring>

namespace {
// Turns line feeds into two-byte line ends, either at the end of a string or piece by piece into a
// fixed buffer; the first way runs the second once over room measured beforehand.
constexpr char LINE_FEED = '\n';
constexpr std::string_view CR_LF = "\r\n";
}  // namespace

void append_with_crlf(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    // For "a\nb" this adds 3 + 1 = 4 bytes, so the one call below has room to finish.
    out.resize(start + text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), LINE_FEED)));
    translate_with_crlf(text, std::span(out).subspan(start));
}

std::size_t translate_with_crlf(std::string_view& text, std::span<char> out) {
    std::size_t filled = 0;
    while (!text.empty()) {
        const std::size_t line_end = std::min(text.find(LINE_FEED), text.size());
        const std::size_t copied = std::min(line_end, out.size() - filled);
        std::memcpy(out.data() + filled, text.data(), copied);
        filled += copied;
        text.remove_prefix(copied);
        // A line feed without room for both bytes stays in text, so a pair is never split between
        // calls.
        if (text.empty() || copied < line_end || out.size() - filled < CR_LF.size()) break;
        CR_LF.copy(out.data() + filled, CR_LF.size());
        filled += CR_LF.size();
        text.remove_prefix(1);
    }
    return filled;
}
