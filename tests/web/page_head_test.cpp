// The pages' one head: a page written to a file carries its policy, a page the server sends does
// not, the title is escaped as markup, and the owners' rules follow the style sheets.
#include "web/page_head.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "web/content_policy.hpp"

namespace {
// Renders one head to a string. A false finish() fails the test but doesn't stop it, so the caller
// still compares the text and shows how it differs.
std::string head_of(const PageHead& head) {
    std::string written;
    OutputWriter out(string_sink(written), LineEnds::lf);
    write_page_head(out, head);
    EXPECT_TRUE(out.finish());
    return written;
}

// Stops where the two heads part: the next line is the policy's meta element when there is one,
// otherwise the title.
constexpr std::string_view START =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

TEST(PageHead, AFilesPageHoldsItsPolicyAndTheServersDoesNot) {
    // more_allowed goes straight after the policy inside the same attribute, so it brings its own
    // "; " to part "img-src data:" from "connect-src 'self'".
    const std::string file = head_of({.title = "History of 3 saved games",
                                      .policy = PAGE_CONTENT_SECURITY_POLICY,
                                      .more_allowed = "; connect-src 'self'",
                                      .styles = {"a{}\n", "b{}\n"},
                                      .owner_selector = "tr.",
                                      .owner_ink = OwnerInk::given});
    // The style sheets are joined in order with nothing between them, so each ends its own last
    // line. The selector is a bare prefix: "tr." and "blue" give "tr.blue".
    EXPECT_EQ(file,
              std::string(START) +
                  "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
                  "'unsafe-inline'; script-src 'unsafe-inline'; img-src data:; connect-src 'self'\">\n"
                  "<title>History of 3 saved games</title>\n<link rel=\"icon\" href=\"data:,\">\n<style>\n"
                  "a{}\nb{}\n"
                  "tr.blue{--owner:#0072b2;--owner-ink:#ffffff}\n"
                  "tr.green{--owner:#009e73;--owner-ink:#000000}\n"
                  "tr.purple{--owner:#cc79a7;--owner-ink:#000000}\n"
                  "tr.red{--owner:#d55e00;--owner-ink:#000000}\n"
                  "tr.yellow{--owner:#f0e442;--owner-ink:#000000}\n"
                  "tr.rebels{--owner:#5f5f5f;--owner-ink:#ffffff}\n"
                  "tr.unknown{--owner:#1f2937;--owner-ink:#ffffff}\n"
                  "</style>\n</head>\n");

    // A title from a path as given is markup-escaped and kept UTF-8; the server's policy is in
    // its response's header, not here.
    const std::string served = head_of({.title = "saves/<b>&\"Ä\".GAM",
                                        .policy = {},
                                        .more_allowed = {},
                                        .styles = {"c{}\n"},
                                        .owner_selector = ".",
                                        .owner_ink = OwnerInk::left_out});
    // An empty policy drops the whole meta element, and left_out drops only --owner-ink, keeping
    // --owner. The Ä stays the two bytes C3 84; read as code page 437 they would come out as two
    // characters.
    EXPECT_EQ(served, std::string(START) +
                          "<title>saves/&lt;b&gt;&amp;&quot;Ä&quot;.GAM</title>\n<link rel=\"icon\" "
                          "href=\"data:,\">\n<style>\nc{}\n"
                          ".blue{--owner:#0072b2}\n.green{--owner:#009e73}\n.purple{--owner:#cc79a7}\n"
                          ".red{--owner:#d55e00}\n.yellow{--owner:#f0e442}\n.rebels{--owner:#5f5f5f}\n"
                          ".unknown{--owner:#1f2937}\n</style>\n</head>\n");
    // The comparison above covers this too, but here a policy in a served head fails by name,
    // whatever else differs.
    EXPECT_EQ(served.find("Content-Security-Policy"), std::string::npos);
}
}  // namespace
