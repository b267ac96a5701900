// Output files by any path, standard output and standard error, for a front end for scripts.
#pragma once

#include <optional>
#include <string_view>

// An output open for writing; the descriptor of standard output or of a file it created.
struct OutputFile {
    int descriptor;
};

enum class WriteOutcome {
    written,
    reader_gone,  // a pipe whose reader has closed it: nobody wants more output
    failed,       // any other failure, with its error number
};

// Creates the file or empties it, for reading and writing by everybody the umask allows, as a
// shell's redirection does. Nothing and the error number when it does not open.
std::optional<OutputFile> create_output_file(const char* path, int& error);
OutputFile standard_output_file();

// Writes all of bytes; on a failure, error holds the system's error number.
WriteOutcome write_output(OutputFile file, std::string_view bytes, int& error);
// Closes a file made by create_output_file; false with the error number when the close fails.
bool close_output_file(OutputFile& file, int& error);

// One message to standard error, written at once; a failure to write it is not looked at.
void write_standard_error(std::string_view text);

// A write into a pipe whose reader is gone then fails with reader_gone instead of ending the
// process with a signal.
void report_broken_pipes_as_write_failures();
