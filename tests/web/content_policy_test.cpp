// The pages' Content-Security-Policy: a page the server sends names each of its own inline style
// sheets and scripts by its SHA-256, and nothing else runs.
#include "web/content_policy.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(ContentPolicy, NamesEachInlineStyleAndScriptByItsHash) {
    const std::string page =
        "<html><head><style>a { color: red }</style></head><body><svg><style></style></svg>"
        "<p>&lt;script&gt;</p><script>x</script></body></html>";
    EXPECT_EQ(content_policy(page, "img-src data:"),
              "default-src 'none'; "
              "style-src 'sha256-LHvAPItmcc9l4w10oslyz6Nh8tFuoEH5lssCs9WdKIE=' "
              "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='; "
              "script-src 'sha256-LXEWQrcmsEQBYnyp+6wy9chTD7GQPMTbAiWHF5IaSIE='; "
              "base-uri 'none'; form-action 'none'; img-src data:");
    // A page with neither runs nothing; an element left open names nothing.
    EXPECT_EQ(content_policy("<p>text</p><script>unclosed", "img-src data:"),
              "default-src 'none'; base-uri 'none'; form-action 'none'; img-src data:");
}
}  // namespace
