// The files of a dump on POSIX systems.
#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/descriptors.hpp"
#include "platform/posix/removal_on_signal.hpp"

namespace {
constexpr mode_t OWNER_READ_WRITE = S_IRUSR | S_IWUSR;

int open_retrying(const char* name, int flags, mode_t mode = 0) {
    int descriptor;
    do descriptor = ::open(name, flags | O_CLOEXEC, mode);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Whether a file of that name may be replaced by the report: none at all, a link of either kind,
// or a regular file the user may write.
bool may_replace(const char* name) {
    struct stat status {};
    if (::lstat(name, &status) != 0) return errno == ENOENT;
    if (S_ISLNK(status.st_mode)) return true;
    return S_ISREG(status.st_mode) && ::access(name, W_OK) == 0;
}

void close_descriptor(ReplacementFile& file) {
    if (file.descriptor >= 0) ::close(file.descriptor);
    file.descriptor = -1;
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

ByteReader descriptor_reader(int& descriptor) {
    return {[](void* context, std::uint8_t* into, std::size_t room) {
                for (;;) {
                    const ssize_t got = ::read(*static_cast<int*>(context), into, room);
                    if (got >= 0) return ReadStep{static_cast<std::size_t>(got), 0};
                    if (errno != EINTR) return ReadStep{0, errno};
                }
            },
            &descriptor};
}

std::optional<std::size_t> read_regular_file(const char* name, std::span<std::uint8_t> destination) {
    // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below like any non-file.
    int descriptor = open_retrying(name, O_RDONLY | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::size_t> filled;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        // A read error: the file is not read at all.
        if (const ReadStep read = fill(descriptor_reader(descriptor), destination); read.error == 0)
            filled = read.got;
    }
    ::close(descriptor);
    return filled;
}

std::optional<ReplacementFile> create_replacement(const char* name) {
    if (!may_replace(name)) return std::nullopt;
    ReplacementFile file;
    file.name = name;
    const int length = std::snprintf(file.temporary.data(), file.temporary.size(), "%s.XXXXXX", name);
    if (length < 0 || static_cast<std::size_t>(length) >= file.temporary.size()) return std::nullopt;
    file.descriptor = make_removed_on_signal(file.temporary.data());
    if (file.descriptor < 0) return std::nullopt;
    if (::fchmod(file.descriptor, OWNER_READ_WRITE) != 0) {
        discard(file);
        return std::nullopt;
    }
    return file;
}

bool write_to(ReplacementFile& file, std::string_view bytes) { return write_all(file.descriptor, bytes); }

bool put_in_place(ReplacementFile& file) {
    // On Linux the descriptor is gone even when close reports EINTR, so it is never retried.
    const bool closed = ::close(file.descriptor) == 0;
    file.descriptor = -1;
    if (!closed || ::rename(file.temporary.data(), file.name) != 0) {
        discard(file);
        return false;
    }
    stop_removing_on_signal();
    return true;
}

void discard(ReplacementFile& file) {
    close_descriptor(file);
    ::unlink(file.temporary.data());
    stop_removing_on_signal();
}

void ignore_file_size_signal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}
