// Writing JSON through the report writer: RapidJSON's writer, pretty or compact, on a stream that
// gathers its bytes and hands them to a ReportWriter (which must write LineEnds::lf).
#pragma once

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_writer.hpp"

// The stream RapidJSON writes into: a buffer that is handed to the ReportWriter when full and at
// the end. Its writer reserves room before each value, so the bytes are stored without a check.
class JsonStream {
public:
    using Ch = char;
    static constexpr std::size_t CHUNK_BYTES = 64 * 1024;

    explicit JsonStream(ReportWriter& out) : out_(out), buffer_(CHUNK_BYTES) {}
    void Put(char c) {
        reserve(1);
        buffer_[used_++] = c;
    }
    void Flush();
    // Room for `count` more bytes; a value longer than the buffer widens it.
    void reserve(std::size_t count) {
        if (count > buffer_.size() - used_) [[unlikely]]
            make_room(count);
    }
    void put_reserved(char c) { buffer_[used_++] = c; }
    void write(std::string_view bytes) {
        reserve(bytes.size());
        bytes.copy(buffer_.data() + used_, bytes.size());
        used_ += bytes.size();
    }

private:
    void make_room(std::size_t count);

    ReportWriter& out_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

// RapidJSON finds these for its stream by argument-dependent lookup.
inline void PutReserve(JsonStream& stream, std::size_t count) { stream.reserve(count); }
inline void PutUnsafe(JsonStream& stream, char c) { stream.put_reserved(c); }

// One JSON writer for every JSON quillmark writes: the json command, and any other output that
// writes records as JSON (write_json_record in game_json.hpp).
class JsonOutput {
public:
    // pretty: indented by two spaces, one member or element a line, except that a coded field and
    // an array of numbers stay on one line ({"code": 9, "name": "Freya"}, [5, 3, 0]);
    // compact: no space at all.
    enum class Layout { pretty, compact };

    JsonOutput(ReportWriter& out, Layout layout);
    JsonOutput(const JsonOutput&) = delete;
    JsonOutput& operator=(const JsonOutput&) = delete;

    void start_object() { pretty_ ? pretty_writer_.StartObject() : compact_writer_.StartObject(); }
    void end_object() { pretty_ ? pretty_writer_.EndObject() : compact_writer_.EndObject(); }
    void start_array() { pretty_ ? pretty_writer_.StartArray() : compact_writer_.StartArray(); }
    void end_array() { pretty_ ? pretty_writer_.EndArray() : compact_writer_.EndArray(); }
    // A member's name: one of the program's own, which never needs an escape.
    void key(std::string_view name);
    // A text of the program's own, or any text already in UTF-8.
    void text(std::string_view utf8) {
        const auto length = static_cast<rapidjson::SizeType>(utf8.size());
        pretty_ ? pretty_writer_.String(utf8.data(), length) : compact_writer_.String(utf8.data(), length);
    }
    // A text from the saved game: each byte a character of code page 437, written as UTF-8.
    void saved_text(std::string_view bytes);
    // A text from the system, a path: UTF-8 as it stands, each byte that is no part of a valid
    // UTF-8 character written as U+FFFD, so that any path gives valid JSON.
    void system_text(std::string_view bytes);
    void number(std::int64_t value) { pretty_ ? pretty_writer_.Int64(value) : compact_writer_.Int64(value); }
    void null() { pretty_ ? pretty_writer_.Null() : compact_writer_.Null(); }
    void boolean(bool value) { pretty_ ? pretty_writer_.Bool(value) : compact_writer_.Bool(value); }

    // "key": value, for the common cases.
    void field(std::string_view name, std::int64_t value) {
        key(name);
        number(value);
    }
    // A coded value: {"code": code, "name": name}, the name being the vocabulary's, or null.
    void coded_value(std::int64_t code, std::string_view code_name);
    void coded_saved_value(std::int64_t code, std::string_view saved_name);
    void coded_null_value(std::int64_t code);
    // A coded field: "key": {"code": code, "name": name}.
    void coded(std::string_view name, std::int64_t code, std::string_view code_name) {
        key(name);
        coded_value(code, code_name);
    }
    // The same with a name from the saved game (an owner's name is a wizard's name).
    void coded_saved(std::string_view name, std::int64_t code, std::string_view saved_name) {
        key(name);
        coded_saved_value(code, saved_name);
    }
    // "key": [numbers...].
    template <typename Number>
    void numbers(std::string_view name, std::span<const Number> values) {
        key(name);
        start_line('[');
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (k > 0) line_append(pretty_ ? std::string_view(", ") : std::string_view(","));
            line_number(values[k]);
        }
        end_line(']', rapidjson::kArrayType);
    }

    // Ends one whole JSON text with a line feed; the writer is then ready for the next.
    void end_text();
    // Hands everything written so far to the ReportWriter.
    void flush() { stream_.Flush(); }

private:
    // A value written on one line in the pretty layout, composed here and then handed to the
    // writer whole; in the compact layout the same text without spaces.
    void start_line(char open) {
        line_length_ = 0;
        line_[line_length_++] = open;
    }
    void line_append(std::string_view bytes) {
        // Room for the longest line: a name of 31 bytes, each 3 in UTF-8, or 18 numbers.
        if (bytes.size() > line_.size() - line_length_) [[unlikely]]
            bytes = bytes.substr(0, line_.size() - line_length_);
        bytes.copy(line_.data() + line_length_, bytes.size());
        line_length_ += bytes.size();
    }
    // Places a value of the given type as the writer would, then writes its text as it stands.
    void raw_value(rapidjson::Type type, std::string_view text) {
        pretty_ ? pretty_writer_.RawValue("", 0, type) : compact_writer_.RawValue("", 0, type);
        stream_.write(text);
    }
    void line_number(std::int64_t value);
    void line_string(std::string_view utf8);
    void end_line(char close, rapidjson::Type type);
    void coded_line(std::int64_t code, std::string_view utf8_name, bool has_name);
    // The bytes of a saved text as code page 437 characters in UTF-8, in utf8_.
    std::string_view as_utf8(std::string_view bytes);

    JsonStream stream_;
    rapidjson::PrettyWriter<JsonStream> pretty_writer_;
    rapidjson::Writer<JsonStream> compact_writer_;
    bool pretty_;
    std::array<char, 1024> line_;
    std::size_t line_length_ = 0;
    std::string utf8_;  // a name turned into UTF-8
    rapidjson::StringBuffer token_;
    rapidjson::Writer<rapidjson::StringBuffer> token_writer_;
};
