// Escaping for markup: runs of plain characters go out whole, the rest one by one.
#include "web/markup_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vocabulary/vocabulary.hpp"

namespace {
constexpr std::string_view REPLACEMENT_CHARACTER = "\uFFFD";

// The reference for each character that markup gives a meaning; "" for the others.
constexpr std::string_view reference_for(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        default:
            return "";
    }
}

// Printable ASCII that markup does not give a meaning: written as it is.
constexpr std::array<bool, 256> PLAIN_TEXT = [] {
    std::array<bool, 256> plain{};
    for (std::size_t byte = 0x20; byte < 0x7F; ++byte)
        plain[byte] = reference_for(static_cast<char>(byte)).empty();
    return plain;
}();

// Whether none of eight bytes can need more than itself: none is 0x7F or above, below 0x20, or
// one of & < > ". Most of a page's text is such words, so it is looked at eight bytes at a time.
constexpr std::uint64_t ONES = 0x0101010101010101;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;
constexpr std::uint64_t has_zero_byte(std::uint64_t word) { return (word - ONES) & ~word & HIGH_BITS; }
constexpr bool plain_word(std::uint64_t word) {
    const std::uint64_t special = ((word | (word + ONES)) & HIGH_BITS)                  // 0x7F and above
                                  | ((word - 0x20 * ONES) & ~word & HIGH_BITS)          // below 0x20
                                  | has_zero_byte((word | 0x02 * ONES) ^ 0x3E * ONES)   // < and >
                                  | has_zero_byte((word | 0x04 * ONES) ^ 0x26 * ONES);  // & and "
    return special == 0;
}

// The length of text's first run of plain bytes: eight at a time, then the word that holds the
// first byte that is not plain byte by byte.
std::size_t plain_run(std::string_view text, const std::array<bool, 256>& plain) {
    constexpr std::size_t WORD = sizeof(std::uint64_t);
    std::size_t end = 0;
    for (;;) {
        for (std::uint64_t word; end + WORD <= text.size(); end += WORD) {
            std::memcpy(&word, text.data() + end, WORD);
            if (!plain_word(word)) break;
        }
        const std::size_t stop = std::min(end + WORD, text.size());
        while (end < stop && plain[static_cast<unsigned char>(text[end])]) ++end;
        if (end < stop || end == text.size()) return end;
    }
}

// Writes text up to its first byte that is not plain, and answers how far it got.
std::size_t write_plain_run(OutputWriter& out, std::string_view text, const std::array<bool, 256>& plain) {
    const std::size_t end = plain_run(text, plain);
    if (end > 0) out.text(text.substr(0, end));
    return end;
}

}  // namespace

void write_markup_text(OutputWriter& out, std::string_view saved) {
    while (!saved.empty()) {
        saved.remove_prefix(write_plain_run(out, saved, PLAIN_TEXT));
        if (saved.empty()) return;
        const char c = saved.front();
        const std::string_view reference = reference_for(c);
        if (!reference.empty()) {
            out.text(reference);
        } else if (c == '\0') {
            out.text(REPLACEMENT_CHARACTER);  // no markup may hold NUL, and no name text does
        } else {
            out.text(code_page_437_character(static_cast<std::uint8_t>(c)));
        }
        saved.remove_prefix(1);
    }
}

void write_markup_utf8(OutputWriter& out, std::string_view utf8) {
    while (!utf8.empty()) {
        utf8.remove_prefix(write_plain_run(out, utf8, PLAIN_TEXT));
        if (utf8.empty()) return;
        const std::string_view reference = reference_for(utf8.front());
        const std::size_t length = utf8_character_length(utf8);
        const auto lead = static_cast<unsigned char>(utf8.front());
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!reference.empty()) {
            out.text(reference);
        } else if (length == 0 || control) {
            out.text(REPLACEMENT_CHARACTER);
        } else {
            out.text(utf8.substr(0, length));
        }
        utf8.remove_prefix(length == 0 ? 1 : length);
    }
}
