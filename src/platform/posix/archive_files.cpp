// The archive's files on POSIX systems.
#include "platform/archive_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <memory>
#include <mutex>

#include "platform/read_loops.hpp"

namespace {
// Looks up the state of files and folders, lists and makes folders, and writes a file so that its
// name shows either what it had before or the complete new content. The look-ups answer a failure
// with nothing and no reason, while the other operations hand on the system's error number. To
// write a file, put_file_whole fills a temporary one through write_all, sets its mode and time,
// and renames it last.
struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

bool write_all(int descriptor, std::span<const std::uint8_t> bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            error = errno;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}
FileState state_of(const struct stat& status) {
    return FileState{
        static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::uint64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// A file read from its start whatever the descriptor's own offset: pread from an offset of its own.
struct FromStart {
    int descriptor;
    off_t offset = 0;
};
ReadStep read_from_start(void* context, std::uint8_t* into, std::size_t room) {
    auto& file = *static_cast<FromStart*>(context);
    for (;;) {
        const ssize_t got = ::pread(file.descriptor, into, room, file.offset);
        if (got >= 0) {
            file.offset += got;
            return {static_cast<std::size_t>(got), 0};
        }
        if (errno != EINTR) return {0, errno};
    }
}

// Reads exactly bytes.size() bytes from the start (read_exactly): false when the file is shorter
// or longer now, or a read fails.
bool read_exactly_from_start(int descriptor, std::span<std::uint8_t> bytes, int& error) {
    FromStart file{descriptor};
    return read_exactly({read_from_start, &file}, bytes, error);
}

#if defined(__linux__)
// A lease that another process breaks sends SIGIO, which ends a program by default; the lease is
// given back as soon as its reads are done, so the signal only needs to do nothing.
void ignore_lease_signal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGIO, SIG_IGN); });
}
#endif

// Whether the system says no one has the file open for writing, holding that until let_go: a
// read lease, which it refuses (EAGAIN) while a writer has the file open, and breaks when one
// opens it. Nothing where it cannot tell (leases off, a file of another user, another system).
enum class Writers { none, some, unknown };
Writers hold_off_writers(int descriptor) {
#if defined(__linux__)
    ignore_lease_signal();
    if (::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0) return Writers::none;
    if (errno == EAGAIN || errno == EBUSY) return Writers::some;
#else
    (void)descriptor;
#endif
    return Writers::unknown;
}

// Whether the lease was still whole when let go: false when a writer came meanwhile.
bool let_go(int descriptor) {
#if defined(__linux__)
    const bool whole = ::fcntl(descriptor, F_GETLEASE) == F_RDLCK;
    ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
    return whole;
#else
    (void)descriptor;
    return true;
#endif
}
}  // namespace

SaveRead read_save_whole(const char* path, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
                         bool follow_links) {
    SaveRead result;
    bytes.clear();
    // What the name is, before anything is opened: a FIFO or a device is never opened at all.
    struct stat named {};
    if ((follow_links ? ::stat(path, &named) : ::lstat(path, &named)) != 0) {
        result.error = errno;
        result.kind = errno == ENOENT || errno == ENOTDIR ? SaveRead::Kind::missing : SaveRead::Kind::failed;
        return result;
    }
    if (S_ISLNK(named.st_mode)) {
        result.kind = SaveRead::Kind::link;
        return result;
    }
    if (!S_ISREG(named.st_mode)) {
        result.kind = SaveRead::Kind::not_regular;
        return result;
    }
    if (static_cast<std::uint64_t>(named.st_size) > limit) {
        result.kind = SaveRead::Kind::too_long;
        result.state = state_of(named);
        return result;
    }
    int descriptor;
    const int no_link = follow_links ? 0 : O_NOFOLLOW;
    do descriptor = ::open(path, O_RDONLY | no_link | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        result.error = errno;
        // Replaced since it was looked at: by a link (ELOOP), by nothing, or by a file a writer
        // leases (EWOULDBLOCK).
        result.kind = errno == ENOENT                          ? SaveRead::Kind::missing
                      : errno == ELOOP || errno == EWOULDBLOCK ? SaveRead::Kind::being_written
                                                               : SaveRead::Kind::failed;
        return result;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        result.error = errno;
        ::close(descriptor);
        return result;
    }
    result.state = state_of(status);
    result.mode = static_cast<unsigned>(status.st_mode & 07777);
    if (!S_ISREG(status.st_mode) || status.st_ino != named.st_ino || status.st_dev != named.st_dev) {
        result.kind = SaveRead::Kind::being_written;
    } else if (static_cast<std::uint64_t>(status.st_size) > limit) {
        result.kind = SaveRead::Kind::too_long;
    } else {
        const Writers writers = hold_off_writers(descriptor);
        result.kind = SaveRead::Kind::being_written;
        if (writers != Writers::some) {
            const auto length = static_cast<std::size_t>(status.st_size);
            bytes.resize(length);
            std::vector<std::uint8_t> again(length);
            struct stat after {};
            const bool same = read_exactly_from_start(descriptor, bytes, result.error) &&
                              read_exactly_from_start(descriptor, again, result.error) && bytes == again &&
                              ::fstat(descriptor, &after) == 0 && state_of(after) == result.state;
            const bool unbroken = writers == Writers::unknown || let_go(descriptor);
            result.writers_excluded = writers == Writers::none;
            if (same && unbroken) {
                result.kind = SaveRead::Kind::read;
                result.error = 0;
            } else if (result.error != 0) {
                result.kind = SaveRead::Kind::failed;
            }
            if (result.kind != SaveRead::Kind::read) bytes.clear();
        }
    }
    ::close(descriptor);
    return result;
}

bool remove_file(const char* path, int& error) {
    if (::unlink(path) == 0) return true;
    error = errno;
    return false;
}

const char* path_separators() { return "/"; }

std::optional<FileState> regular_file_state(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return state_of(status);
}

std::optional<FileState> folder_state(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return state_of(status);
}

bool is_folder(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::vector<std::string>> folder_names(const char* path, int& error) {
    const std::unique_ptr<DIR, FolderCloser> folder(::opendir(path));
    if (!folder) {
        error = errno;
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const struct dirent* entry = ::readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

bool make_folder(const char* path, int& error) {
    // A folder already there counts as made; a file of that name does not.
    if (::mkdir(path, 0777) == 0 || (errno == EEXIST && is_folder(path))) return true;
    error = errno;
    return false;
}

bool put_file_whole(const std::string& folder, const std::string& name, std::span<const std::uint8_t> bytes,
                    std::int64_t modified_ns, unsigned mode, int& error) {
    // A dot first: a shell's * leaves the new file out until it has its name.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        error = errno;
        return false;
    }
    const std::array<struct timespec, 2> times = {
        {{0, UTIME_OMIT},
         {static_cast<time_t>(modified_ns / 1'000'000'000), static_cast<long>(modified_ns % 1'000'000'000)}}};
    bool done = write_all(descriptor, bytes, error);
    // mkstemp makes the file for its owner only; a copy is as readable as its save, and no more
    // than the umask allows.
    if (done) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(descriptor, static_cast<mode_t>(mode) & 0666 & ~mask) != 0) {
            error = errno;
            done = false;
        }
    }
    if (done && (::fsync(descriptor) != 0 || ::futimens(descriptor, times.data()) != 0)) {
        error = errno;
        done = false;
    }
    if (::close(descriptor) != 0 && done) {
        error = errno;
        done = false;
    }
    const std::string path = folder + "/" + name;
    if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        done = false;
    }
    if (!done) ::unlink(temporary.c_str());
    return done;
}
