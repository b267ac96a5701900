// What qmark shows on the console, for comparing runs byte for byte.
#pragma once

#include <string>

inline const std::string BANNER = "\n Quillmark 1.0, Copyright (C) 2026 the Quillmark authors\n";
inline const std::string PROMPT = " Which game should have its contents dumped (1-9, 0 to exit)? ";
inline const std::string USAGE = "\n Usage: qmark <Any number from 1 to 9>\n";

// The console of a dump of game n up to its last section, with the dots of each section.
inline std::string dump_progress(int n, int wizards = 0, int items = 0, int cities = 0, int units = 0) {
    const std::string number = std::to_string(n);
    return "\n Loading Saved Game " + number + "...\n Creating SAVE" + number + ".DMP..." +
           "\n Writing Wizards" + std::string(std::size_t(wizards), '.') + "\n Writing Items" +
           std::string(std::size_t(items), '.') + "\n Writing Cities" +
           std::string(std::size_t(cities), '.') + "\n Writing Units" + std::string(std::size_t(units), '.');
}

inline const std::string DONE = "\n Done!\n";

// The report of a game with no record in use: the four section headers, 92 bytes on disk.
inline const std::string EMPTY_REPORT =
    "Wizards\r\n-------\r\n"
    "\r\nItems In The Game\r\n-----------------\r\n"
    "\r\nCities\r\n------\r\n"
    "\r\nUnits\r\n-----\r\n";
