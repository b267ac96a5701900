// quillmark: what saved games hold, by any path, through one command each (the table in commands.cpp).
#include "cli/command_line.hpp"
#include "platform/program_start.hpp"

int main(int argc, char** argv) {
    ProgramArguments arguments(argc, argv);
    return run_quillmark(arguments.count(), arguments.values());
}
