// The three standard streams, there before anything else is opened.
#pragma once

// Opens the null device on each of descriptors 0, 1 and 2 that the program was started without,
// so that no file it opens later takes one of their numbers and gets the text meant for that
// stream. Each is opened the wrong way round, standard input for writing and the other two for
// reading, so that a use of a stream that was closed still fails as it would have. False when
// the null device does not open.
bool open_missing_standard_streams();

// Whether standard output is a terminal (on Windows, a console), where a person reads it.
bool standard_output_is_terminal();
