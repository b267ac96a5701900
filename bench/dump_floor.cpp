// The least a dump process can do, the floor its speed is measured against:
//
//   dump_floor SAVED_GAME... OUTPUT BYTES
//
// reads each SAVED_GAME with one read call, then writes BYTES bytes to OUTPUT from one 96 KiB
// buffer, and exits: a run over many saved games reads them all, as the run it is set against
// does. It is linked statically, as qmark is, so that both start the same way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace {
constexpr std::size_t OUTPUT_BUFFER_BYTES = 96 * 1024;

// Filled before writing, as a report's bytes are made before they are written.
std::array<char, OUTPUT_BUFFER_BYTES> output_buffer;

int fail(const char* what, const char* name) {
    std::fprintf(stderr, "dump_floor: %s %s: %s\n", what, name, std::strerror(errno));
    return 1;
}

bool parse_count(std::string_view text, std::size_t& count) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

int main(int argc, char** argv) {
    std::size_t bytes = 0;
    if (argc < 4 || !parse_count(argv[argc - 1], bytes)) {
        std::fputs("usage: dump_floor SAVED_GAME... OUTPUT BYTES\n", stderr);
        return 2;
    }
    const char* output = argv[argc - 2];

    for (int k = 1; k < argc - 2; ++k) {
        const char* saved_game = argv[k];
        const int input = ::open(saved_game, O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (input < 0 || ::fstat(input, &status) != 0) return fail("cannot open", saved_game);
        const auto size = static_cast<std::size_t>(status.st_size);
        const auto contents = std::make_unique_for_overwrite<char[]>(size);
        if (::read(input, contents.get(), size) < 0) return fail("cannot read", saved_game);
        ::close(input);
    }

    output_buffer.fill(' ');
    const int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return fail("cannot create", output);
    while (bytes > 0) {
        const std::size_t part = bytes < output_buffer.size() ? bytes : output_buffer.size();
        const ssize_t written = ::write(out, output_buffer.data(), part);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return fail("cannot write", output);
        bytes -= static_cast<std::size_t>(written);
    }
    if (::close(out) != 0) return fail("cannot close", output);
    return 0;
}
