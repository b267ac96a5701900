// Writing the report's text: line feeds become CR LF on the way to the file, on every system.
#include <array>

#include "platform/descriptors.hpp"
#include "platform/files.hpp"
#include "platform/line_ends.hpp"

namespace {
// The report passes through this buffer on its way to the file: one write per buffer filled,
// and the same pages every time. Twice the report writer's drain size, so that one drain, its
// line ends translated, goes out in one write.
std::array<char, 256 * 1024> translated;
}  // namespace

bool write_text(TextFile& file, std::string_view text) {
    while (!text.empty()) {
        const std::size_t filled = translate_with_crlf(text, translated);
        if (!write_all(file.descriptor, {translated.data(), filled})) return false;
    }
    return true;
}
