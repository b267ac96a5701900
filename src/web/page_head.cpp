// The pages' one head.
#include "web/page_head.hpp"

#include "web/markup_text.hpp"

void write_page_head(OutputWriter& out, const PageHead& head) {
    out.text("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
    out.text("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    if (!head.policy.empty()) {
        out.text("<meta http-equiv=\"Content-Security-Policy\" content=\"");
        out.text(head.policy);
        out.text(head.more_allowed);
        out.text("\">\n");
    }
    out.text("<title>");
    write_markup_utf8(out, head.title);
    // An empty icon of its own, so that a browser asks for none.
    out.text("</title>\n<link rel=\"icon\" href=\"data:,\">\n<style>\n");
    for (const std::string_view style : head.styles) out.lines(style);
    write_owner_colour_rules(out, head.owner_selector, head.owner_ink);
    out.text("</style>\n</head>\n");
}
