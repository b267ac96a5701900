// What each system's layer provides to the shared parts of the platform layer.
#pragma once

// Private to platform, shared by each system's files: other modules call the headers of what they need.
#if !defined(QMARK_MODULE_PLATFORM) && !defined(QMARK_TESTS)
#error "platform/descriptors.hpp is private to its module"
#endif

#include <string_view>

#include "platform/read_loops.hpp"

inline constexpr int STANDARD_OUTPUT = 1;

// The reader of an open descriptor, for the loops of read_loops.hpp; `descriptor` must outlive it.
ByteReader descriptor_reader(int& descriptor);

// Writes all of bytes to an open descriptor; false when any of them could not be written.
bool write_all(int descriptor, std::string_view bytes);

// Readies standard output for console text, and answers whether it is a terminal (a console on
// Windows), which is written through at once rather than gathered.
bool prepare_standard_output();

// A write into a pipe whose reader has gone then fails instead of ending the program.
void ignore_broken_pipe_signal();
