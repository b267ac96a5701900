// Writes the fully populated saved game one turn on to the path given.
#include <iostream>

#include "next_turn.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_next_turn PATH\n";
        return 2;
    }
    next_turn(full_game()).write(argv[1]);
    return 0;
}
