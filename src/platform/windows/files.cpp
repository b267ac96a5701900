// The files of a dump on Windows.
#include "platform/files.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <string>

#include "platform/descriptors.hpp"

namespace {
// As near as Windows comes to owner read-write: the file is not read-only.
constexpr int OWNER_READ_WRITE = _S_IREAD | _S_IWRITE;
// Binary mode throughout: the report's CR LF comes from the report writer alone,
// and the saved game is read byte for byte.
constexpr int COMMON_FLAGS = _O_BINARY | _O_NOINHERIT;
// The C runtime reads and writes at most this much in one call.
constexpr std::size_t LARGEST_TRANSFER = 1U << 30;

int open_file(const char* name, int flags, int mode = 0) { return ::_open(name, flags | COMMON_FLAGS, mode); }

unsigned transfer_size(std::size_t wanted) {
    return static_cast<unsigned>(wanted < LARGEST_TRANSFER ? wanted : LARGEST_TRANSFER);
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

bool is_readable_file(const char* name) {
    // A directory does not open here; a device (NUL, CON, COM1) or a pipe opens but is refused.
    const int descriptor = open_file(name, _O_RDONLY);
    if (descriptor < 0) return false;
    struct _stat64 status {};
    const bool regular = ::_fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
    ::_close(descriptor);
    return regular;
}

std::optional<std::size_t> read_file_start(const char* name, std::span<std::uint8_t> destination) {
    const int descriptor = open_file(name, _O_RDONLY);
    if (descriptor < 0) return std::nullopt;
    std::size_t filled = 0;
    while (filled < destination.size()) {
        const int got = ::_read(descriptor, destination.data() + filled, transfer_size(destination.size() - filled));
        if (got <= 0) break;  // end of file, or a read error: what was read stands
        filled += static_cast<std::size_t>(got);
    }
    ::_close(descriptor);
    return filled;
}

bool create_empty_file(const char* name) {
    const int descriptor = open_file(name, _O_RDWR | _O_CREAT | _O_TRUNC, OWNER_READ_WRITE);
    if (descriptor < 0) return false;
    ::_close(descriptor);
    return true;
}

void make_owner_read_write(const char* name) { ::_chmod(name, OWNER_READ_WRITE); }

std::optional<AppendFile> open_for_append(const char* name) {
    const int descriptor = open_file(name, _O_WRONLY | _O_APPEND);
    if (descriptor < 0) return std::nullopt;
    return AppendFile{descriptor};
}

bool write_to(AppendFile& file, std::string_view bytes) { return write_all(file.descriptor, bytes); }

bool close_file(AppendFile& file) {
    const int descriptor = file.descriptor;
    file.descriptor = -1;
    return ::_close(descriptor) == 0;
}
