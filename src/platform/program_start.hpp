// What a front end for scripts takes from its start, alike on every system: its arguments as
// UTF-8, and standard input and output as bytes, which the system passes on untranslated.
#pragma once

#include <string>
#include <vector>

class ProgramArguments {
public:
    // argc and argv as main received them; on Windows they are taken again from the command
    // line as the user typed it, in place of their conversion to the ANSI code page.
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return static_cast<int>(pointers_.size()) - 1; }
    // The arguments, argv[0] first, then a null pointer, as main's argv is.
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};
