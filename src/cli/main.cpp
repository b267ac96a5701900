// quillmark: saved games by any path as a text report, JSON, or the records their checks left out.
#include "cli/command_line.hpp"

int main(int argc, char** argv) { return run_quillmark(argc, argv); }
