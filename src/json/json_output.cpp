// The JSON writer's slow paths: handing bytes over, containers, escaped texts, names and paths.
#include "json/json_output.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "vocabulary/vocabulary.hpp"

namespace {
// The bytes JSON writes with an escape: quote, backslash, and the control bytes.
constexpr std::array<bool, 256> ESCAPED_BYTES = [] {
    std::array<bool, 256> escaped{};
    for (std::size_t byte = 0; byte < 0x20; ++byte) escaped[byte] = true;
    escaped['"'] = true;
    escaped['\\'] = true;
    return escaped;
}();
}  // namespace

bool JsonOutput::needs_escape(std::string_view utf8) {
    return std::any_of(utf8.begin(), utf8.end(),
                       [](char c) { return ESCAPED_BYTES[static_cast<unsigned char>(c)]; });
}

const std::array<JsonOutput::Cp437Character, 256> JsonOutput::CP437_CHARACTERS = [] {
    std::array<Cp437Character, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        const std::string_view utf8 = code_page_437_character(static_cast<std::uint8_t>(byte));
        Cp437Character& character = table[byte];
        utf8.copy(character.utf8.data(), utf8.size());
        character.length = static_cast<std::uint8_t>(utf8.size());
        character.escaped = needs_escape(utf8);
    }
    return table;
}();

JsonOutput::JsonOutput(ReportWriter& out, Layout layout, std::size_t depth)
    : out_(out), space_(layout == Layout::pretty ? 1 : 0), depth_(depth) {
    enter_depth();
    // The first value has nothing before it; at a depth, what comes before it is another's.
    next_ = NO_SEPARATOR;
}

void JsonOutput::flush() {
    if (start_ != nullptr) out_.composed(static_cast<std::size_t>(cursor_ - start_));
    start_ = cursor_ = limit_ = nullptr;
}

void JsonOutput::make_room(std::size_t count) {
    assert(count + SLACK <= ReportWriter::BUFFER_BYTES);
    flush();
    const std::span<char> room = out_.compose_room(std::max(count + SLACK, COMPOSE_BYTES));
    start_ = cursor_ = room.data();
    limit_ = room.data() + room.size() - SLACK;
}

void JsonOutput::open(char bracket) {
    char* const at = start_value(1);
    *at = bracket;
    cursor_ = at + 1;
    ++depth_;
    enter_depth();
    // The first value has no comma before it.
    next_ = {between_.bytes + 1, between_.size - 1};
}

void JsonOutput::close(char bracket) {
    const bool empty = next_.bytes != between_.bytes;
    --depth_;
    enter_depth();
    // A line end and the indentation of the container's own line, unless it is empty.
    const std::size_t line_end = empty || space_ == 0 ? 0 : 1 + 2 * std::min(depth_, MAX_INDENTED_DEPTH);
    room(line_end + 1);
    char* const at = put_bytes(cursor_, SEPARATOR_LINE.data() + 1, line_end);
    *at = bracket;
    end_value(at + 1);
}

void JsonOutput::end_text() {
    room(1);
    *cursor_++ = '\n';
    depth_ = 0;
    enter_depth();
    next_ = between_;
}

void JsonOutput::text(std::string_view utf8) {
    if (utf8.size() > LONG_TEXT_BYTES) {
        cursor_ = start_value(0);
        put_long_string(utf8);
        return end_value(cursor_);
    }
    if (!needs_escape(utf8)) return end_value(put_quoted(start_value(utf8.size() + 2), utf8));
    end_value(put_escaped(start_value(2 + 6 * utf8.size()), utf8));
}

void JsonOutput::put_long_string(std::string_view utf8) {
    long_text_.resize(2 + 6 * utf8.size());
    const char* const end = put_escaped(long_text_.data(), utf8);
    std::string_view rest(long_text_.data(), static_cast<std::size_t>(end - long_text_.data()));
    while (!rest.empty()) {
        const std::size_t part = std::min(rest.size(), COMPOSE_BYTES);
        room(part);
        cursor_ = put_bytes(cursor_, rest.data(), part);
        rest.remove_prefix(part);
    }
}

void JsonOutput::coded_long(std::int64_t code, std::string_view utf8) {
    cursor_ = put_code(start_value(coded_room(0)), code);
    put_long_string(utf8);
    room(1);
    *cursor_ = '}';
    end_value(cursor_ + 1);
}

char* JsonOutput::put_remembered_saved(char* at, std::string_view bytes) {
    if (bytes.size() > REMEMBERED_BYTES) return put_characters(at, bytes);
    // The records of a table are a fixed number of bytes apart; a prime number of places puts
    // the names of a few records in places of their own.
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(bytes.data());
    RememberedText& text = remembered_[address % REMEMBERED_TEXTS];
    if (text.size == bytes.size() && std::memcmp(text.saved.data(), bytes.data(), bytes.size()) == 0)
        return put_bytes(at, text.written.data(), text.written_size);
    char* const end = put_characters(at, bytes);
    text.size = bytes.size();
    std::memcpy(text.saved.data(), bytes.data(), bytes.size());
    text.written_size = static_cast<std::size_t>(end - at);
    std::memcpy(text.written.data(), at, text.written_size);
    return end;
}

char* JsonOutput::put_characters(char* at, std::string_view bytes) {
    char* const start = at;
    *at++ = '"';
    bool escaped = false;
    for (const char byte : bytes) {
        const Cp437Character& character = CP437_CHARACTERS[static_cast<unsigned char>(byte)];
        std::memcpy(at, character.utf8.data(), 4);
        at += character.length;
        escaped |= character.escaped;
    }
    *at++ = '"';
    if (escaped) [[unlikely]]
        return put_escaped(start, as_utf8(bytes));
    return at;
}

char* JsonOutput::put_escaped(char* at, std::string_view utf8) {
    string_cursor_.at = at;
    string_writer_.WriteString(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
    return string_cursor_.at;
}

std::string_view JsonOutput::as_utf8(std::string_view bytes) {
    // Four bytes stored for each character, of which at most three are kept.
    utf8_.resize(3 * bytes.size() + 4);
    char* at = utf8_.data();
    for (const char byte : bytes) {
        const Cp437Character& character = CP437_CHARACTERS[static_cast<unsigned char>(byte)];
        std::memcpy(at, character.utf8.data(), 4);
        at += character.length;
    }
    return {utf8_.data(), static_cast<std::size_t>(at - utf8_.data())};
}

namespace {
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// The length of the valid UTF-8 character at the start of bytes, or 0 when there is none.
std::size_t utf8_character_length(std::string_view bytes) {
    const auto byte = [&bytes](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}
}  // namespace

void JsonOutput::system_text(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = utf8_character_length(bytes);
        if (length == 0) {
            utf8 += REPLACEMENT_CHARACTER;
            bytes.remove_prefix(1);
        } else {
            utf8 += bytes.substr(0, length);
            bytes.remove_prefix(length);
        }
    }
    text(utf8);
}
