// The small copies JSON is composed of: pieces of any length, numbers, and the test that a text
// is plain ASCII that JSON writes as it stands.
#pragma once

#include <rapidjson/internal/itoa.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "report/report_writer.hpp"

namespace json_pieces {

// The most bytes a number takes: "-9223372036854775808".
inline constexpr std::size_t MAX_NUMBER_BYTES = 20;

// Copies a piece of any length, with fixed-size copies where it is short: reads stay within the
// piece, writes within 32 bytes past it.
inline char* put_bytes(char* at, const char* bytes, std::size_t size) {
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

inline char* put_number(char* at, std::int64_t value) {
    // Most numbers of a game are codes, coordinates and counts below 100: two bytes stored from a
    // table, of which the one-digit numbers keep one.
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

inline std::uint64_t word_at(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

// Sets the top bit of some byte when any byte of the word is not printable ASCII that JSON
// writes as it is: 0x20 to 0x7E, but not the quote or the backslash.
inline std::uint64_t not_plain(std::uint64_t word) {
    constexpr std::uint64_t ONES = 0x0101010101010101;
    constexpr std::uint64_t TOPS = 0x8080808080808080;
    const auto below = [](std::uint64_t bytes, std::uint64_t n) {
        return (bytes - n * ONES) & ~bytes & TOPS;
    };
    return (word & TOPS) | below(word, 0x20) | below(word ^ ('"' * ONES), 1) |
           below(word ^ ('\\' * ONES), 1) | below(word ^ (0x7F * ONES), 1);
}

// Whether every byte is such plain ASCII; eight bytes are tested at a time, the last eight
// overlapping those before them.
inline bool plain_ascii(std::string_view text) {
    std::uint64_t failed = 0;
    if (text.size() >= 8) {
        for (std::size_t k = 0; k + 8 < text.size(); k += 8) failed |= not_plain(word_at(text.data() + k));
        failed |= not_plain(word_at(text.data() + text.size() - 8));
    } else {
        std::array<char, 8> word;
        word.fill(' ');
        for (std::size_t k = 0; k < text.size(); ++k) word[k] = text[k];
        failed |= not_plain(word_at(word.data()));
    }
    return failed == 0;
}

}  // namespace json_pieces
