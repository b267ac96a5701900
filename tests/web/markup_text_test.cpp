// Text in markup: saved bytes read as code page 437, UTF-8 checked, and the characters that
// start markup escaped.
#include "web/markup_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {
template <typename Write>
std::string written(Write write, std::string_view text) {
    std::string markup;
    OutputWriter out(string_sink(markup), LineEnds::lf);
    write(out, text);
    EXPECT_TRUE(out.finish());
    return markup;
}

struct Case {
    std::string_view text;
    std::string_view markup;
};

TEST(MarkupText, ReadsSavedBytesAsCodePage437AndEscapesMarkup) {
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"Tarn Hollow", "Tarn Hollow"},
        {"<b>&", "&lt;b&gt;&amp;"},
        {"\"quoted\" & 'single'", "&quot;quoted&quot; &amp; 'single'"},
        {"&amp;", "&amp;amp;"},
        {"Caf\x82", "Caf\u00E9"},                // a byte of the code page's upper half
        {"\x01\x0A\x7F", "\u263A\u25D9\u2302"},  // its pictures, never control codes
        {"Ta\tb", "Ta\u25CBb"},                  // a tab byte is the code page's circle, as in JSON
        {"a\0b"sv, "a\uFFFDb"},                  // NUL has no place in markup
        {"\xFF", "\u00A0"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(write_markup_text, c.text), c.markup) << c.text;
}

// Long texts are looked at eight bytes at a time: every byte, at every place in a word, comes out
// as it does alone.
TEST(MarkupText, WritesEachByteOfALongTextAsItWritesItAlone) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string alone(1, static_cast<char>(byte));
        const std::string markup = written(write_markup_text, alone);
        for (std::size_t place = 0; place < 17; ++place) {
            std::string text(20, 'a');
            text[place] = static_cast<char>(byte);
            const std::string expected = std::string(place, 'a') + markup + std::string(19 - place, 'a');
            ASSERT_EQ(written(write_markup_text, text), expected) << "byte " << byte << " at " << place;
        }
    }
}

TEST(MarkupText, KeepsWellFormedUtf8AndReplacesWhatIsNot) {
    const Case cases[] = {
        {"SAVE1.GAM", "SAVE1.GAM"},
        {"saves/<b>&\".gam", "saves/&lt;b&gt;&amp;&quot;.gam"},
        {"Z\u00FCrich/\u5B9D/\U0001F600.gam", "Z\u00FCrich/\u5B9D/\U0001F600.gam"},
        {"bad\xFF", "bad\uFFFD"},                          // no character starts with 0xFF
        {"\xC3", "\uFFFD"},                                // a character cut short
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // an overlong slash
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"tab\there\nline", "tab\uFFFDhere\uFFFDline"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(write_markup_utf8, c.text), c.markup) << c.text;
}
}  // namespace
