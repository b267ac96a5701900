// Fuzz target: any bytes as keys typed at the prompt, decoded, with what must hold for every input.
//
// An input is read as:
//   byte 0      which place between two keys gets a whole escape sequence
//   byte 1      which place gets a pause
//   byte 2      which sequence: its kind in the low two bits and, for a control sequence, the
//               number of its parameter bytes in the next three
//   then        the sequence's own bytes: the parameters and the final byte of a control
//               sequence, or the byte after ESC O or after an Alt chord's ESC
//   the rest    the keyboard's bytes, in which 0xFF is a pause and 0xFF 0xFF the byte 0xFF
// An input too short for its sequence is only decoded.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "platform/key_decoder.hpp"

namespace {
constexpr int ESCAPE_BYTE = 0x1B;
// In a stream of bytes, a pause: the terminal sends nothing for a while.
constexpr int PAUSE = BYTE_NONE;
constexpr std::uint8_t PAUSE_MARK = 0xFF;

using KeyStream = std::vector<int>;

struct FuzzInput {
    std::uint8_t sequence_place;
    std::uint8_t pause_place;
    KeyStream sequence;
    KeyStream stream;
};

// The keyboard's bytes with their pauses.
KeyStream keyboard_stream(std::span<const std::uint8_t> bytes) {
    KeyStream stream;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool doubled = bytes[i] == PAUSE_MARK && i + 1 < bytes.size() && bytes[i + 1] == PAUSE_MARK;
        stream.push_back(bytes[i] == PAUSE_MARK && !doubled ? PAUSE : bytes[i]);
        if (doubled) ++i;
    }
    return stream;
}

// A whole escape sequence of each kind, built from the bytes that follow the kind's byte.
enum SequenceKind { CONTROL_SEQUENCE, SHORT_FORM, ALT_CHORD, LONE_ESCAPE };
constexpr int FIRST_PARAMETER = 0x20, PARAMETER_BYTES = 0x20;  // 0x20..0x3F
constexpr int FIRST_FINAL = 0x40, FINAL_BYTES = 0x3F;          // 0x40..0x7E
constexpr int MAX_PARAMETERS = 7;
constexpr int OTHER_BYTE = 0x20;  // xor'd in: ESC becomes ;, [ becomes { and O becomes o

// The byte itself when it lies in the range, another in the range when not.
int in_range(int byte, int first, int count) { return first + ((byte - first) % count + count) % count; }

// Any byte but ESC; for an Alt chord, also any byte but the [ and O that would begin a sequence.
int byte_after_escape(std::uint8_t byte, bool alt_chord) {
    const bool begins_other = byte == ESCAPE_BYTE || (alt_chord && (byte == '[' || byte == 'O'));
    return begins_other ? byte ^ OTHER_BYTE : byte;
}

std::optional<FuzzInput> parse(std::span<const std::uint8_t> input) {
    constexpr std::size_t HEADER = 3;
    if (input.size() < HEADER) return std::nullopt;
    FuzzInput parsed{input[0], input[1], {ESCAPE_BYTE}, {}};
    const int kind = input[2] & 3;
    std::size_t own_bytes = 1;  // the byte after ESC O or after an Alt chord's ESC
    if (kind == CONTROL_SEQUENCE) own_bytes = ((input[2] >> 2) & MAX_PARAMETERS) + 1u;
    if (kind == LONE_ESCAPE) own_bytes = 0;
    if (input.size() < HEADER + own_bytes) return std::nullopt;
    const std::span<const std::uint8_t> own = input.subspan(HEADER, own_bytes);
    if (kind == CONTROL_SEQUENCE) {
        parsed.sequence.push_back('[');
        for (std::size_t i = 0; i + 1 < own.size(); ++i)
            parsed.sequence.push_back(in_range(own[i], FIRST_PARAMETER, PARAMETER_BYTES));
        parsed.sequence.push_back(in_range(own.back(), FIRST_FINAL, FINAL_BYTES));
    } else if (kind == SHORT_FORM) {
        parsed.sequence.insert(parsed.sequence.end(), {'O', byte_after_escape(own[0], false)});
    } else if (kind == ALT_CHORD) {
        parsed.sequence.push_back(byte_after_escape(own[0], true));
    } else {
        parsed.sequence.push_back(PAUSE);
    }
    parsed.stream = keyboard_stream(input.subspan(HEADER + own_bytes));
    return parsed;
}

// A finding: says what broke and aborts, so that libFuzzer keeps the input that got here.
void require(bool holds, const char* broken) {
    if (holds) return;
    std::fprintf(stderr, "qmark fuzz: %s\n", broken);
    std::abort();
}

struct Decoded {
    std::vector<Key> keys;            // the last is the end of input
    std::vector<std::size_t> starts;  // where each key begins in the stream
};

// The stream as the program reads it from a terminal: asked with the brief wait, a pause
// answers that nothing came; asked to wait until a byte comes, it waits through pauses.
Decoded decode(const KeyStream& stream) {
    KeyDecoder decoder;
    std::size_t next = 0;
    int last = BYTE_END;
    const auto read_byte = [&](ByteWait wait) {
        require(wait == ByteWait::until_it_comes || last == ESCAPE_BYTE,
                "a short wait other than right after ESC");
        if (wait == ByteWait::until_it_comes)
            while (next < stream.size() && stream[next] == PAUSE) ++next;
        if (next == stream.size()) return BYTE_END;
        last = stream[next++];
        return last;
    };
    Decoded decoded;
    for (;;) {
        // A key that begins with the ESC the one before it read begins where that ESC is.
        decoded.starts.push_back(decoder.escape_read ? next - 1 : next);
        const Key key = decode_key(decoder, read_byte);
        decoded.keys.push_back(key);
        if (key.kind == KeyKind::end_of_input) return decoded;
        require(decoded.keys.size() <= stream.size(), "a key was made of no byte");
        require(key.kind == KeyKind::ignored || key.character != ESCAPE_BYTE, "ESC came out as a character");
    }
}

// The game a run chooses: the first digit key 1..9, 0 for the key 0, -1 for none.
int game_chosen(const std::vector<Key>& keys) {
    for (const Key& key : keys)
        if (key.kind == KeyKind::character && key.character >= '0' && key.character <= '9')
            return key.character - '0';
    return -1;
}

// What may come just before a whole sequence, with no pause between: nothing, an Escape pressed
// alone, or a sequence cut short. Each is one ignored key, ended by the sequence's ESC.
const std::vector<KeyStream> LEAD_INS = {
    {}, {ESCAPE_BYTE}, {ESCAPE_BYTE, '['}, {ESCAPE_BYTE, '[', '1', ';'}, {ESCAPE_BYTE, 'O'},
};

// A whole sequence between two keys, with any lead-in, is that many ignored keys more and every
// other key stays as it was: so the game chosen never changes.
void check_sequence_between_keys(const KeyStream& stream, const Decoded& decoded, const KeyStream& sequence,
                                 std::uint8_t place) {
    const std::size_t key = place % decoded.starts.size();
    const auto at = static_cast<std::ptrdiff_t>(decoded.starts[key]);
    for (const KeyStream& lead_in : LEAD_INS) {
        KeyStream inserted = lead_in;
        inserted.insert(inserted.end(), sequence.begin(), sequence.end());
        KeyStream with_sequence = stream;
        with_sequence.insert(with_sequence.begin() + at, inserted.begin(), inserted.end());
        std::vector<Key> expected = decoded.keys;
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(key), lead_in.empty() ? 1 : 2,
                        Key{KeyKind::ignored, 0});

        const std::vector<Key> keys = decode(with_sequence).keys;
        require(game_chosen(keys) == game_chosen(decoded.keys),
                "a whole sequence between two keys changed the game");
        require(keys == expected, "a whole sequence between two keys changed the other keys");
    }
}

// Only right after an ESC does a pause tell anything: anywhere else the keys are the same
// however slowly their bytes come.
void check_pause(const KeyStream& stream, const Decoded& decoded, std::uint8_t place) {
    const std::size_t at = place % (stream.size() + 1);
    if (at > 0 && stream[at - 1] == ESCAPE_BYTE) return;
    KeyStream with_pause = stream;
    with_pause.insert(with_pause.begin() + static_cast<std::ptrdiff_t>(at), PAUSE);
    require(decode(with_pause).keys == decoded.keys, "a pause not right after ESC changed the keys");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const std::optional<FuzzInput> parsed = parse(input);
    if (!parsed) {
        decode(keyboard_stream(input));
        return 0;
    }
    const Decoded decoded = decode(parsed->stream);
    check_sequence_between_keys(parsed->stream, decoded, parsed->sequence, parsed->sequence_place);
    check_pause(parsed->stream, decoded, parsed->pause_place);
    return 0;
}
