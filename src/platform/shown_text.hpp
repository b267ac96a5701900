// Text from outside (a file's name, an error's words) made safe to show on a terminal, for every
// message any command says.
#pragma once

#include <string>
#include <string_view>

// A text for a terminal: each control byte (ESC, a line feed, DEL...) as a backslash and its
// three octal digits, "\033", so that a file's name can neither move the cursor nor forge a line.
std::string shown_safely(std::string_view text);
