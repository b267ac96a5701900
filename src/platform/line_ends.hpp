// The report's line ends: every line feed becomes a carriage return and a line feed.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

void append_with_crlf(std::string& out, std::string_view text);

// Translates text from its start into out for as long as out has room, a line feed only when both
// of its bytes fit; drops the translated part from text and answers how many bytes of out it filled.
std::size_t translate_with_crlf(std::string_view& text, std::span<char> out);
