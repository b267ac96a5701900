// quillmark's messages on standard error: one line each, named after the program.
#include "cli/exit_status.hpp"

#include <string>

#include "platform/output_files.hpp"
#include "platform/shown_text.hpp"

namespace {
constexpr std::string_view PROGRAM_PREFIX = "quillmark: ";
}  // namespace

void say_error(std::string_view subject, std::string_view cause) {
    std::string line(PROGRAM_PREFIX);
    line.append(shown_safely(subject)).append(": ").append(shown_safely(cause)).append("\n");
    write_standard_error(line);
}

void say_error(std::string_view message) {
    std::string line(PROGRAM_PREFIX);
    line.append(shown_safely(message)).append("\n");
    write_standard_error(line);
}
