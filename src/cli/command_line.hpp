// quillmark's command line: the commands, their options, help, version and usage errors.
#pragma once

// Parses the command line and runs the command it names; answers the exit status.
int run_quillmark(int argc, char** argv);
