// The archive's files on POSIX systems.
#include "platform/archive_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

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
        // A signal came before any byte was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            error = errno;
            return false;
        }
        // write may take fewer bytes than asked: after 4096 of 10000 the loop goes on with the
        // other 5904.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}
}  // namespace

std::optional<FileState> regular_file_state(const char* path) {
    struct stat status {};
    // stat follows links, so a link to a regular file gives its target's state.
    if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileState{
        static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::uint64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

std::optional<FileState> folder_state(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return FileState{
        static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::uint64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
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
                    std::int64_t modified_ns, int& error) {
    // A dot first: a shell's * leaves the new file out until it has its name.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    // Made in the target folder because rename cannot cross file systems; mkstemp puts the name it
    // chose into temporary.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        error = errno;
        return false;
    }
    // The access time is left alone; a modified_ns of 1'500'000'000 becomes 1 s and 500'000'000
    // ns.
    const std::array<struct timespec, 2> times = {
        {{0, UTIME_OMIT},
         {static_cast<time_t>(modified_ns / 1'000'000'000), static_cast<long>(modified_ns % 1'000'000'000)}}};
    bool done = write_all(descriptor, bytes, error);
    // mkstemp makes the file for its owner only; a copy is as readable as the umask allows.
    if (done) {
        // The mask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(descriptor, 0666 & ~mask);
    }
    // The content is synced before the rename gives it the name, and the time is set after the
    // last write, which would change it.
    if (done && (::fsync(descriptor) != 0 || ::futimens(descriptor, times.data()) != 0)) {
        error = errno;
        done = false;
    }
    // Closed after a failure too, but then the earlier error is the one kept.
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
