// Text inside SVG and HTML markup: the characters that would start markup written as references,
// the saved game's bytes read as code page 437 and any other text checked as UTF-8.
#pragma once

#include <string_view>

#include "output/output_writer.hpp"

// Bytes from the saved game (names), read as code page 437 and written as UTF-8, with &, <, > and
// " escaped: safe as element text and in a quoted attribute. Every byte is the character the
// code page gives it, as the JSON output reads it: a tab byte is the code page's circle, not a
// tab (the report's own tabs are the program's text, never written through here).
void write_markup_text(OutputWriter& out, std::string_view saved);

// Text that is UTF-8 already (a file's path as given), escaped in the same way; a control
// character, or a byte that does not belong to a well-formed UTF-8 character, becomes U+FFFD, so
// the markup stays well-formed.
void write_markup_utf8(OutputWriter& out, std::string_view utf8);

// Where a long name in a page's markup may wrap: a word break, which means nothing in plain
// text (a tooltip's title).
inline constexpr std::string_view WORD_BREAK = "<wbr>";
