// quillmark's exit statuses and its messages on standard error.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/exit_status.hpp is private to its module"
#endif

#include <string>
#include <string_view>

namespace exit_status {
inline constexpr int DONE = 0;
// A file that could not be read, an output that could not be written, or (check) records left
// out.
inline constexpr int FAILED = 1;
inline constexpr int WRONG_USAGE = 2;
}  // namespace exit_status

// "quillmark: SUBJECT: CAUSE" and a line feed on standard error, both shown safely (shown_safely). The
// subject is a path or "standard output".
void say_error(std::string_view subject, std::string_view cause);
// "quillmark: MESSAGE" and a line feed on standard error, shown safely.
void say_error(std::string_view message);
