// The report's line ends: every line feed becomes a carriage return and a line feed.
#pragma once

#include <string>
#include <string_view>

void append_with_crlf(std::string& out, std::string_view text);
