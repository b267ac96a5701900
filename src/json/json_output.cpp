// The JSON writer's slow paths: handing bytes over, names from the save, the end of a text.
#include "json/json_output.hpp"

#include <array>
#include <charconv>
#include <string>

#include "vocabulary/vocabulary.hpp"

void JsonStream::Flush() {
    if (used_ == 0) return;
    // JSON's line feeds are written as they are: the writer it goes to writes LF line ends.
    out_.text({buffer_.data(), used_});
    used_ = 0;
}

void JsonStream::make_room(std::size_t count) {
    Flush();
    if (count > buffer_.size()) buffer_.resize(count);
}

JsonOutput::JsonOutput(ReportWriter& out, Layout layout)
    : stream_(out),
      pretty_writer_(stream_),
      compact_writer_(stream_),
      pretty_(layout == Layout::pretty),
      token_writer_(token_) {
    pretty_writer_.SetIndent(' ', 2);
}

std::string_view JsonOutput::as_utf8(std::string_view bytes) {
    utf8_.clear();
    for (const char byte : bytes) utf8_ += code_page_437_character(static_cast<std::uint8_t>(byte));
    return utf8_;
}

void JsonOutput::saved_text(std::string_view bytes) { text(as_utf8(bytes)); }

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

void JsonOutput::line_number(std::int64_t value) {
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    line_append({digits.data(), static_cast<std::size_t>(end - digits.data())});
}

namespace {
// Whether a text can be written between quotes as it is: no quote, backslash or control byte.
bool needs_no_escape(std::string_view utf8) {
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return false;
    return true;
}
}  // namespace

void JsonOutput::key(std::string_view name) {
    // Written as a raw value, the name skips the writer's scan for bytes to escape; the writer
    // still places it as a member's name.
    std::array<char, 64> quoted;
    quoted[0] = '"';
    name.copy(quoted.data() + 1, name.size());
    quoted[name.size() + 1] = '"';
    raw_value(rapidjson::kStringType, {quoted.data(), name.size() + 2});
}

void JsonOutput::line_string(std::string_view utf8) {
    if (needs_no_escape(utf8)) {
        line_append("\"");
        line_append(utf8);
        line_append("\"");
        return;
    }
    token_.Clear();
    token_writer_.Reset(token_);
    token_writer_.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
    line_append({token_.GetString(), token_.GetSize()});
}

void JsonOutput::end_line(char close, rapidjson::Type type) {
    line_append({&close, 1});
    raw_value(type, {line_.data(), line_length_});
}

void JsonOutput::coded_line(std::int64_t code, std::string_view utf8_name, bool has_name) {
    start_line('{');
    line_append(pretty_ ? std::string_view("\"code\": ") : std::string_view("\"code\":"));
    line_number(code);
    line_append(pretty_ ? std::string_view(", \"name\": ") : std::string_view(",\"name\":"));
    if (has_name)
        line_string(utf8_name);
    else
        line_append("null");
    end_line('}', rapidjson::kObjectType);
}

void JsonOutput::coded_value(std::int64_t code, std::string_view code_name) {
    coded_line(code, code_name, true);
}

void JsonOutput::coded_saved_value(std::int64_t code, std::string_view saved_name) {
    coded_line(code, as_utf8(saved_name), true);
}

void JsonOutput::coded_null_value(std::int64_t code) { coded_line(code, {}, false); }

void JsonOutput::end_text() {
    stream_.Put('\n');
    pretty_writer_.Reset(stream_);
    compact_writer_.Reset(stream_);
}
