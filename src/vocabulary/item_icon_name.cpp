// Item icon names: the kind of object a picture shows and the picture's place among that kind.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vocabulary/vocabulary.hpp"

namespace {

// The pictures of one kind have the icon numbers first..last, both inclusive.
struct IconKind {
    std::string_view name;
    std::int16_t first;
    std::int16_t last;
};

// In picture order, which is not the order of the item types: the wands come last.
// A table laid out by hand: the formatter leaves it as it is.
// clang-format off
constexpr auto ICON_KINDS = std::to_array<IconKind>({
    {"Sword", 0, 8},
    {"Mace", 9, 19},
    {"Axe", 20, 28},
    {"Bow", 29, 37},
    {"Staff", 38, 46},
    {"Chain Mail", 47, 54},
    {"Plate Mail", 55, 61},
    {"Shield", 62, 71},
    {"Amulet", 72, 73},
    {"Brooch", 74, 77},
    {"Ring", 78, 83},
    {"Cloak", 84, 89},
    {"Gauntlet", 90, 93},
    {"Helmet", 94, 100},
    {"Orb", 101, 106},
    {"Wand", 107, 115},
});
// clang-format on

constexpr std::string_view NUMBER_MARK = " Nr.";

// The ranges start at icon 0 and touch without overlapping, so every icon in them has one kind.
constexpr bool icon_kinds_touch() {
    std::int16_t next = 0;
    for (const IconKind& kind : ICON_KINDS) {
        if (kind.first != next || kind.last < kind.first) {
            return false;
        }
        next = static_cast<std::int16_t>(kind.last + 1);
    }
    return true;
}
static_assert(icon_kinds_touch());

// Every kind has fewer than a hundred pictures, so its longest name has a two-digit number.
constexpr bool icon_names_fit() {
    for (const IconKind& kind : ICON_KINDS) {
        if (kind.last - kind.first + 1 >= 100 ||
            kind.name.size() + NUMBER_MARK.size() + 2 > IconName{}.characters.size()) {
            return false;
        }
    }
    return true;
}
static_assert(icon_names_fit());

// Appends text to name; the checks above make sure that it fits.
void append(IconName& name, std::string_view text) {
    name.length += text.copy(name.characters.data() + name.length, name.characters.size() - name.length);
}

}  // namespace

IconName item_icon_name(std::int16_t icon) {
    IconName result{};
    const auto kind = std::find_if(ICON_KINDS.begin(), ICON_KINDS.end(),
                                   [icon](const IconKind& k) { return k.first <= icon && icon <= k.last; });
    if (kind == ICON_KINDS.end()) {
        append(result, UNKNOWN_CODE_TEXT);
        return result;
    }
    append(result, kind->name);
    append(result, NUMBER_MARK);
    char* const text = result.characters.data();
    const unsigned number = static_cast<unsigned>(icon - kind->first + 1);
    char* const text_end = std::to_chars(text + result.length, text + result.characters.size(), number).ptr;
    result.length = static_cast<std::size_t>(text_end - text);
    return result;
}
