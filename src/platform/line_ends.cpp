// The report's line ends, the same on every system.
#include "platform/line_ends.hpp"

#include <algorithm>

void append_with_crlf(std::string& out, std::string_view text) {
    out.reserve(out.size() + text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t line_feed = text.find('\n', start);
        if (line_feed == std::string_view::npos) {
            out.append(text.substr(start));
            break;
        }
        out.append(text.substr(start, line_feed - start));
        out.append("\r\n");
        start = line_feed + 1;
    }
}
