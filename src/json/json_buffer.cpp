// The JSON writer's rare paths: handing bytes over, escaped texts, saved names, long texts.
#include "json/json_buffer.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "json/json_pieces.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
// The bytes JSON writes with an escape: quote, backslash, and the control bytes.
constexpr std::array<bool, 256> ESCAPED_BYTES = [] {
    std::array<bool, 256> escaped{};
    // Bytes from 0x80 up stay false, so the parts of a longer UTF-8 character pass through
    // unescaped.
    for (std::size_t byte = 0; byte < 0x20; ++byte) escaped[byte] = true;
    escaped['"'] = true;
    escaped['\\'] = true;
    return escaped;
}();
}  // namespace

bool JsonBuffer::needs_escape(std::string_view utf8) {
    return std::any_of(utf8.begin(), utf8.end(),
                       [](char c) { return ESCAPED_BYTES[static_cast<unsigned char>(c)]; });
}

const std::array<JsonBuffer::Cp437Character, 256> JsonBuffer::CP437_CHARACTERS = [] {
    std::array<Cp437Character, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        const std::string_view utf8 = code_page_437_character(static_cast<std::uint8_t>(byte));
        assert(utf8.size() <= 3);
        Cp437Character& character = table[byte];
        utf8.copy(character.data(), utf8.size());
        // The quote, one byte long and escaped, gets the tag 0x81; a two-byte character gets 0x02.
        character[3] = static_cast<char>(utf8.size() | (needs_escape(utf8) ? ESCAPED_TAG : 0));
    }
    return table;
}();

JsonRoom JsonBuffer::make_room(char* cursor, std::size_t count) {
    assert(count + SLACK <= ReportWriter::BUFFER_BYTES);
    // What is already composed must be handed over before start_ moves to the new room.
    flush(cursor);
    const std::span<char> room = out_.compose_room(std::max(count + SLACK, COMPOSE_BYTES));
    start_ = room.data();
    // The limit stops SLACK bytes short of the real end, so that a fixed piece copied whole near
    // the limit stays inside the room.
    return {room.data(), room.data() + room.size() - SLACK};
}

void JsonBuffer::flush(char* cursor) {
    // A null start_ means no room is held, as before the first make_room or after a flush, so
    // nothing is handed over twice.
    if (start_ != nullptr) out_.composed(static_cast<std::size_t>(cursor - start_));
    start_ = nullptr;
}

JsonRoom JsonBuffer::put_long_string(JsonRoom room, std::string_view utf8) {
    // The worst case is six bytes for each byte, and the two quotes.
    long_text_.resize(2 + 6 * utf8.size());
    const char* const end = put_escaped(long_text_.data(), utf8);
    std::string_view rest(long_text_.data(), static_cast<std::size_t>(end - long_text_.data()));
    while (!rest.empty()) {
        // A text that comes to 10002 bytes goes over as 8192 and then 1810, so no single request
        // outgrows the ReportWriter's buffer.
        const std::size_t part = std::min(rest.size(), COMPOSE_BYTES);
        if (part > static_cast<std::size_t>(room.limit - room.cursor)) room = make_room(room.cursor, part);
        room.cursor = json_pieces::put_bytes(room.cursor, rest.data(), part);
        rest.remove_prefix(part);
    }
    return room;
}

char* JsonBuffer::put_remembered_saved(char* at, std::string_view bytes) {
    if (bytes.size() > REMEMBERED_BYTES) return put_characters(at, bytes);
    // The records of a table are a fixed number of bytes apart; a prime number of places puts
    // the names of a few records in places of their own.
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(bytes.data());
    // The address only picks the place; size and bytes decide the match, so two names sharing a
    // place merely replace each other. An empty text must not come here: it would match an unused
    // entry, whose size is 0, and write nothing, not even quotes.
    RememberedText& text = remembered_[address % REMEMBERED_TEXTS];
    if (text.size == bytes.size() && std::memcmp(text.saved.data(), bytes.data(), bytes.size()) == 0)
        return json_pieces::put_bytes(at, text.written.data(), text.written_size);
    char* const end = put_characters(at, bytes);
    text.size = bytes.size();
    std::memcpy(text.saved.data(), bytes.data(), bytes.size());
    text.written_size = static_cast<std::size_t>(end - at);
    std::memcpy(text.written.data(), at, text.written_size);
    return end;
}

// Writes in one pass as if nothing needed an escape and gathers the tags on the way, so that the
// loop has no branch for each character.
char* JsonBuffer::put_characters(char* at, std::string_view bytes) {
    char* const start = at;
    *at++ = '"';
    unsigned tags = 0;
    for (const char byte : bytes) {
        const Cp437Character& character = CP437_CHARACTERS[static_cast<unsigned char>(byte)];
        std::memcpy(at, character.data(), 4);
        const auto tag = static_cast<unsigned char>(character[3]);
        at += tag & LENGTH_TAG;
        tags |= tag;
    }
    *at++ = '"';
    // One escaped byte is enough to write the whole text again from start, over the first attempt.
    if ((tags & ESCAPED_TAG) != 0) [[unlikely]]
        return put_escaped(start, as_utf8(bytes));
    return at;
}

char* JsonBuffer::put_escaped(char* at, std::string_view utf8) {
    // string_writer_ keeps writing through string_cursor_, so moving the cursor is all it takes to
    // aim it at a new text. WriteString adds the quotes itself.
    string_cursor_.at = at;
    string_writer_.WriteString(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
    return string_cursor_.at;
}

std::string_view JsonBuffer::as_utf8(std::string_view bytes) {
    // Four bytes stored for each character, of which at most three are kept.
    utf8_.resize(3 * bytes.size() + 4);
    char* at = utf8_.data();
    for (const char byte : bytes) {
        const Cp437Character& character = CP437_CHARACTERS[static_cast<unsigned char>(byte)];
        // The tag is stored too, but the next character writes over it, and the last one falls
        // outside the view returned.
        std::memcpy(at, character.data(), 4);
        at += static_cast<unsigned char>(character[3]) & LENGTH_TAG;
    }
    return {utf8_.data(), static_cast<std::size_t>(at - utf8_.data())};
}
