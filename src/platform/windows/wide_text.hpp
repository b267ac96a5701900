// Between the program's UTF-8 and the UTF-16 of the Windows API, for paths and console text.
#pragma once

// Private to platform, shared by each system's files: other modules call the headers of what they need.
#if !defined(QMARK_MODULE_PLATFORM) && !defined(QMARK_TESTS)
#error "platform/windows/wide_text.hpp is private to its module"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 as UTF-16; a byte that is not UTF-8 becomes U+FFFD, as text for a reader may.
std::wstring wide_text(std::string_view utf8);
// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8_text(std::wstring_view wide);

// A path for the wide API, or nothing when the path is not UTF-8 (a name must never be guessed).
// A path whose full form would pass the old limit of MAX_PATH characters is given in that full
// form with the \\?\ prefix, which every Windows opens whatever its long-path setting.
std::optional<std::wstring> wide_path(const char* utf8);

// The length of text up to the last character that is complete in it: a sequence cut short at
// its end waits for the rest, so that a console never shows half a character.
std::size_t complete_characters(std::string_view utf8);
