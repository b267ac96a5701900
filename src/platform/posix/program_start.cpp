// A front end's start on POSIX systems: the arguments are the bytes the user gave.
#include "platform/program_start.hpp"

ProgramArguments::ProgramArguments(int argc, char** argv) : pointers_(argv, argv + argc) {
    pointers_.push_back(nullptr);
}
