// The head every page of the program's own begins with: the document type, the language, the
// character set, the viewport, the policy of a page written to a file, the title, an empty icon
// and the page's style sheets with each owner's colours.
#pragma once

#include <initializer_list>
#include <string_view>

#include "output/output_writer.hpp"
#include "web/owner_colors.hpp"

struct PageHead {
    std::string_view title;  // UTF-8, escaped as markup
    // The Content-Security-Policy written in the head, with `more_allowed` after it ("; connect-src
    // 'self'"); none when empty, for a page the server sends with its policy in a header.
    std::string_view policy;
    std::string_view more_allowed;
    std::initializer_list<std::string_view> styles;  // the style sheets, in order
    std::string_view owner_selector;                 // where the owners' colour rules apply: "." or "tr."
    OwnerInk owner_ink = OwnerInk::given;
};

// Writes the head, from "<!DOCTYPE html>" to "</head>\n".
void write_page_head(OutputWriter& out, const PageHead& head);
