// quillmark: saved games by any path as a text report, JSON, or the records their checks left out.
#include "cli/command_line.hpp"
#include "platform/program_start.hpp"

int main(int argc, char** argv) {
    ProgramArguments arguments(argc, argv);
    return run_quillmark(arguments.count(), arguments.values());
}
