// Finding a marker in the markup the map writes, and reading the numbers of its attributes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Every element with the attribute text (`data-table="cities" data-index="3"`), whole: a group
// up to its end tag, any other element up to its end.
inline std::vector<std::string> elements_with(std::string_view markup, std::string_view attribute) {
    std::vector<std::string> found;
    for (std::size_t at = markup.find(attribute); at != std::string_view::npos;
         at = markup.find(attribute, at + 1)) {
        // The attribute must end where the quoted value ends, not run on ("3" is not "31").
        const std::size_t start = markup.rfind('<', at);
        const bool group = markup.substr(start, 3) == "<g ";
        const std::size_t end = group ? markup.find("</g>", at) + 4 : markup.find('>', at) + 1;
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
