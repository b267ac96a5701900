// The writer every output goes through: its bytes gathered in one fixed buffer and handed to a
// sink when it is full and at the end. The formats (the report, JSON, markup, CSV) write their
// pieces through it; none of them touches a file or the console.
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

// How a line feed reaches the output: as it is, or as a carriage return and a line feed.
enum class LineEnds { lf, crlf };

// Where a writer's bytes go: a file, standard output, a test's string. write answers false when
// not all of the bytes got there.
//
// A sink that holds what it is handed for later (a game made on one thread, written out on
// another) may take the writer's buffer itself rather than a copy: take_buffer keeps the
// buffer with the bytes gathered at its start and answers another of OutputWriter::BUFFER_BYTES
// for the writer to go on in. Such a writer must gather in memory the sink gave it, not its own.
// write then only takes bytes handed over from elsewhere.
//
// A sink that writes a file may say so with write_pair, which writes two runs of bytes as one
// (one system call): bytes passed on are then handed over where they lie together with what is
// gathered, each hand-over ending at a multiple of FILE_ALIGNMENT from the output's start.
struct OutputSink {
    bool (*write)(void* context, std::string_view bytes) = nullptr;
    void* context = nullptr;
    char* (*take_buffer)(void* context, std::string_view gathered) = nullptr;
    bool (*write_pair)(void* context, std::string_view first, std::string_view second) = nullptr;
};

// A sink that appends to a string, for output built in memory.
OutputSink string_sink(std::string& text);

// An integer of any width that is not a yes-or-no or a character.
template <typename Integer>
concept WholeNumber =
    std::integral<Integer> && !std::same_as<Integer, bool> && !std::same_as<Integer, char> &&
    !std::same_as<Integer, char8_t> && !std::same_as<Integer, char16_t> && !std::same_as<Integer, char32_t> &&
    !std::same_as<Integer, wchar_t>;

class OutputWriter {
public:
    // "00" to "99", and one byte more so that the last number's second byte can be read too: a
    // number below 100 is the two bytes at 2 * n, or at 2 * n + 1 when it has one digit.
    static constexpr std::array<char, 201> TWO_DIGITS = [] {
        std::array<char, 201> digits{};
        for (std::size_t n = 0; n < 100; ++n) {
            digits[2 * n] = static_cast<char>('0' + n / 10);
            digits[2 * n + 1] = static_cast<char>('0' + n % 10);
        }
        return digits;
    }();

    // Large enough that a full report reaches its file in a handful of writes.
    static constexpr std::size_t BUFFER_BYTES = 96 * 1024;
    // Where a file's writes cost the system least: a write that begins or ends between two
    // multiples of 32 KiB cost Linux 7's page cache a third more time than one on them (it keeps
    // the file in larger blocks where it can). A multiple of it divides the buffer.
    static constexpr std::size_t FILE_ALIGNMENT = 32 * 1024;
    static_assert(BUFFER_BYTES % FILE_ALIGNMENT == 0);

    OutputWriter(OutputSink sink, LineEnds line_ends) : OutputWriter(own_buffer_, sink, line_ends) {}
    // The same, gathering in memory of the caller's that it no longer needs for anything else
    // (a dump writes through the memory its saved game was read into).
    OutputWriter(std::span<char, BUFFER_BYTES> buffer, OutputSink sink, LineEnds line_ends)
        : sink_(sink),
          crlf_(line_ends == LineEnds::crlf),
          line_end_(crlf_ ? std::array<char, 2>{'\r', '\n'} : std::array<char, 2>{'\n', '\0'}),
          line_end_size_(crlf_ ? 2 : 1),
          buffer_(buffer.data()) {}
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;

    // A text of the program's own (a lookup's name, a connector, markup): it holds no line feed.
    void text(std::string_view fixed) { put(fixed); }
    // A text read from the saved game: any byte may be in it, a line feed too.
    void name(std::string_view saved) {
        if (name_writer_ != nullptr) [[unlikely]]
            return name_writer_(*this, saved);
        if (crlf_ && std::memchr(saved.data(), '\n', saved.size()) != nullptr) [[unlikely]]
            return lines(saved);
        put(saved);
    }
    // How the texts read from the saved game are written from now on: through `writer`, which
    // writes them with the other pieces (an output in markup escapes them: the program's own
    // texts need no escaping), or as they are (nullptr).
    using NameWriter = void (*)(OutputWriter& out, std::string_view saved);
    void write_names_with(NameWriter writer) { name_writer_ = writer; }
    NameWriter name_writer() const { return name_writer_; }
    // A text that holds line feeds, each written as the writer's line end.
    void lines(std::string_view text);

    // An integer of any width in decimal, as std::to_chars writes it.
    template <WholeNumber Integer>
    void number(Integer value) {
        // A sign and every digit the type can hold.
        constexpr std::size_t longest = std::numeric_limits<Integer>::digits10 + 2;
        if (BUFFER_BYTES - used_ < longest) [[unlikely]]
            hand_over();
        // Most numbers written are below 100: two bytes from a table, one store.
        if (below_100(value)) [[likely]] {
            const auto at = static_cast<std::size_t>(value);
            std::memcpy(buffer_ + used_, TWO_DIGITS.data() + 2 * at + (at < 10 ? 1 : 0), 2);
            used_ += at < 10 ? 1 : 2;
            return;
        }
        used_ = static_cast<std::size_t>(std::to_chars(buffer_ + used_, buffer_ + BUFFER_BYTES, value).ptr -
                                         buffer_);
    }

    // Bytes another writer with the same line ends wrote, as they stand: a short piece copied in
    // with the rest when it fits, a long one (a whole buffer another writer filled) handed to the
    // sink as it lies, straight after what is gathered; to a sink with write_pair, in one write
    // with it up to the last multiple of FILE_ALIGNMENT it reaches, the rest copied in.
    void pass_on(std::string_view written) {
        if (written.size() < BUFFER_BYTES / 4 && written.size() <= BUFFER_BYTES - used_) {
            std::memcpy(buffer_ + used_, written.data(), written.size());
            used_ += written.size();
        } else {
            hand_over_with(written);
        }
    }

    // Hands over what is gathered. True when every byte so far reached the sink.
    bool finish();
    // After a failed hand-over nothing more is written anywhere.
    bool failed() const { return failed_; }

    // Every byte written so far, handed over or not: where the next begins.
    std::size_t bytes_written() const { return handed_ + used_; }

    // For an output that composes its bytes in place (JSON): the free part of the buffer, at
    // least count bytes (at most BUFFER_BYTES) once what is gathered is handed over if need be.
    // Nothing else may be written until composed() says how many of its first bytes were used.
    std::span<char> compose_room(std::size_t count) {
        if (BUFFER_BYTES - used_ < count) hand_over();
        return {buffer_ + used_, BUFFER_BYTES - used_};
    }
    void composed(std::size_t count) { used_ += count; }

    // For an output that reads back what it wrote: the bytes gathered and not handed over yet,
    // which are all it wrote while bytes_handed_over() is 0.
    std::string_view gathered() const { return {buffer_, used_}; }
    std::size_t bytes_handed_over() const { return handed_; }

protected:
    // Called before each hand-over, by a writer on top that shows something beside the output
    // (the report's progress dots) and must not fall behind it.
    using HandOverHook = void (*)(OutputWriter& out);
    void before_each_hand_over(HandOverHook hook) { before_hand_over_ = hook; }

    void put(std::string_view bytes) {
        if (bytes.size() <= BUFFER_BYTES - used_) [[likely]] {
            copy_text(buffer_ + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
        } else {
            put_in_parts(bytes);
        }
    }
    // Most texts are a few bytes long: two copies of a fixed size that overlap cover them
    // without a call, and reading no byte outside the text. An empty text (a default-made view
    // points nowhere) copies nothing.
    static void copy_text(char* to, const char* from, std::size_t size) {
        if (size > 16) {
            std::memcpy(to, from, size);
        } else if (size >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else if (size != 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }
    // Two bytes are always stored, one store rather than a test; a lone line feed's second
    // byte is overwritten by what follows.
    void line_end() {
        if (BUFFER_BYTES - used_ < 2) [[unlikely]]
            hand_over();
        std::memcpy(buffer_ + used_, line_end_.data(), 2);
        used_ += line_end_size_;
    }
    void hand_over();

    OutputSink sink_;
    bool crlf_;
    std::array<char, 2> line_end_;
    std::size_t line_end_size_;
    bool failed_ = false;
    std::size_t used_ = 0;
    char* buffer_;  // BUFFER_BYTES of them

private:
    template <WholeNumber Integer>
    static bool below_100(Integer value) {
        if constexpr (std::is_signed_v<Integer>)
            return value >= 0 && value < 100;
        else
            return value < 100;
    }
    void put_in_parts(std::string_view bytes);
    void hand_over_with(std::string_view written);

    NameWriter name_writer_ = nullptr;
    HandOverHook before_hand_over_ = nullptr;
    std::size_t handed_ = 0;  // bytes handed over before the buffer's first
    std::array<char, BUFFER_BYTES> own_buffer_;
};
