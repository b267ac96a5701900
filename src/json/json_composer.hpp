// Composing JSON in place: the structure (names, commas, line ends, indentation) from fixed
// pieces, the values by the routines of json_pieces.hpp, into room taken in a JsonBuffer.
//
// A JsonComposer is a small value: where it writes, where its room ends, and what comes before
// the next value. The bytes are stored through char pointers, which may point at anything as far
// as the compiler knows; so a composer whose address is taken outlives no store, and each field
// would load the state the last one stored. A composer held in a local variable, whose address
// no call that is not inlined sees, stays in registers instead: every rare path (JsonBuffer)
// takes the cursor as a value and gives the new one back, and the record writers of game_json.cpp
// work on a copy of their JsonOutput's composer for the span of one record.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "json/json_buffer.hpp"
#include "json/json_pieces.hpp"

// What comes before a key or value: a piece of LINES, its place and its size in one word, so that
// it takes one register where a pointer and a size would take two.
struct JsonSeparator {
    // Containers nested deeper than this are indented as at this depth.
    static constexpr std::size_t MAX_INDENTED_DEPTH = 32;
    // Every separator is a piece of these lines: the first, a comma, then a line end and two
    // spaces for each open container in the pretty layout; the second, between the members of an
    // object on one line, ", ", of which the compact layout keeps the comma. Every piece has 16
    // bytes after its start.
    static constexpr std::size_t LINE_AT = 2 + 2 * MAX_INDENTED_DEPTH + JsonBuffer::SLACK;
    static constexpr std::array<char, LINE_AT + 2 + 16> LINES = [] {
        std::array<char, LINE_AT + 2 + 16> lines{};
        lines.fill(' ');
        lines[0] = ',';
        lines[1] = '\n';
        lines[LINE_AT] = ',';
        return lines;
    }();

    std::uint64_t packed;  // place + (size << 32)

    static constexpr JsonSeparator piece(std::size_t place, std::size_t size) {
        return {place | static_cast<std::uint64_t>(size) << 32};
    }
    std::size_t place() const { return static_cast<std::uint32_t>(packed); }
    std::size_t size() const { return static_cast<std::size_t>(packed >> 32); }
    const char* bytes() const { return LINES.data() + place(); }
    // A piece longer than 16 bytes (deeply nested in the pretty layout), copied apart.
    [[gnu::noinline]] char* put_long(char* at) const {
        std::memcpy(at, bytes(), size());
        return at + size();
    }
    // The same piece without its first byte (the comma).
    JsonSeparator rest() const { return piece(place() + 1, size() - 1); }
};

class JsonComposer {
public:
    // Containers nested deeper than this are indented as at this depth, which is far deeper than
    // any JSON written here nests.
    static constexpr std::size_t MAX_INDENTED_DEPTH = JsonSeparator::MAX_INDENTED_DEPTH;

    // space: 1 for the pretty layout (the space after a colon or a comma on one line, and a line
    // end and indentation between the values of a container), 0 for the compact one. depth: the
    // containers the values written are nested in.
    JsonComposer(JsonBuffer& buffer, unsigned space, std::size_t depth)
        : buffer_(&buffer), space_(space), depth_(depth) {
        enter_depth();
        // The first value has nothing before it; at a depth, what comes before it is another's.
        next_ = NO_SEPARATOR;
    }

    // 1 in the pretty layout, 0 in the compact one.
    unsigned space() const { return space_; }
    // Says again which layout this is, with a value known when compiling, so that the code
    // composing in a local copy is made for that one layout.
    void same_layout(unsigned space) {
        assert(space == space_);
        space_ = space;
    }

    void start_object() { open('{'); }
    void end_object() { close('}'); }
    void start_array() { open('['); }
    void end_array() { close(']'); }
    // An object on one line in the pretty layout too ({"spell": {...}, "state": {...}}), for the
    // entries of a record's arrays; it holds no container but coded values.
    void start_line_object() {
        char* const at = start_value(1);
        *at = '{';
        cursor_ = at + 1;
        between_ = Separator::piece(LINE_SEPARATOR_AT, 1 + space_);
        next_ = Separator::piece(LINE_SEPARATOR_AT + 2, 0);
    }
    void end_line_object() {
        // The object holds no container: the depth is the one outside it.
        enter_depth();
        room(1);
        *cursor_ = '}';
        end_value(cursor_ + 1);
    }
    // A member's name: one of the program's own, which never needs an escape. A name written as a
    // literal is copied with a length known when compiling.
    template <typename Name>
    void key(const Name& name) {
        cursor_ = key_at(name, 0);
        next_ = NO_SEPARATOR;
    }
    // A text of the program's own, or any text already in UTF-8; escaped where JSON needs it.
    void text(std::string_view utf8) {
        if (utf8.size() > LONG_TEXT_BYTES) [[unlikely]]
            return long_text(start_value(0), utf8);
        if (!JsonBuffer::needs_escape(utf8)) return end_value(put_quoted(start_value(utf8.size() + 2), utf8));
        end_value(buffer_->put_escaped(start_value(2 + 6 * utf8.size()), utf8));
    }
    // A text of the vocabulary or another of the program's own that needs no escape, written as
    // it stands (every text of the vocabulary is checked for this by the tests).
    void own_text(std::string_view ascii) {
        if (ascii.size() > LONG_TEXT_BYTES) [[unlikely]]
            return text(ascii);
        end_value(put_quoted(start_value(ascii.size() + 2), ascii));
    }
    // A text from the saved game: each byte a character of code page 437, written as UTF-8.
    void saved_text(std::string_view bytes) {
        if (bytes.size() > LONG_TEXT_BYTES / 6) [[unlikely]]
            return text(buffer_->as_utf8(bytes));
        end_value(put_saved(start_value(saved_room(bytes)), bytes));
    }
    void number(std::int64_t value) { end_value(put_number(start_value(MAX_NUMBER_BYTES), value)); }
    void null() { fixed_value("null"); }
    void boolean(bool value) { value ? fixed_value("true") : fixed_value("false"); }

    // "key": value, for the common cases.
    template <typename Name>
    void field(const Name& name, std::int64_t value) {
        end_value(put_number(key_at(name, MAX_NUMBER_BYTES), value));
    }
    // A coded value with null for the name: {"code": code, "name": null}.
    void coded_null_value(std::int64_t code) {
        char* at = put_code(start_value(coded_room(4)), code);
        std::memcpy(at, "null}", 5);
        end_value(at + 5);
    }
    // A coded field: "key": {"code": code, "name": name}.
    template <typename Name>
    void coded(const Name& name, std::int64_t code, std::string_view code_name) {
        if (code_name.size() > LONG_TEXT_BYTES) [[unlikely]] {
            key(name);
            return coded_long(code, code_name);
        }
        end_value(put_coded(key_at(name, coded_room(code_name.size())), code, code_name));
    }
    template <typename Name>
    void coded_saved(const Name& name, std::int64_t code, std::string_view saved_name) {
        if (saved_name.size() > LONG_TEXT_BYTES / 6) [[unlikely]] {
            key(name);
            return coded_long(code, buffer_->as_utf8(saved_name));
        }
        end_value(put_coded_saved(key_at(name, coded_room(saved_room(saved_name))), code, saved_name));
    }
    // "key": [numbers...], on one line.
    template <typename Name, typename Number>
    void numbers(const Name& name, std::span<const Number> values) {
        const unsigned space = space_;
        // Each number and the separator after it ("-32768, ").
        char* at = key_at(name, 2 + (MAX_NUMBER_BYTES + 2) * values.size());
        *at++ = '[';
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (k > 0) {
                // ", ", of which the compact layout keeps the comma.
                std::memcpy(at, ", ", 2);
                at += 1 + space;
            }
            at = put_number(at, values[k]);
        }
        *at++ = ']';
        end_value(at);
    }

    // The separator before a value that is written by other means at the cursor.
    void separator() { end_value(start_value(0)); }
    // Ends one whole JSON text with a line feed; the composer is then ready for the next.
    void end_text() {
        room(1);
        *cursor_++ = '\n';
        depth_ = 0;
        enter_depth();
        next_ = between_;
    }
    // Hands everything composed so far to the buffer's ReportWriter.
    void flush() {
        buffer_->flush(cursor_);
        cursor_ = limit_ = nullptr;
    }

private:
    static constexpr std::size_t LONG_TEXT_BYTES = JsonBuffer::LONG_TEXT_BYTES;
    static constexpr std::size_t MAX_NUMBER_BYTES = json_pieces::MAX_NUMBER_BYTES;
    // What comes before a key or value: a comma, then in the pretty layout a line end and two
    // spaces for each open container. Every separator is a piece of this one line.
    using Separator = JsonSeparator;
    static constexpr std::size_t LINE_SEPARATOR_AT = JsonSeparator::LINE_AT;
    static constexpr const auto& SEPARATORS = JsonSeparator::LINES;
    static constexpr Separator NO_SEPARATOR = Separator::piece(0, 0);

    static char* put_bytes(char* at, const char* bytes, std::size_t size) {
        return json_pieces::put_bytes(at, bytes, size);
    }
    static char* put_number(char* at, std::int64_t value) { return json_pieces::put_number(at, value); }

    // Room for count more bytes at cursor_, and SLACK more.
    void room(std::size_t count) {
        if (count > static_cast<std::size_t>(limit_ - cursor_)) [[unlikely]] {
            const JsonRoom taken = buffer_->make_room(cursor_, count);
            cursor_ = taken.cursor;
            limit_ = taken.limit;
        }
    }

    // Takes room for the separator and `count` bytes after it, writes the separator and answers
    // where the value goes; end_value then takes the end of what was written.
    char* start_value(std::size_t count) {
        const Separator separator = next_;
        const std::size_t size = separator.size();
        if (size > 16) [[unlikely]] {
            room(size + count);
            return separator.put_long(cursor_);
        }
        // The 16 bytes copied hold the separator, so that room for them is room for both.
        room(16 + count);
        char* const at = cursor_;
        if (space_ == 0) {
            // Every separator of the compact layout is a comma or nothing.
            *at = ',';
        } else {
            // Every piece of the separators has 16 bytes after its start.
            std::memcpy(at, separator.bytes(), 16);
        }
        return at + size;
    }
    void end_value(char* at) {
        cursor_ = at;
        next_ = between_;
    }
    // A member's name, with room for `more` bytes after it; answers where its value goes.
    template <std::size_t N>
    char* key_at(const char (&name)[N], std::size_t more) {
        const unsigned space = space_;
        char* at = start_value(N + 3 + more);
        *at++ = '"';
        std::memcpy(at, name, N - 1);
        return end_name(at + N - 1, space);
    }
    char* key_at(std::string_view name, std::size_t more) {
        assert(name.size() <= LONG_TEXT_BYTES);
        const unsigned space = space_;
        char* at = start_value(name.size() + 4 + more);
        *at++ = '"';
        return end_name(put_bytes(at, name.data(), name.size()), space);
    }
    static char* end_name(char* at, unsigned space) {
        // '": ', of which the compact layout keeps the first two.
        std::memcpy(at, "\": ", 4);
        return at + 2 + space;
    }
    template <std::size_t N>
    void fixed_value(const char (&text)[N]) {
        char* const at = start_value(N);
        std::memcpy(at, text, N - 1);
        end_value(at + N - 1);
    }

    // A text that needs no escape, between quotes.
    static char* put_quoted(char* at, std::string_view ascii) {
        assert(!JsonBuffer::needs_escape(ascii));
        *at++ = '"';
        at = put_bytes(at, ascii.data(), ascii.size());
        *at++ = '"';
        return at;
    }
    // A saved text as UTF-8 between quotes, with its escapes.
    static std::size_t saved_room(std::string_view bytes) { return 2 + 6 * bytes.size() + 4; }
    char* put_saved(char* at, std::string_view bytes) {
        // Most names are printable ASCII, the same in code page 437 and UTF-8.
        if (json_pieces::plain_ascii(bytes)) [[likely]]
            return put_quoted(at, bytes);
        return buffer_->put_remembered_saved(at, bytes);
    }
    // A text longer than LONG_TEXT_BYTES, from `at` on; then the cursor is past it.
    void long_text(char* at, std::string_view utf8) {
        const JsonRoom rest = buffer_->put_long_string({at, limit_}, utf8);
        limit_ = rest.limit;
        end_value(rest.cursor);
    }
    // A coded value whose name is such a text.
    void coded_long(std::int64_t code, std::string_view utf8) {
        long_text(put_code(start_value(coded_room(0)), code), utf8);
        room(1);
        *cursor_ = '}';
        end_value(cursor_ + 1);
    }

    // {"code": code, "name": name}: at most coded_room(name) bytes, name taking name_room.
    static constexpr std::size_t coded_room(std::size_t name_room) {
        return 9 + MAX_NUMBER_BYTES + 10 + name_room + 3;
    }
    // '{"code": ' and the code, then ', "name": ', without the spaces in the compact layout.
    char* put_code(char* at, std::int64_t code) const {
        const unsigned space = space_;
        std::memcpy(at, "{\"code\": ", 9);
        at = put_number(at + 8 + space, code);
        if (space != 0) {
            std::memcpy(at, ", \"name\": ", 10);
            return at + 10;
        }
        std::memcpy(at, ",\"name\":", 8);
        return at + 8;
    }
    char* put_coded(char* at, std::int64_t code, std::string_view code_name) const {
        at = put_quoted(put_code(at, code), code_name);
        *at++ = '}';
        return at;
    }
    char* put_coded_saved(char* at, std::int64_t code, std::string_view saved_name) {
        at = put_saved(put_code(at, code), saved_name);
        *at++ = '}';
        return at;
    }

    void open(char bracket) {
        char* const at = start_value(1);
        *at = bracket;
        cursor_ = at + 1;
        ++depth_;
        enter_depth();
        // The first value has no comma before it.
        next_ = between_.rest();
    }
    void close(char bracket) {
        const bool empty = next_.place() != between_.place();
        --depth_;
        enter_depth();
        // A line end and the indentation of the container's own line, unless it is empty.
        const std::size_t line_end = empty || space_ == 0 ? 0 : 1 + 2 * std::min(depth_, MAX_INDENTED_DEPTH);
        room(line_end + 1);
        char* const at = put_bytes(cursor_, SEPARATORS.data() + 1, line_end);
        *at = bracket;
        end_value(at + 1);
    }
    // The separator between values in the container at depth_.
    void enter_depth() {
        const std::size_t indent = 2 * std::min(depth_, MAX_INDENTED_DEPTH);
        between_ = depth_ == 0 ? NO_SEPARATOR : Separator::piece(0, space_ != 0 ? 2 + indent : 1);
    }

    JsonBuffer* buffer_;
    // Composed up to cursor_; SLACK bytes are kept past limit_.
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    unsigned space_;
    std::size_t depth_;
    Separator next_;     // what comes before the next key or value
    Separator between_;  // what comes between two values at this depth
};
