// Text inside SVG and HTML markup: the characters that would start markup written as references.
#pragma once

#include <string_view>

#include "report/report_writer.hpp"

// Bytes from the saved game or the report (names, the report's values), read as code page 437
// and written as UTF-8, with &, <, > and " escaped: safe as element text and in a quoted
// attribute. A tab stays a tab: the report puts one of its own before each spellbook count, and
// a name's tab byte cannot be told from it.
void write_markup_text(ReportWriter& out, std::string_view saved);

// Whether write_markup_text would write text as it is: no byte of it needs a reference or another
// character. Most blocks of the report are such text, and are then written without a look at
// each of their values.
bool is_plain_report_text(std::string_view text);

// A value of a block as write_markup_text writes it; as it is when the whole block is known to be
// plain.
inline void write_markup_value(ReportWriter& out, std::string_view saved, bool block_is_plain) {
    if (block_is_plain) {
        out.text(saved);
    } else {
        write_markup_text(out, saved);
    }
}

// Text that is UTF-8 already (a file's path as given), escaped in the same way; a control
// character, or a byte that does not belong to a well-formed UTF-8 character, becomes U+FFFD, so
// the markup stays well-formed.
void write_markup_utf8(ReportWriter& out, std::string_view utf8);
