// Output files, standard output and standard error on POSIX systems.
#include "platform/output_files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {
constexpr int STANDARD_OUTPUT = 1;
constexpr int STANDARD_ERROR = 2;
constexpr mode_t EVERYBODY_READ_WRITE = 0666;  // less the umask
}  // namespace

std::optional<OutputFile> create_output_file(const char* path, int& error) {
    int descriptor;
    do descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, EVERYBODY_READ_WRITE);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        error = errno;
        return std::nullopt;
    }
    return OutputFile{descriptor};
}

OutputFile standard_output_file() { return {STANDARD_OUTPUT}; }

WriteOutcome write_output(OutputFile file, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EPIPE) return WriteOutcome::reader_gone;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return WriteOutcome::failed;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return WriteOutcome::written;
}

bool close_output_file(OutputFile& file, int& error) {
    const int descriptor = file.descriptor;
    file.descriptor = -1;
    // On Linux the descriptor is gone even when close reports EINTR, so it is never retried.
    if (::close(descriptor) == 0) return true;
    error = errno;
    return false;
}

void write_standard_error(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STANDARD_ERROR, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void report_broken_pipes_as_write_failures() { ::signal(SIGPIPE, SIG_IGN); }
