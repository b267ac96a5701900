// One JSON writer for every JSON quillmark writes: the json command, and any other output that
// writes records as JSON (write_json_record in game_json.hpp). It composes the JSON in place in
// the buffer of an OutputWriter, which must write LineEnds::lf: before each value, what separates
// it from the one before (a comma, and in the pretty layout a line end and the indentation);
// then the value itself, escaped where JSON needs it.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "output/output_writer.hpp"

// Where a JsonComposer composes, and what it does apart from composing: taking room in the
// OutputWriter's buffer, long texts, texts turned into UTF-8 first. It takes the composer's
// cursor as a value and answers the new one, so that no composer's address is taken.
class JsonRoom {
public:
    explicit JsonRoom(OutputWriter& out) : out_(out) {}
    JsonRoom(const JsonRoom&) = delete;
    JsonRoom& operator=(const JsonRoom&) = delete;

    // Composed up to at, in room taken from the OutputWriter's buffer up to end.
    struct Cursor {
        char* at;
        char* end;
    };
    // The room taken at a time in the OutputWriter's buffer; a text whose escapes may take more
    // is escaped on the side and copied over in parts.
    static constexpr std::size_t COMPOSE_BYTES = 8 * 1024;

    // Hands what is composed up to at over and takes room for count more bytes.
    Cursor take(char* at, std::size_t count);
    // Hands what is composed up to at over: the OutputWriter may then be written to.
    void hand_over(char* at);
    // A text escaped on the side and copied in at `at`, in parts.
    Cursor put_long_text(Cursor cursor, std::string_view utf8);
    // Bytes of code page 437 as UTF-8, kept until the next call.
    std::string_view as_utf8(std::string_view bytes);
    // A path as UTF-8, each byte that is no part of a valid UTF-8 character as U+FFFD.
    std::string_view valid_utf8(std::string_view bytes);

private:
    OutputWriter& out_;
    char* start_ = nullptr;  // where the room taken last begins
    std::string utf8_;       // a saved text or a path as UTF-8
};

// The composing itself: a small value, where it writes, where its room ends and what comes
// before the next value. A writer of many values at once (a record) composes in a copy of its
// own held in a local variable and hands it back (game_json.cpp).
class JsonComposer {
public:
    // pretty: indented by two spaces, one member or element a line, except that a coded field and
    // the entries of a record's arrays stay on one line ({"code": 9, "name": "Freya"}), with a
    // space after each comma and colon there; compact: no space at all.
    enum class Layout { pretty, compact };

    JsonComposer(JsonRoom& room, Layout layout, std::size_t depth)
        : room_(&room), pretty_(layout == Layout::pretty), depth_(depth) {}

    Layout layout() const { return pretty_ ? Layout::pretty : Layout::compact; }
    // Says again which layout this is, with a value known when compiling, so that a copy
    // composing in a local variable is made for that one layout.
    void same_layout(Layout layout) {
        assert(layout == this->layout());
        pretty_ = layout == Layout::pretty;
    }

    void start_object() { open('{', false); }
    void end_object() { close('}', false); }
    void start_array() { open('[', false); }
    void end_array() { close(']', false); }
    // An object on one line in the pretty layout too, with all it holds: the entries of a
    // record's arrays ({"spell": {...}, "state": {...}}).
    void start_line_object() { open('{', true); }
    void end_line_object() { close('}', true); }

    // A member's name: one of the program's own, which never needs an escape.
    void key(std::string_view name) {
        at_ = start_member(name, 0);
        next_ = Next::nothing;
    }
    // A text in UTF-8, escaped where JSON needs it.
    void text(std::string_view utf8);
    // A text of the vocabulary, which needs no escape (the tests check every one), as it stands.
    void word(std::string_view ascii) { end_value(put_quoted(start_value(ascii.size() + 2), ascii)); }
    // A text from the saved game: each byte a character of code page 437, written as UTF-8.
    void saved_text(std::string_view bytes);
    void number(std::int64_t value) { end_value(put_number(start_value(MAX_NUMBER_BYTES), value)); }
    void null() { end_value(put(start_value(4), "null")); }
    void boolean(bool value) {
        const std::string_view word = value ? "true" : "false";
        end_value(put(start_value(word.size()), word));
    }

    // "key": value, for the common cases.
    void field(std::string_view name, std::int64_t value) {
        end_value(put_number(start_member(name, MAX_NUMBER_BYTES), value));
    }
    // A coded field: "key": {"code": code, "name": name}, the name being the vocabulary's.
    void coded(std::string_view name, std::int64_t code, std::string_view code_name) {
        char* at = start_coded(name, code_name.size() + 2, code);
        at = put_quoted(at, code_name);
        *at++ = '}';
        end_value(at);
    }
    // The same with a name from the saved game (an owner's name is a wizard's name).
    void coded_saved(std::string_view name, std::int64_t code, std::string_view saved_name);
    // The same with null for the name.
    void coded_none(std::string_view name, std::int64_t code) {
        end_value(put(start_coded(name, 5, code), "null}"));
    }

    // Ends one whole JSON text with a line feed; the output is then ready for the next.
    void end_text() {
        room(1);
        *at_++ = '\n';
        depth_ = 0;
        next_ = Next::nothing;
    }
    // Hands everything written so far to the OutputWriter, which may then be written to.
    void flush() {
        room_->hand_over(at_);
        at_ = end_ = nullptr;
    }
    // Before a value that another JsonOutput, made with this one's depth, writes to the same
    // OutputWriter: the separator, then everything handed over so that the value follows it.
    void value_written_next() {
        end_value(start_value(0));
        flush();
    }

protected:
    // The most bytes a number takes: "-9223372036854775808".
    static constexpr std::size_t MAX_NUMBER_BYTES = 20;
    static constexpr std::size_t LONG_TEXT_BYTES = 1024;
    // Containers nested deeper than this are indented as at this depth, far deeper than any JSON
    // written here nests.
    static constexpr std::size_t MAX_INDENTED_DEPTH = 32;
    // What comes before a value in the pretty layout is a piece of this line: a comma, a line
    // end and two spaces for each open container.
    static constexpr std::array<char, 2 + 2 * MAX_INDENTED_DEPTH> LINES = [] {
        std::array<char, 2 + 2 * MAX_INDENTED_DEPTH> line{};
        line.fill(' ');
        line[0] = ',';
        line[1] = '\n';
        return line;
    }();

    // What comes before the next key or value.
    enum class Next {
        nothing,  // after a name, or at the start of a text or of a value written apart
        first,    // the first in a container: in the pretty layout, a line end and indentation
        more,     // a comma before them
    };

    // Room for count more bytes at at_.
    void room(std::size_t count) {
        if (count > static_cast<std::size_t>(end_ - at_)) [[unlikely]]
            take_room(count);
    }
    void take_room(std::size_t count) {
        const JsonRoom::Cursor taken = room_->take(at_, count);
        at_ = taken.at;
        end_ = taken.end;
    }

    // Each value is composed through a cursor of its own, taken by start_value and given back
    // by end_value: bytes stored through a char pointer may be any object as far as the
    // compiler knows, this one's members too, which it would then read again after every byte
    // (the full game's document took 35 % more instructions written through at_ itself).
    //
    // Takes room for the separator and count bytes after it, writes the separator and answers
    // where the value goes.
    char* start_value(std::size_t count) {
        const Next next = next_;
        if (next == Next::nothing || depth_ == 0) {
            room(count);
            return at_;
        }
        if (!pretty_ || line_depth_ > 0) {
            // ", ", of which the compact layout keeps the comma; nothing before the first value.
            room(2 + count);
            char* at = at_;
            if (next == Next::more) {
                *at++ = ',';
                if (pretty_) *at++ = ' ';
            }
            return at;
        }
        // A comma but before the first value, then a line end and the indentation.
        const std::size_t indent = 2 * std::min(depth_, MAX_INDENTED_DEPTH);
        room(2 + indent + count);
        const std::size_t first = next == Next::first ? 1 : 0;
        return put(at_, {LINES.data() + first, 2 - first + indent});
    }
    void end_value(char* at) {
        at_ = at;
        next_ = Next::more;
    }
    static char* put(char* at, std::string_view bytes) {
        std::memcpy(at, bytes.data(), bytes.size());
        return at + bytes.size();
    }
    static char* put_quoted(char* at, std::string_view ascii) {
        *at++ = '"';
        at = put(at, ascii);
        *at++ = '"';
        return at;
    }
    static char* put_number(char* at, std::int64_t value) {
        return std::to_chars(at, at + MAX_NUMBER_BYTES, value).ptr;
    }
    void open(char bracket, bool on_line) {
        char* const at = start_value(1);
        *at = bracket;
        at_ = at + 1;
        ++depth_;
        if (on_line) ++line_depth_;
        next_ = Next::first;
    }
    void close(char bracket, bool on_line) {
        const bool empty = next_ == Next::first;
        --depth_;
        if (on_line) --line_depth_;
        // A line end and the indentation of the container's own line, unless it is empty or on
        // one line.
        const bool own_line = pretty_ && line_depth_ == 0 && !on_line && !empty;
        const std::size_t indent = own_line ? 2 * std::min(depth_, MAX_INDENTED_DEPTH) : 0;
        room(2 + indent);
        char* at = at_;
        if (own_line) at = put(at, {LINES.data() + 1, 1 + indent});
        *at++ = bracket;
        end_value(at);
    }
    // A member's name and the colon after it, with room for count bytes after them: answers
    // where its value goes.
    char* start_member(std::string_view name, std::size_t count) {
        const bool pretty = pretty_;
        char* at = start_value(name.size() + 4 + count);
        *at++ = '"';
        at = put(at, name);
        *at++ = '"';
        *at++ = ':';
        if (pretty) *at++ = ' ';
        return at;
    }
    // A coded field's start, with room for name_bytes after it: the member's name, then
    // '{"code": ', the code and ', "name": ', without the spaces in the compact layout.
    char* start_coded(std::string_view name, std::size_t name_bytes, std::int64_t code) {
        const bool pretty = pretty_;
        char* at = start_member(name, 8 + MAX_NUMBER_BYTES + 10 + name_bytes + 1);
        at = put(at, pretty ? std::string_view("{\"code\": ") : std::string_view("{\"code\":"));
        at = put_number(at, code);
        return put(at, pretty ? std::string_view(", \"name\": ") : std::string_view(",\"name\":"));
    }
    // Whether JSON escapes none of a saved text's bytes: of code page 437's characters only
    // the quote, the backslash and NUL are escaped, every other is one that prints, as UTF-8 too.
    static bool plain_saved(std::string_view bytes);
    // Such a text between quotes, in room for SAVED_QUOTED_ROOM bytes a byte and the quotes.
    static char* put_saved(char* at, std::string_view bytes);
    static constexpr std::size_t SAVED_QUOTED_ROOM = 3;
    // A text longer than LONG_TEXT_BYTES: escaped on the side, then copied over in parts.
    void long_text(std::string_view utf8) {
        const JsonRoom::Cursor rest = room_->put_long_text({at_, end_}, utf8);
        at_ = rest.at;
        end_ = rest.end;
    }

    JsonRoom* room_;
    bool pretty_;
    std::size_t depth_;           // the containers open
    std::size_t line_depth_ = 0;  // of which kept on one line
    Next next_ = Next::nothing;
    // Composed up to at_, in room taken in the OutputWriter's buffer up to end_.
    char* at_ = nullptr;
    char* end_ = nullptr;
};

// One JSON writer for every JSON quillmark writes: its room and its composer.
class JsonOutput : private JsonRoom, public JsonComposer {
public:
    // depth: the arrays the values written are nested in, opened by another JsonOutput, which
    // writes what comes between them (value_written_next): a value of an array written apart.
    explicit JsonOutput(OutputWriter& out, Layout layout, std::size_t depth = 0)
        : JsonRoom(out), JsonComposer(*this, layout, depth) {}

    // The composing state, for a writer of many values to copy and hand back.
    JsonComposer& composer() { return *this; }

    // A text from the system, a path: UTF-8 as it stands, each byte that is no part of a valid
    // UTF-8 character written as U+FFFD, so that any path gives valid JSON.
    void system_text(std::string_view bytes) { text(valid_utf8(bytes)); }
};
