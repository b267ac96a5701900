// Output files, standard output and standard error on POSIX systems.
#include "platform/output_files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/posix/removal_on_signal.hpp"

namespace {
// Writes output so that a named regular file is replaced whole or keeps its old contents.
// open_output_file chooses between a descriptor written straight to and a temporary beside the
// target; write_output fills either, and close_output_file renames the temporary over the target.
// An empty `replaced` marks direct output, with nothing to rename or unlink. A signal also removes
// the temporary until close_output_file or discard_output_file ends that watch.
constexpr int STANDARD_OUTPUT = 1;
constexpr int STANDARD_ERROR = 2;
constexpr mode_t EVERYBODY_READ_WRITE = 0666;  // less the umask
constexpr mode_t PERMISSION_BITS = 07777;
constexpr std::string_view TEMPORARY_SUFFIX = ".XXXXXX";

int open_retrying(const char* path, int flags) {
    int descriptor;
    do descriptor = ::open(path, flags | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// The mode a file made now gets: 0666 less the umask, which can only be read by setting it.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0644.
    return EVERYBODY_READ_WRITE & ~mask;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether path leads to the very file open as standard output (/dev/stdout, /proc/self/fd/1).
bool is_standard_output(const struct stat& target) {
    struct stat output {};
    return ::fstat(STANDARD_OUTPUT, &output) == 0 && same_file(target, output);
}

std::optional<OutputFile> open_directly(const char* path, int& error) {
    // No O_CREAT or O_TRUNC: this is reached only for a path that exists and is no regular file.
    // O_NOCTTY keeps a terminal opened here from becoming the controlling one.
    const int descriptor = open_retrying(path, O_WRONLY | O_NOCTTY);
    if (descriptor < 0) {
        error = errno;
        return std::nullopt;
    }
    return OutputFile{descriptor, {}, {}};
}
}  // namespace

std::optional<OutputFile> open_output_file(const char* path, int& error) {
    struct stat target {};
    const bool exists = ::stat(path, &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) {
        error = EISDIR;
        return std::nullopt;
    }
    if (exists && !S_ISREG(target.st_mode)) return open_directly(path, error);
    // A rename would leave descriptor 1 on the old file, and whatever else is printed there would
    // be lost with it.
    if (exists && is_standard_output(target)) return OutputFile{STANDARD_OUTPUT, {}, {}};

    mode_t mode = new_file_mode();
    struct stat name {};
    // lstat looks at the name itself, because rename replaces a link and not what it leads to; a
    // link so gets a new file's mode.
    if (::lstat(path, &name) == 0 && S_ISREG(name.st_mode)) {
        // Replacing a file the user may not write would be writing it.
        if (::access(path, W_OK) != 0) {
            error = errno;
            return std::nullopt;
        }
        mode = name.st_mode & PERMISSION_BITS;
    }
    // The temporary lies in the target's own folder, since rename cannot cross file systems:
    // out.txt is written as out.txt.XXXXXX, the X's filled in by mkstemp.
    OutputFile file{-1, path, std::string(path).append(TEMPORARY_SUFFIX)};
    file.descriptor = make_removed_on_signal(file.temporary.data());
    if (file.descriptor < 0) {
        error = errno;
        return std::nullopt;
    }
    // mkstemp makes the file 0600, and fchmod ignores the umask, so `mode` must already have it
    // taken off.
    if (::fchmod(file.descriptor, mode) != 0) {
        error = errno;
        discard_output_file(file);
        return std::nullopt;
    }
    return file;
}

OutputFile standard_output_file() { return {STANDARD_OUTPUT, {}, {}}; }

WriteOutcome write_output(const OutputFile& file, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EPIPE) return WriteOutcome::reader_gone;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in for it.
            error = written < 0 ? errno : EIO;
            return WriteOutcome::failed;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return WriteOutcome::written;
}

WriteOutcome write_output(const OutputFile& file, std::string_view first, std::string_view second,
                          int& error) {
    // Both parts in each call until the first is all written; what is left of the second after.
    while (!first.empty()) {
        std::array<iovec, 2> parts{{{const_cast<char*>(first.data()), first.size()},
                                    {const_cast<char*>(second.data()), second.size()}}};
        const ssize_t written = ::writev(file.descriptor, parts.data(), static_cast<int>(parts.size()));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EPIPE) return WriteOutcome::reader_gone;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return WriteOutcome::failed;
        }
        const auto count = static_cast<std::size_t>(written);
        if (count < first.size()) {
            first.remove_prefix(count);
        } else {
            second.remove_prefix(count - first.size());
            first = {};
        }
    }
    return write_output(file, second, error);
}

bool close_output_file(OutputFile& file, int& error) {
    const int descriptor = file.descriptor;
    // Cleared before the close, so that discard_output_file cannot close the same number a second
    // time.
    file.descriptor = -1;
    if (descriptor == STANDARD_OUTPUT) return true;
    // On Linux the descriptor is gone even when close reports EINTR, so it is never retried.
    if (::close(descriptor) != 0) {
        error = errno;
        discard_output_file(file);
        return false;
    }
    if (file.replaced.empty()) return true;
    if (::rename(file.temporary.c_str(), file.replaced.c_str()) != 0) {
        error = errno;
        discard_output_file(file);
        return false;
    }
    // Only after the rename: until then a signal must still remove the temporary.
    stop_removing_on_signal();
    file.replaced.clear();
    return true;
}

void discard_output_file(OutputFile& file) {
    if (file.descriptor >= 0 && file.descriptor != STANDARD_OUTPUT) ::close(file.descriptor);
    file.descriptor = -1;
    if (!file.replaced.empty()) {
        ::unlink(file.temporary.c_str());
        stop_removing_on_signal();
        file.replaced.clear();
    }
}

void write_standard_error(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STANDARD_ERROR, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Call this before open_output_file: watch_signals leaves an ignored SIGPIPE alone, and
// write_output then sees EPIPE.
void report_broken_pipes_as_write_failures() { ::signal(SIGPIPE, SIG_IGN); }
