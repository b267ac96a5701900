// Writing JSON through the report writer: the structure (names, commas, line ends, indentation)
// composed in place from fixed pieces, the values by RapidJSON's routines for numbers and for
// texts that need escapes, straight into the buffer of a ReportWriter (which must write
// LineEnds::lf).
#pragma once

#include <rapidjson/internal/itoa.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "report/report_writer.hpp"

// Where RapidJSON's string routine writes: straight on, in room reserved beforehand for the
// longest text it can make.
struct JsonCursor {
    using Ch = char;
    char* at;
    void Put(char c) { *at++ = c; }
    void Flush() {}
};
// RapidJSON finds these for its stream by argument-dependent lookup.
inline void PutReserve(JsonCursor&, std::size_t) {}
inline void PutUnsafe(JsonCursor& cursor, char c) { *cursor.at++ = c; }

// One JSON writer for every JSON quillmark writes: the json command, and any other output that
// writes records as JSON (write_json_record in game_json.hpp).
//
// Each call takes the room for all it writes at once, then writes its pieces through a local
// pointer: stores through the object's own pointer could land on the object itself, as far as
// the compiler knows, so that every piece would load the pointer anew.
class JsonOutput {
public:
    // pretty: indented by two spaces, one member or element a line, except that a coded field and
    // an array of numbers stay on one line ({"code": 9, "name": "Freya"}, [5, 3, 0]);
    // compact: no space at all.
    enum class Layout { pretty, compact };
    // Containers nested deeper than this are indented as at this depth, which is far deeper than
    // any JSON written here nests.
    static constexpr std::size_t MAX_INDENTED_DEPTH = 32;

    // depth: the containers the values written are nested in, opened by another JsonOutput, which
    // writes what comes between them (value_written_next): a value of an array written apart.
    explicit JsonOutput(ReportWriter& out, Layout layout, std::size_t depth = 0);
    JsonOutput(const JsonOutput&) = delete;
    JsonOutput& operator=(const JsonOutput&) = delete;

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
        line_outside_ = between_;
        between_ = {LINE_SEPARATOR.data(), 1 + space_};
        next_ = {LINE_SEPARATOR.data() + 2, 0};
    }
    void end_line_object() {
        between_ = line_outside_;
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
    void text(std::string_view utf8);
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
            return text(as_utf8(bytes));
        end_value(put_saved(start_value(saved_room(bytes)), bytes));
    }
    // A text from the system, a path: UTF-8 as it stands, each byte that is no part of a valid
    // UTF-8 character written as U+FFFD, so that any path gives valid JSON.
    void system_text(std::string_view bytes);
    void number(std::int64_t value) { end_value(put_number(start_value(MAX_NUMBER_BYTES), value)); }
    void null() { fixed_value("null"); }
    void boolean(bool value) { value ? fixed_value("true") : fixed_value("false"); }

    // "key": value, for the common cases.
    template <typename Name>
    void field(const Name& name, std::int64_t value) {
        end_value(put_number(key_at(name, MAX_NUMBER_BYTES), value));
    }
    // A coded value: {"code": code, "name": name}, the name being the vocabulary's.
    void coded_value(std::int64_t code, std::string_view code_name) {
        if (code_name.size() > LONG_TEXT_BYTES) [[unlikely]]
            return coded_long(code, code_name);
        end_value(put_coded(start_value(coded_room(code_name.size())), code, code_name));
    }
    // The same with a name from the saved game (an owner's name is a wizard's name).
    void coded_saved_value(std::int64_t code, std::string_view saved_name) {
        if (saved_name.size() > LONG_TEXT_BYTES / 6) [[unlikely]]
            return coded_long(code, as_utf8(saved_name));
        end_value(put_coded_saved(start_value(coded_room(saved_room(saved_name))), code, saved_name));
    }
    // The same with null for the name.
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
            return coded_long(code, as_utf8(saved_name));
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

    // Before a value that another JsonOutput, made with this one's depth, writes to the same
    // ReportWriter: the separator, then everything handed over so that the value follows it.
    void value_written_next() {
        end_value(start_value(0));
        flush();
    }

    // Ends one whole JSON text with a line feed; the writer is then ready for the next.
    void end_text();
    // Hands everything written so far to the ReportWriter, which may then be written to again.
    void flush();

private:
    // The room taken at a time in the ReportWriter's buffer is at least COMPOSE_BYTES; a fixed
    // piece copied whole may write up to SLACK bytes past what it keeps, and a text longer than
    // LONG_TEXT_BYTES is escaped on the side and copied over in parts.
    static constexpr std::size_t COMPOSE_BYTES = 8 * 1024;
    static constexpr std::size_t SLACK = 32;
    static constexpr std::size_t LONG_TEXT_BYTES = 1024;
    static constexpr std::size_t MAX_NUMBER_BYTES = 20;  // "-9223372036854775808"
    // What comes before a key or value: a comma, then in the pretty layout a line end and two
    // spaces for each open container. Every separator is a piece of this one line.
    static constexpr std::size_t SEPARATOR_LINE_BYTES = 2 + 2 * MAX_INDENTED_DEPTH + SLACK;
    static constexpr std::array<char, SEPARATOR_LINE_BYTES> SEPARATOR_LINE = [] {
        std::array<char, SEPARATOR_LINE_BYTES> line{};
        line.fill(' ');
        line[0] = ',';
        line[1] = '\n';
        return line;
    }();
    struct Separator {
        const char* bytes;
        std::size_t size;
    };
    static constexpr Separator NO_SEPARATOR = {SEPARATOR_LINE.data(), 0};
    // Between the members of an object on one line: ", ", of which the compact layout keeps the
    // comma; every piece has 16 bytes after its start, as those of the separator line do.
    static constexpr std::array<char, 2 + 16> LINE_SEPARATOR = [] {
        std::array<char, 2 + 16> line{};
        line.fill(' ');
        line[0] = ',';
        return line;
    }();

    // Room for count more bytes at cursor_, and SLACK more.
    void room(std::size_t count) {
        if (count > static_cast<std::size_t>(limit_ - cursor_)) [[unlikely]]
            make_room(count);
    }
    void make_room(std::size_t count);

    // Takes room for the separator and `count` bytes after it, writes the separator and answers
    // where the value goes; end_value then takes the end of what was written.
    char* start_value(std::size_t count) {
        const Separator separator = next_;
        room(16 + separator.size + count);
        char* const at = cursor_;
        // Every piece of the separator line has 16 bytes after its start.
        if (separator.size <= 16) [[likely]]
            std::memcpy(at, separator.bytes, 16);
        else
            std::memcpy(at, separator.bytes, separator.size);
        return at + separator.size;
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

    // Copies a piece of any length, with fixed-size copies where it is short: reads stay within
    // the piece, writes within SLACK past it.
    static char* put_bytes(char* at, const char* bytes, std::size_t size) {
        if (size >= 8) {
            if (size <= 16) {
                std::memcpy(at, bytes, 8);
                std::memcpy(at + size - 8, bytes + size - 8, 8);
            } else if (size <= 32) {
                std::memcpy(at, bytes, 16);
                std::memcpy(at + size - 16, bytes + size - 16, 16);
            } else {
                std::memcpy(at, bytes, size);
            }
        } else if (size >= 4) {
            std::memcpy(at, bytes, 4);
            std::memcpy(at + size - 4, bytes + size - 4, 4);
        } else {
            for (std::size_t k = 0; k < size; ++k) at[k] = bytes[k];
        }
        return at + size;
    }
    static char* put_number(char* at, std::int64_t value) {
        // Most numbers of a game are codes, coordinates and counts below 100: two bytes stored
        // from a table, of which the one-digit numbers keep one.
        if (static_cast<std::uint64_t>(value) < 100) [[likely]] {
            const auto n = static_cast<std::size_t>(value);
            std::memcpy(at, ReportWriter::TWO_DIGITS.data() + 2 * n + (n < 10 ? 1 : 0), 2);
            return at + (n < 10 ? 1 : 2);
        }
        // Most others are below 10000 (costs, experience, skill): two pairs of digits.
        if (static_cast<std::uint64_t>(value) < 10000) {
            const auto high = static_cast<std::size_t>(value) / 100;
            const auto low = static_cast<std::size_t>(value) % 100;
            std::memcpy(at, ReportWriter::TWO_DIGITS.data() + 2 * high + (high < 10 ? 1 : 0), 2);
            at += high < 10 ? 1 : 2;
            std::memcpy(at, ReportWriter::TWO_DIGITS.data() + 2 * low, 2);
            return at + 2;
        }
        return rapidjson::internal::i64toa(value, at);
    }
    // A text that needs no escape, between quotes.
    static char* put_quoted(char* at, std::string_view ascii) {
        assert(!needs_escape(ascii));
        *at++ = '"';
        at = put_bytes(at, ascii.data(), ascii.size());
        *at++ = '"';
        return at;
    }
    // A saved text as UTF-8 between quotes, with its escapes.
    static std::size_t saved_room(std::string_view bytes) { return 2 + 6 * bytes.size() + 4; }
    char* put_saved(char* at, std::string_view bytes) {
        // Most names are printable ASCII, the same in code page 437 and UTF-8.
        if (plain_ascii(bytes)) [[likely]]
            return put_quoted(at, bytes);
        return put_remembered_saved(at, bytes);
    }
    // A saved text that is not plain ASCII: as it was written last time, when it is remembered.
    char* put_remembered_saved(char* at, std::string_view bytes);
    // Each byte stored as the four bytes of its entry, of which its UTF-8 length is kept; a text
    // with a byte to escape is written again by RapidJSON.
    char* put_characters(char* at, std::string_view bytes);
    // Whether every byte is printable ASCII that JSON writes as it is: 0x20 to 0x7E, but not the
    // quote or the backslash. Eight bytes are tested at a time, the last eight overlapping those
    // before them; each test sets the top bit of some byte when any byte fails it.
    static bool plain_ascii(std::string_view text) {
        std::uint64_t failed = 0;
        if (text.size() >= 8) {
            for (std::size_t k = 0; k + 8 < text.size(); k += 8)
                failed |= not_plain(word_at(text.data() + k));
            failed |= not_plain(word_at(text.data() + text.size() - 8));
        } else {
            std::array<char, 8> word;
            word.fill(' ');
            for (std::size_t k = 0; k < text.size(); ++k) word[k] = text[k];
            failed |= not_plain(word_at(word.data()));
        }
        return failed == 0;
    }
    static std::uint64_t word_at(const char* bytes) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        return word;
    }
    static std::uint64_t not_plain(std::uint64_t word) {
        constexpr std::uint64_t ONES = 0x0101010101010101;
        constexpr std::uint64_t TOPS = 0x8080808080808080;
        const auto below = [](std::uint64_t bytes, std::uint64_t n) {
            return (bytes - n * ONES) & ~bytes & TOPS;
        };
        return (word & TOPS) | below(word, 0x20) | below(word ^ ('"' * ONES), 1) |
               below(word ^ ('\\' * ONES), 1) | below(word ^ (0x7F * ONES), 1);
    }
    // RapidJSON's string routine at `at`, in room for six bytes a byte (\u001F) and the quotes.
    char* put_escaped(char* at, std::string_view utf8);
    // A text longer than LONG_TEXT_BYTES at cursor_: escaped on the side, copied over in parts.
    void put_long_string(std::string_view utf8);
    // A coded value whose name is such a text.
    void coded_long(std::int64_t code, std::string_view utf8);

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

    void open(char bracket);
    void close(char bracket);
    // The separator between values in the container at depth_.
    void enter_depth() {
        const std::size_t indent = 2 * std::min(depth_, MAX_INDENTED_DEPTH);
        between_ =
            depth_ == 0 ? NO_SEPARATOR : Separator{SEPARATOR_LINE.data(), space_ != 0 ? 2 + indent : 1};
    }

    // The bytes of a saved text as code page 437 characters in UTF-8, in utf8_.
    std::string_view as_utf8(std::string_view bytes);
    // Whether JSON writes some byte of the text with an escape: quote, backslash, control bytes.
    static bool needs_escape(std::string_view utf8);

    // A byte of code page 437 as UTF-8, and whether JSON escapes it (quote, backslash, NUL).
    struct Cp437Character {
        std::array<char, 4> utf8;
        std::uint8_t length;
        bool escaped;
    };
    static const std::array<Cp437Character, 256> CP437_CHARACTERS;

    ReportWriter& out_;
    unsigned space_;  // 1 in the pretty layout: the space after a colon or a comma on one line
    // The room taken in the ReportWriter's buffer: composed from start_ to cursor_, and SLACK
    // bytes kept past limit_.
    char* start_ = nullptr;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    std::size_t depth_ = 0;
    Separator next_;          // what comes before the next key or value
    Separator between_;       // what comes between two values at this depth
    Separator line_outside_;  // between_ outside the object on one line being written
    // RapidJSON's writer, only for its string routine, on a cursor set for each text.
    struct StringWriter : rapidjson::Writer<JsonCursor> {
        using Writer::Writer;
        using Writer::WriteString;
    };
    JsonCursor string_cursor_{nullptr};
    StringWriter string_writer_{string_cursor_};
    // The saved texts last written that are not plain ASCII, with what was written for each.
    // The same names come back again and again: an owner's name is written for each of its
    // cities, each enchantment it cast and each of its units. Where a text is remembered follows
    // from where it is in memory (a wizard's name is read from one place); whether it is the
    // same text, from its bytes.
    static constexpr std::size_t REMEMBERED_TEXTS = 31;  // a prime
    static constexpr std::size_t REMEMBERED_BYTES = 32;  // every name field is shorter
    struct RememberedText {
        std::size_t size;  // 0 for none: an empty text is plain ASCII
        std::array<char, REMEMBERED_BYTES> saved;
        std::size_t written_size;
        std::array<char, 2 + 6 * REMEMBERED_BYTES> written;
    };
    std::array<RememberedText, REMEMBERED_TEXTS> remembered_{};
    std::string utf8_;       // a name turned into UTF-8
    std::string long_text_;  // a long text escaped, before it is copied over
};
