// The files of a dump on POSIX systems.
#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/descriptors.hpp"

namespace {
constexpr mode_t OWNER_READ_WRITE = S_IRUSR | S_IWUSR;

int open_retrying(const char* name, int flags, mode_t mode = 0) {
    int descriptor;
    do descriptor = ::open(name, flags | O_CLOEXEC, mode);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}
}  // namespace

bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool is_readable_file(const char* name) {
    // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below like any non-file.
    const int descriptor = open_retrying(name, O_RDONLY | O_NONBLOCK);
    if (descriptor < 0) return false;
    struct stat status {};
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    ::close(descriptor);
    return regular;
}

std::optional<std::size_t> read_file_start(const char* name, std::span<std::uint8_t> destination) {
    const int descriptor = open_retrying(name, O_RDONLY | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    std::size_t filled = 0;
    while (filled < destination.size()) {
        const ssize_t got = ::read(descriptor, destination.data() + filled, destination.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // end of file, or a read error: what was read stands
        filled += static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    return filled;
}

bool create_empty_file(const char* name) {
    const int descriptor = open_retrying(name, O_RDWR | O_CREAT | O_TRUNC, OWNER_READ_WRITE);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

void make_owner_read_write(const char* name) { ::chmod(name, OWNER_READ_WRITE); }

std::optional<AppendFile> open_for_append(const char* name) {
    // O_NONBLOCK refuses a FIFO with no reader instead of waiting for one; writes then block
    // as usual.
    const int descriptor = open_retrying(name, O_WRONLY | O_APPEND | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return AppendFile{descriptor};
}

bool write_to(AppendFile& file, std::string_view bytes) { return write_all(file.descriptor, bytes); }

bool close_file(AppendFile& file) {
    const int descriptor = file.descriptor;
    file.descriptor = -1;
    // On Linux the descriptor is gone even when close reports EINTR, so it is never retried.
    return ::close(descriptor) == 0;
}
