// Files by any path and standard input on POSIX systems.
#include "platform/input_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/descriptors.hpp"
#include "platform/read_loops.hpp"

namespace {
constexpr int STANDARD_INPUT = 0;

// Only a regular file has an identity here: a terminal or a pipe may well be both an input and
// the output, and writing to it changes no file.
std::optional<FileIdentity> identity_of(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileIdentity> descriptor_identity(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return std::nullopt;
    return identity_of(status);
}

std::int64_t nanoseconds_of(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::optional<std::int64_t> descriptor_modification_time(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return std::nullopt;
    return nanoseconds_of(status.st_mtim);
}

InputRead read_from(int descriptor, const ReadInto& into) {
    InputRead result = read_into(descriptor_reader(descriptor), into);
    struct stat status {};
    if (result.error != 0 || ::fstat(descriptor, &status) != 0) return result;
    result.modified_ns = nanoseconds_of(status.st_mtim);
    // A regular file read to a bound has its length from the file itself.
    if (into.everything == nullptr && S_ISREG(status.st_mode) && status.st_size >= 0)
        if (const off_t position = ::lseek(descriptor, 0, SEEK_CUR); position >= 0)
            result.length = length_of_file_read(result.length, static_cast<std::uint64_t>(status.st_size),
                                                static_cast<std::uint64_t>(position));
    return result;
}

InputRead read_path(const char* path, const ReadInto& into) {
    InputRead result;
    // O_NONBLOCK keeps a FIFO from waiting for a writer; it is refused below like any non-file.
    int descriptor;
    do descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        result.error = errno;
        return result;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        result.error = errno;
    } else if (S_ISDIR(status.st_mode)) {
        result.error = EISDIR;
    } else if (!S_ISREG(status.st_mode)) {
        result.not_regular = true;
    } else {
        result = read_from(descriptor, into);
    }
    ::close(descriptor);
    return result;
}
}  // namespace

InputRead read_input_file(const char* path, std::span<std::uint8_t> head, std::uint64_t limit) {
    return read_path(path, {head, limit});
}
InputRead read_standard_input(std::span<std::uint8_t> head, std::uint64_t limit) {
    return read_from(STANDARD_INPUT, {head, limit});
}
InputRead read_whole_input_file(const char* path, std::vector<std::uint8_t>& content, std::uint64_t limit) {
    return read_path(path, {{}, limit, &content});
}
InputRead read_whole_standard_input(std::vector<std::uint8_t>& content, std::uint64_t limit) {
    return read_from(STANDARD_INPUT, {{}, limit, &content});
}

std::optional<std::int64_t> modification_time(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0) return std::nullopt;
    return nanoseconds_of(status.st_mtim);
}
std::optional<std::int64_t> standard_input_modification_time() {
    return descriptor_modification_time(STANDARD_INPUT);
}

std::optional<FileIdentity> file_identity(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0) return std::nullopt;
    return identity_of(status);
}

std::optional<FileIdentity> standard_input_identity() { return descriptor_identity(STANDARD_INPUT); }
std::optional<FileIdentity> standard_output_identity() { return descriptor_identity(STANDARD_OUTPUT); }

std::string system_error_text(int error) { return std::strerror(error); }
