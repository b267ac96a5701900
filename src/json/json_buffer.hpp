// The JSON writer's end at the ReportWriter and its rare paths: room taken in the writer's
// buffer and handed back, saved names that are not plain ASCII, texts that need escapes, long
// texts. The composing itself (json_composer.hpp) keeps where it writes in values of its own and
// hands them to these calls and takes them back: nothing here holds a pointer to the composer's
// state, so that the compiler may keep that state in registers from one field to the next.
#pragma once

#include <rapidjson/writer.h>

#include <array>
#include <cstddef>
#include <cstdint>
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

// The room being composed in: from the cursor to the limit, and JsonBuffer::SLACK bytes past it.
struct JsonRoom {
    char* cursor = nullptr;
    char* limit = nullptr;
};

class JsonBuffer {
public:
    // The room taken at a time in the ReportWriter's buffer is at least COMPOSE_BYTES; a fixed
    // piece copied whole may write up to SLACK bytes past what it keeps, and a text longer than
    // LONG_TEXT_BYTES is escaped on the side and copied over in parts.
    static constexpr std::size_t COMPOSE_BYTES = 8 * 1024;
    static constexpr std::size_t SLACK = 32;
    static constexpr std::size_t LONG_TEXT_BYTES = 1024;

    explicit JsonBuffer(OutputWriter& out) : out_(out) {}
    JsonBuffer(const JsonBuffer&) = delete;
    JsonBuffer& operator=(const JsonBuffer&) = delete;

    // Hands what was composed up to `cursor` to the ReportWriter, then takes room for at least
    // count more bytes and SLACK.
    [[gnu::noinline]] JsonRoom make_room(char* cursor, std::size_t count);
    // Hands what was composed up to `cursor` to the ReportWriter, which may then be written to.
    void flush(char* cursor);

    // A saved text that is not plain ASCII at `at`, between quotes: as it was written last time,
    // when it is remembered.
    [[gnu::noinline]] char* put_remembered_saved(char* at, std::string_view bytes);
    // RapidJSON's string routine at `at`, in room for six bytes a byte (\u001F) and the quotes.
    [[gnu::noinline]] char* put_escaped(char* at, std::string_view utf8);
    // A text longer than LONG_TEXT_BYTES at the cursor: escaped on the side, copied over in parts.
    [[gnu::noinline]] JsonRoom put_long_string(JsonRoom room, std::string_view utf8);
    // The bytes of a saved text as code page 437 characters in UTF-8, in a buffer of this one's
    // that the next call writes over.
    std::string_view as_utf8(std::string_view bytes);

    // Whether JSON writes some byte of the text with an escape: quote, backslash, control bytes.
    static bool needs_escape(std::string_view utf8);

private:
    // Each byte stored as the four bytes of its entry, of which its UTF-8 length is kept; a text
    // with a byte to escape is written again by RapidJSON.
    char* put_characters(char* at, std::string_view bytes);

    // A byte of code page 437 as UTF-8 in four bytes: the character's one to three, then a tag of
    // its length and, in the top bit, whether JSON escapes it (quote, backslash, NUL). All four
    // are stored at once; the next character or the closing quote writes over the tag.
    static constexpr std::uint8_t ESCAPED_TAG = 0x80;
    static constexpr std::uint8_t LENGTH_TAG = 0x07;
    using Cp437Character = std::array<char, 4>;
    static const std::array<Cp437Character, 256> CP437_CHARACTERS;

    OutputWriter& out_;
    char* start_ = nullptr;  // where the room taken in the ReportWriter's buffer begins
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
