// The files of a dump on Windows.
#define WIN32_LEAN_AND_MEAN
#include "platform/files.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/descriptors.hpp"

namespace {
// As near as Windows comes to owner read-write: the file is not read-only.
constexpr int OWNER_READ_WRITE = _S_IREAD | _S_IWRITE;
// Binary mode throughout: the report's CR LF comes from the report writer alone, and the saved
// game is read byte for byte.
constexpr int COMMON_FLAGS = _O_BINARY | _O_NOINHERIT;
// The C runtime reads and writes at most this much in one call.
constexpr std::size_t LARGEST_TRANSFER = 1U << 30;
// Tries at a new file name before giving up: another run may have taken the one chosen.
constexpr int NAME_TRIES = 100;

int open_file(const char* name, int flags, int mode = 0) { return ::_open(name, flags | COMMON_FLAGS, mode); }

unsigned transfer_size(std::size_t wanted) {
    return static_cast<unsigned>(wanted < LARGEST_TRANSFER ? wanted : LARGEST_TRANSFER);
}

// Whether a file of that name may be replaced by the report: none at all, or a regular file the
// user may write.
bool may_replace(const char* name) {
    const DWORD attributes = ::GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return false;
    return true;
}
}  // namespace

bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const int written = ::_write(descriptor, bytes.data(), transfer_size(bytes.size()));
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

ByteReader descriptor_reader(int& descriptor) {
    return {[](void* context, std::uint8_t* into, std::size_t room) {
                const int got = ::_read(*static_cast<int*>(context), into, transfer_size(room));
                return got >= 0 ? ReadStep{static_cast<std::size_t>(got), 0} : ReadStep{0, errno};
            },
            &descriptor};
}

std::optional<std::size_t> read_regular_file(const char* name, std::span<std::uint8_t> destination) {
    // A directory does not open here; a device (NUL, CON, COM1) or a pipe opens but is refused.
    int descriptor = open_file(name, _O_RDONLY);
    if (descriptor < 0) return std::nullopt;
    struct _stat64 status {};
    std::optional<std::size_t> filled;
    if (::_fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG) {
        // A read error: the file is not read at all.
        if (const ReadStep read = fill(descriptor_reader(descriptor), destination); read.error == 0)
            filled = read.got;
    }
    ::_close(descriptor);
    return filled;
}

std::optional<ReplacementFile> create_replacement(const char* name) {
    if (!may_replace(name)) return std::nullopt;
    ReplacementFile file;
    file.name = name;
    for (int attempt = 0; attempt < NAME_TRIES && file.descriptor < 0; ++attempt) {
        const unsigned tag =
            (static_cast<unsigned>(::GetCurrentProcessId()) << 8) + static_cast<unsigned>(attempt);
        std::snprintf(file.temporary.data(), file.temporary.size(), "%s.%08x.tmp", name, tag);
        // _O_EXCL: a new file, never one that is already there.
        file.descriptor = open_file(file.temporary.data(), _O_WRONLY | _O_CREAT | _O_EXCL, OWNER_READ_WRITE);
        if (file.descriptor < 0 && errno != EEXIST) break;
    }
    if (file.descriptor < 0) return std::nullopt;
    return file;
}

bool write_to(ReplacementFile& file, std::string_view bytes) { return write_all(file.descriptor, bytes); }

bool put_in_place(ReplacementFile& file) {
    const bool closed = ::_close(file.descriptor) == 0;
    file.descriptor = -1;
    // One call replaces the old report: there is no moment without one.
    if (!closed || ::MoveFileExA(file.temporary.data(), file.name, MOVEFILE_REPLACE_EXISTING) == 0) {
        discard(file);
        return false;
    }
    return true;
}

void discard(ReplacementFile& file) {
    if (file.descriptor >= 0) ::_close(file.descriptor);
    file.descriptor = -1;
    ::_unlink(file.temporary.data());
}

// Windows has no file-size signal: a write past a limit simply fails.
void ignore_file_size_signal() {}
