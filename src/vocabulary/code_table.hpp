// Looking a code up in a table of texts: one bounds check, then an index.
#pragma once

// Private to vocabulary, how the lookups are made: other modules call vocabulary.hpp.
#if !defined(QMARK_MODULE_VOCABULARY) && !defined(QMARK_TESTS)
#error "vocabulary/code_table.hpp is private to its module"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "vocabulary/vocabulary.hpp"

// The place of code in a table of size entries whose first entry is for first_code, or nothing
// for a code outside the table (negative codes included).
template <std::size_t size>
constexpr std::optional<std::size_t> table_index(std::int16_t code, std::int16_t first_code = 0) {
    const int offset = code - first_code;
    if (offset < 0 || static_cast<std::size_t>(offset) >= size) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(offset);
}

// The text for code, or "Error" for a code the table does not list.
template <std::size_t size>
constexpr std::string_view lookup(const std::array<std::string_view, size>& texts, std::int16_t code,
                                  std::int16_t first_code = 0) {
    const std::optional<std::size_t> index = table_index<size>(code, first_code);
    return index ? texts[*index] : UNKNOWN_CODE_TEXT;
}
