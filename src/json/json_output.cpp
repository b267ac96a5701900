// JSON's texts and its room in the output writer's buffer: escapes, saved texts in code page 437,
// paths made valid UTF-8, long texts.
#include "json/json_output.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "vocabulary/vocabulary.hpp"

namespace {
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";
constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";

// The letter JSON writes after a backslash for each byte, 'u' for \u00XX, or 0 where the byte
// stands as it is: the quote, the backslash and the control bytes are escaped.
constexpr std::array<char, 256> ESCAPES = [] {
    std::array<char, 256> escapes{};
    for (std::size_t byte = 0; byte < 0x20; ++byte) escapes[byte] = 'u';
    escapes['\b'] = 'b';
    escapes['\f'] = 'f';
    escapes['\n'] = 'n';
    escapes['\r'] = 'r';
    escapes['\t'] = 't';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    return escapes;
}();

// The text between quotes at `at`, with its escapes: at most 2 + 6 * size bytes.
char* put_escaped(char* at, std::string_view utf8) {
    *at++ = '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        const char escape = ESCAPES[byte];
        if (escape == 0) {
            *at++ = c;
            continue;
        }
        *at++ = '\\';
        *at++ = escape;
        if (escape == 'u') {
            *at++ = '0';
            *at++ = '0';
            *at++ = HEX_DIGITS[byte >> 4];
            *at++ = HEX_DIGITS[byte & 0xF];
        }
    }
    *at++ = '"';
    return at;
}

// Whether every byte is printable ASCII, the same character in code page 437 and in UTF-8.
bool printable_ascii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}
}  // namespace

void JsonComposer::text(std::string_view utf8) {
    if (utf8.size() > LONG_TEXT_BYTES) [[unlikely]] {
        at_ = start_value(0);
        long_text(utf8);
        return end_value(at_);
    }
    end_value(put_escaped(start_value(2 + 6 * utf8.size()), utf8));
}

void JsonComposer::coded_saved(std::string_view name, std::int64_t code, std::string_view saved_name) {
    if (plain_saved(saved_name)) [[likely]] {
        char* const at =
            put_saved(start_coded(name, SAVED_QUOTED_ROOM * saved_name.size() + 2, code), saved_name);
        *at = '}';
        return end_value(at + 1);
    }
    const std::string_view utf8 = room_->as_utf8(saved_name);
    if (utf8.size() > LONG_TEXT_BYTES) [[unlikely]] {
        at_ = start_coded(name, 0, code);
        long_text(utf8);
        room(1);
        *at_++ = '}';
        return end_value(at_);
    }
    char* const at = put_escaped(start_coded(name, 2 + 6 * utf8.size(), code), utf8);
    *at = '}';
    end_value(at + 1);
}

void JsonComposer::saved_text(std::string_view bytes) {
    if (plain_saved(bytes)) [[likely]]
        return end_value(put_saved(start_value(SAVED_QUOTED_ROOM * bytes.size() + 2), bytes));
    text(room_->as_utf8(bytes));
}

bool JsonComposer::plain_saved(std::string_view bytes) {
    return bytes.size() <= LONG_TEXT_BYTES && std::none_of(bytes.begin(), bytes.end(), [](char c) {
               return c == '"' || c == '\\' || c == '\0';
           });
}

char* JsonComposer::put_saved(char* at, std::string_view bytes) {
    *at++ = '"';
    // Most names are printable ASCII, the same characters in code page 437 and UTF-8.
    at = printable_ascii(bytes) ? put(at, bytes) : put_code_page_437_as_utf8(bytes, at);
    *at++ = '"';
    return at;
}

std::string_view JsonRoom::as_utf8(std::string_view bytes) {
    utf8_.clear();
    append_code_page_437_as_utf8(bytes, utf8_);
    return utf8_;
}

std::string_view JsonRoom::valid_utf8(std::string_view bytes) {
    utf8_.clear();
    while (!bytes.empty()) {
        const std::size_t length = utf8_character_length(bytes);
        if (length == 0) {
            utf8_ += REPLACEMENT_CHARACTER;
            bytes.remove_prefix(1);
        } else {
            utf8_ += bytes.substr(0, length);
            bytes.remove_prefix(length);
        }
    }
    return utf8_;
}

JsonRoom::Cursor JsonRoom::put_long_text(Cursor cursor, std::string_view utf8) {
    std::string escaped(2 + 6 * utf8.size(), '\0');
    escaped.resize(static_cast<std::size_t>(put_escaped(escaped.data(), utf8) - escaped.data()));
    std::string_view rest = escaped;
    while (!rest.empty()) {
        const std::size_t part = std::min(rest.size(), COMPOSE_BYTES);
        if (part > static_cast<std::size_t>(cursor.end - cursor.at)) cursor = take(cursor.at, part);
        std::memcpy(cursor.at, rest.data(), part);
        cursor.at += part;
        rest.remove_prefix(part);
    }
    return cursor;
}

JsonRoom::Cursor JsonRoom::take(char* at, std::size_t count) {
    assert(count <= OutputWriter::BUFFER_BYTES);
    hand_over(at);
    const std::span<char> room = out_.compose_room(std::max(count, COMPOSE_BYTES));
    start_ = room.data();
    return {room.data(), room.data() + room.size()};
}

void JsonRoom::hand_over(char* at) {
    if (start_ != nullptr) out_.composed(static_cast<std::size_t>(at - start_));
    start_ = nullptr;
}
