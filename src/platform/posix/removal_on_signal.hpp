// New files that a signal ending the program removes first, so that no run leaves one behind.
#pragma once

// Private to platform, shared by each system's files: other modules call the headers of what they need.
#if !defined(QMARK_MODULE_PLATFORM) && !defined(QMARK_TESTS)
#error "platform/posix/removal_on_signal.hpp is private to its module"
#endif

// Makes a new file as mkstemp does from `name_template`, whose last six characters, XXXXXX, it
// fills in: never an existing file, never through a link, readable and writable by its owner
// only. From then until stop_removing_on_signal, SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE
// remove it before they end the program; a signal ignored at start stays ignored. The signals
// wait while the file is made, so that no moment leaves it behind. Answers its descriptor, or -1
// with errno set (ENAMETOOLONG for a name longer than a path may be).
int make_removed_on_signal(char* name_template);
// The file is in place or gone: the signals do again what they did before.
void stop_removing_on_signal();
