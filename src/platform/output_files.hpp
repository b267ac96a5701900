// Output files by any path, standard output and standard error, for a front end for scripts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// An output open for writing: standard output, the file or device at a path written as it is,
// or a new file beside a path that takes its place once complete.
struct OutputFile {
    int descriptor = -1;
    std::string replaced;   // the path the new file replaces; empty when written directly
    std::string temporary;  // the new file's own name until then
};

enum class WriteOutcome {
    written,
    reader_gone,  // a pipe whose reader has closed it: nobody wants more output
    failed,       // any other failure, with its error number
};

// Opens the output at path. What is there now stays as it was until close_output_file: the
// bytes go to a new file in the same folder (PATH.XXXXXX), which then takes the path's place, so
// that a run that fails leaves it whole. A link of either kind named `path` is replaced, never
// written through. The new file gets the mode of the regular file it replaces, or the mode a new
// file gets (0666 less the umask). Anything else there, such as /dev/null, a terminal or a FIFO,
// is opened and written as it is, as is the file open as standard output (/dev/stdout). Nothing
// and the error number when it cannot: a directory, a file the user may not write, a folder
// where no file can be made.
std::optional<OutputFile> open_output_file(const char* path, int& error);
OutputFile standard_output_file();

// Writes all of bytes; on a failure, error holds the system's error number.
WriteOutcome write_output(const OutputFile& file, std::string_view bytes, int& error);
// Writes all of first and then all of second, in one system call where the system has one.
WriteOutcome write_output(const OutputFile& file, std::string_view first, std::string_view second,
                          int& error);
// Closes a file made by open_output_file and puts a new file in its path's place; false with the
// error number when either fails, and the new file is then removed.
bool close_output_file(OutputFile& file, int& error);
// Closes a file made by open_output_file and removes a new file: the path keeps what it had.
void discard_output_file(OutputFile& file);

// One message to standard error, written at once; a failure to write it is not looked at.
void write_standard_error(std::string_view text);

// A write into a pipe whose reader is gone then fails with reader_gone instead of ending the
// process with a signal.
void report_broken_pipes_as_write_failures();
