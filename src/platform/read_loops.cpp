// Reading an input to a bound or to its end, over any system's one read.
#include "platform/read_loops.hpp"

#include <algorithm>
#include <array>

ReadStep fill(const ByteReader& reader, std::span<std::uint8_t> bytes) {
    ReadStep filled;
    while (filled.got < bytes.size()) {
        const ReadStep step = reader(bytes.data() + filled.got, bytes.size() - filled.got);
        if (step.error != 0) return {0, step.error};
        if (step.got == 0) break;
        filled.got += step.got;
    }
    return filled;
}

bool read_exactly(const ByteReader& reader, std::span<std::uint8_t> bytes, int& error) {
    const ReadStep filled = fill(reader, bytes);
    if (filled.error != 0) {
        error = filled.error;
        return false;
    }
    if (filled.got < bytes.size()) return false;
    std::array<std::uint8_t, 1> beyond;
    const ReadStep more = reader(beyond.data(), beyond.size());
    if (more.error != 0) {
        error = more.error;
        return false;
    }
    return more.got == 0;
}

InputRead read_bounded(const ByteReader& reader, std::span<std::uint8_t> head, std::uint64_t limit) {
    InputRead result;
    std::array<std::uint8_t, 4096> rest;
    std::uint64_t read = 0;
    while (read < limit) {
        const bool filling = result.kept < head.size();
        std::uint8_t* into = filling ? head.data() + result.kept : rest.data();
        const std::uint64_t room =
            std::min<std::uint64_t>(filling ? head.size() - result.kept : rest.size(), limit - read);
        const ReadStep step = reader(into, static_cast<std::size_t>(room));
        if (step.error != 0) {
            result.error = step.error;
            return result;
        }
        if (step.got == 0) break;
        if (filling) result.kept += step.got;
        read += step.got;
    }
    result.length = read;
    return result;
}

InputRead read_everything(const ByteReader& reader, std::vector<std::uint8_t>& content, std::uint64_t limit) {
    InputRead result;
    constexpr std::size_t STEP = 128 * 1024;
    content.clear();
    while (content.size() < limit) {
        // Twice as much room each time, so that a long input costs time in step with its length.
        if (content.capacity() - content.size() < STEP)
            content.reserve(static_cast<std::size_t>(
                std::min<std::uint64_t>(std::max(content.size() * 2, content.size() + STEP), limit)));
        // Room for one read of at most STEP bytes: what is made room for is cleared first, so
        // that the whole capacity is not cleared again before every read of a pipe.
        const std::size_t at = content.size();
        content.resize(static_cast<std::size_t>(
            std::min<std::uint64_t>(std::min(content.capacity(), at + STEP), limit)));
        const ReadStep step = reader(content.data() + at, content.size() - at);
        content.resize(at + step.got);
        if (step.error != 0) {
            result.error = step.error;
            return result;
        }
        if (step.got == 0) break;
    }
    result.length = result.kept = content.size();
    return result;
}

InputRead read_into(const ByteReader& reader, const ReadInto& into) {
    return into.everything != nullptr ? read_everything(reader, *into.everything, into.limit)
                                      : read_bounded(reader, into.head, into.limit);
}

std::uint64_t length_of_file_read(std::uint64_t read, std::uint64_t size, std::uint64_t position) {
    if (position < read) return read;
    const std::uint64_t start = position - read;
    return size > start ? std::max(read, size - start) : read;
}
