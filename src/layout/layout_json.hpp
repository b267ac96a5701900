// The JSON writer of the layout's outputs (the layout and a save's bytes), and its keys and texts
// given as views.
#pragma once

// Private to layout, the writer its JSON outputs share: other modules call layout_outputs.hpp.
#if !defined(QMARK_MODULE_LAYOUT) && !defined(QMARK_TESTS)
#error "layout/layout_json.hpp is private to its module"
#endif

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <string_view>

using LayoutJsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

inline void key(LayoutJsonWriter& json, std::string_view name) {
    json.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}
inline void text(LayoutJsonWriter& json, std::string_view value) {
    json.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}
