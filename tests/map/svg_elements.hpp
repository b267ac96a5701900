// Finding a marker in the markup the map writes, and reading the numbers of its attributes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Every element with the attribute text (`data-table="cities" data-index="3"`), whole: up to
// its end tag, or to the end of its start tag when that closes it. Markers hold no element of
// their own kind, so the first end tag of that kind is theirs.
inline std::vector<std::string> elements_with(std::string_view markup, std::string_view attribute) {
    std::vector<std::string> found;
    for (std::size_t at = markup.find(attribute); at != std::string_view::npos;
         at = markup.find(attribute, at + 1)) {
        const std::size_t start = markup.rfind('<', at);
        const std::size_t start_tag_end = markup.find('>', at);
        std::size_t end = start_tag_end + 1;
        if (markup[start_tag_end - 1] != '/') {
            const std::size_t name_end = markup.find_first_of(" >", start);
            const std::string end_tag =
                "</" + std::string(markup.substr(start + 1, name_end - start - 1)) + ">";
            end = markup.find(end_tag, start_tag_end) + end_tag.size();
        }
        found.emplace_back(markup.substr(start, end - start));
    }
    return found;
}

inline std::string element_with(std::string_view markup, std::string_view attribute) {
    const std::vector<std::string> found = elements_with(markup, attribute);
    return found.size() == 1 ? found.front() : "(" + std::to_string(found.size()) + " elements)";
}

// The number in attribute name="..." of the first element in markup; -1 when there is none.
inline double attribute_number(std::string_view markup, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = markup.find(key);
    if (at == std::string_view::npos) return -1;
    return std::stod(std::string(markup.substr(at + key.size())));
}

// The text of the first element tag in markup, between its start tag and its end tag.
inline std::string element_text(std::string_view markup, std::string_view tag) {
    const std::string open = "<" + std::string(tag);
    for (std::size_t start = markup.find(open); start != std::string_view::npos;
         start = markup.find(open, start + 1)) {
        const char after = markup[start + open.size()];
        if (after != '>' && after != ' ') continue;
        const std::size_t text = markup.find('>', start) + 1;
        return std::string(markup.substr(text, markup.find("</" + std::string(tag) + ">", text) - text));
    }
    return "(no " + std::string(tag) + ")";
}
