// quillmark's messages on standard error: one line each, named after the program.
#include "cli/exit_status.hpp"

#include <string>

#include "platform/output_files.hpp"

namespace {
constexpr std::string_view PROGRAM_PREFIX = "quillmark: ";
}

void say_error(std::string_view subject, std::string_view cause) {
    std::string line(PROGRAM_PREFIX);
    line.append(subject).append(": ").append(cause).append("\n");
    write_standard_error(line);
}

void say_error(std::string_view message) {
    std::string line(PROGRAM_PREFIX);
    line.append(message).append("\n");
    write_standard_error(line);
}
