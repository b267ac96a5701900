/*
 * Splits each LIST at its commas, refuses one that holds an unknown name, and appends the names to
 * the caller's vector. The check and the store each split the text: the check runs first, so the
 * store meets only known names.
 */
#include "cli/list_option.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>

namespace {
constexpr char SEPARATOR = ',';

std::vector<std::string> split(std::string_view list) {
    std::vector<std::string> names;
    // Empty pieces are kept so that the check sees them: "a,,b" gives "a", "" and "b", and an
    // empty list gives one empty name.
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(SEPARATOR, start);
        names.emplace_back(list.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return names;
        start = end + 1;
    }
}

// "wizards, items, cities, units"
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) text.append(i == 0 ? "" : ", ").append(names[i]);
    return text;
}
}  // namespace

void add_list_option(CLI::App& command, const std::string& name, std::vector<std::string>& chosen,
                     std::vector<std::string> known, const std::string& help) {
    const auto check = [known](const std::string& list) -> std::string {
        for (const std::string& each : split(list))
            if (std::find(known.begin(), known.end(), each) == known.end())
                return "'" + each + "' is not one of " + listed(known);
        return {};
    };
    // chosen is held by reference, so it must outlive the parsing; known is copied into the check.
    const auto store = [&chosen](const CLI::results_t& lists) {
        for (const std::string& list : lists)
            for (std::string& each : split(list)) chosen.push_back(std::move(each));
        return true;
    };
    command.add_option(name, store, help + " (comma-separated, of " + listed(known) + ")")
        ->type_name("LIST")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::Validator([check](std::string& list) { return check(list); }, "", ""));
}
