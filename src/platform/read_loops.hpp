// The loops that read an input, written once for every system over its one read (ByteReader): the
// systems' own files (posix/, windows/) give the read and use the loops.
#pragma once

// Private to platform, shared by each system's files: other modules call the headers of what they need.
#if !defined(QMARK_MODULE_PLATFORM) && !defined(QMARK_TESTS)
#error "platform/read_loops.hpp is private to its module"
#endif

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/input_files.hpp"

// What one read gave: `got` bytes, none at the input's end; or the system's error number.
struct ReadStep {
    std::size_t got = 0;
    int error = 0;
};

// One read of at most `room` bytes (room > 0) into `into`, from whatever `context` is (a
// descriptor, a handle): the system's read, tried again when a signal interrupts it, taking as
// much of room as the system takes in one call.
struct ByteReader {
    ReadStep (*read)(void* context, std::uint8_t* into, std::size_t room);
    void* context;
    ReadStep operator()(std::uint8_t* into, std::size_t room) const { return read(context, into, room); }
};

// Fills `bytes` from the reader: how many bytes it got before the input's end, or the error of
// a read that failed.
ReadStep fill(const ByteReader& reader, std::span<std::uint8_t> bytes);

// Reads exactly bytes.size() bytes: false when the input ends sooner or goes on after them (one
// byte more is asked for to tell), and when a read fails, whose error is then in `error`.
bool read_exactly(const ByteReader& reader, std::span<std::uint8_t> bytes, int& error);

// Fills head from the reader, then reads on, counting only, up to `limit` bytes in all: kept is
// what head holds and length the bytes read, or on a failure the error.
InputRead read_bounded(const ByteReader& reader, std::span<std::uint8_t> head, std::uint64_t limit);

// Reads to the input's end, or to `limit` bytes, into content, which doubles as it fills: kept
// and length are content's size afterwards; or on a failure the error.
InputRead read_everything(const ByteReader& reader, std::vector<std::uint8_t>& content, std::uint64_t limit);

// Where the bytes of an input go: its start into head, the rest counted only; or, with
// `everything`, all of them into that vector.
struct ReadInto {
    std::span<std::uint8_t> head;
    std::uint64_t limit = 0;  // the most bytes read, into head and after it or into everything
    std::vector<std::uint8_t>* everything = nullptr;
};
// read_bounded or read_everything, as `into` says.
InputRead read_into(const ByteReader& reader, const ReadInto& into);

// The length of an input that was a regular file, `size` bytes long, of which `read` bytes were
// read up to `position`: a file read from some way in (standard input) counts from there on,
// and one that says less than was read (in /proc, 0) is as long as what was read.
std::uint64_t length_of_file_read(std::uint64_t read, std::uint64_t size, std::uint64_t position);
