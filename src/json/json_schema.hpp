// The JSON Schema of the documents quillmark json and quillmark diff --json write, printed from the
// record kinds and their descriptions: each record's properties are what its description gives
// JSON, each with the type its value has, an array for each of the record's lists.
#pragma once

#include <string>
#include <string_view>

// The schema as one JSON text, ending with a line feed; diff_format is the value of "format" in
// the documents of differences.
std::string json_schema(std::string_view diff_format);
