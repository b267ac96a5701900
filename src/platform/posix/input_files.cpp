// Files by any path and standard input on POSIX systems.
#include "platform/input_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {
constexpr int STANDARD_INPUT = 0;
constexpr int STANDARD_OUTPUT = 1;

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

// Where the bytes read go: the start into a span, the rest counted only; or all into a vector.
struct ReadInto {
    std::span<std::uint8_t> head;
    std::uint64_t limit = 0;  // the most bytes read, into head and after it or into everything
    std::vector<std::uint8_t>* everything = nullptr;
};

// Reads the descriptor to its end, or to `limit` bytes, into a vector that doubles as it fills.
InputRead read_everything(int descriptor, std::vector<std::uint8_t>& content, std::uint64_t limit) {
    InputRead result;
    constexpr std::size_t STEP = 128 * 1024;
    content.clear();
    for (;;) {
        if (content.size() >= limit) {
            result.length = result.kept = content.size();
            return result;
        }
        // Twice as much room each time, so that a long input costs time in step with its length.
        if (content.capacity() - content.size() < STEP)
            content.reserve(static_cast<std::size_t>(
                std::min<std::uint64_t>(std::max(content.size() * 2, content.size() + STEP), limit)));
        const std::size_t at = content.size();
        content.resize(static_cast<std::size_t>(std::min<std::uint64_t>(content.capacity(), limit)));
        const ssize_t got = ::read(descriptor, content.data() + at, content.size() - at);
        if (got < 0 && errno == EINTR) {
            content.resize(at);
            continue;
        }
        content.resize(at + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got < 0) {
            result.error = errno;
            return result;
        }
        if (got == 0) {
            result.length = result.kept = content.size();
            return result;
        }
    }
}

// Fills head from the descriptor, then reads on into a scratch buffer up to the limit, so that
// the length is known up to there; a regular file's length is taken from the file itself.
InputRead read_bounded(int descriptor, std::span<std::uint8_t> head, std::uint64_t limit) {
    InputRead result;
    std::array<std::uint8_t, 4096> rest;
    std::uint64_t read = 0;
    while (read < limit) {
        const bool filling = result.kept < head.size();
        std::uint8_t* into = filling ? head.data() + result.kept : rest.data();
        const std::uint64_t room =
            std::min<std::uint64_t>(filling ? head.size() - result.kept : rest.size(), limit - read);
        const ssize_t got = ::read(descriptor, into, static_cast<std::size_t>(room));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = errno;
            return result;
        }
        if (got == 0) break;
        if (filling) result.kept += static_cast<std::size_t>(got);
        read += static_cast<std::uint64_t>(got);
    }
    result.length = read;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        // Standard input may have been read from some way in; a file in /proc says 0 and has more.
        const off_t start = ::lseek(descriptor, 0, SEEK_CUR) - static_cast<off_t>(read);
        if (start >= 0 && status.st_size > start)
            result.length = std::max(read, static_cast<std::uint64_t>(status.st_size - start));
    }
    return result;
}

InputRead read_from(int descriptor, const ReadInto& into) {
    InputRead result = into.everything != nullptr ? read_everything(descriptor, *into.everything, into.limit)
                                                  : read_bounded(descriptor, into.head, into.limit);
    if (result.error == 0) result.modified_ns = descriptor_modification_time(descriptor).value_or(0);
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
