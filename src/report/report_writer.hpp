// The report's formatter on top of the output writer: labels whose values start in column 20,
// list lines, the empty line after each record and the progress dots shown beside it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "output/output_writer.hpp"

class ReportWriter : public OutputWriter {
public:
    // progress, when given, takes the progress lines and record dots.
    ReportWriter(OutputSink sink, LineEnds line_ends, OutputSink progress = {})
        : OutputWriter(sink, line_ends), progress_(progress) {
        if (progress_.write != nullptr) before_each_hand_over(flush_progress_of);
    }
    // The same, gathering in memory of the caller's that it no longer needs for anything else
    // (a dump writes through the memory its saved game was read into).
    ReportWriter(std::span<char, BUFFER_BYTES> buffer, OutputSink sink, LineEnds line_ends,
                 OutputSink progress = {})
        : OutputWriter(buffer, sink, line_ends), progress_(progress) {
        if (progress_.write != nullptr) before_each_hand_over(flush_progress_of);
    }

    // A line end, the caption (ending in its colon) and spaces up to column 20.
    // One test of the room left: the line end, the caption and all the padding are stored
    // whole, and the position moves on past the padding the caption leaves.
    void label(std::string_view caption) {
        if (BUFFER_BYTES - used_ < 2 + caption.size() + PADDING.size()) [[unlikely]]
            return label_in_parts(caption);
        std::memcpy(buffer_ + used_, line_end_.data(), 2);
        used_ += line_end_size_;
        std::memcpy(buffer_ + used_, caption.data(), caption.size());
        std::memcpy(buffer_ + used_ + caption.size(), PADDING.data(), PADDING.size());
        used_ += std::max(caption.size(), PADDING.size());
    }
    // A line end and the caption, with nothing after it.
    void list_heading(std::string_view caption) {
        line_end();
        put(caption);
    }
    // A line end and five spaces, opening one list line.
    void list_prefix() {
        if (BUFFER_BYTES - used_ < 2 + LIST_INDENT.size()) [[unlikely]]
            hand_over();
        std::memcpy(buffer_ + used_, line_end_.data(), 2);
        used_ += line_end_size_;
        std::memcpy(buffer_ + used_, LIST_INDENT.data(), LIST_INDENT.size());
        used_ += LIST_INDENT.size();
    }
    // Ends a record: an empty line, and a dot for the progress.
    void record_end() {
        if (BUFFER_BYTES - used_ < 4) [[unlikely]]
            hand_over();
        std::memcpy(buffer_ + used_, line_end_.data(), 2);
        std::memcpy(buffer_ + used_ + line_end_size_, line_end_.data(), 2);
        used_ += 2 * line_end_size_;
        if (progress_.write != nullptr) show_progress(RECORD_DOT);
    }
    // A progress line, shown at once.
    void progress(std::string_view line);

private:
    // A label's caption and its padding fill 19 columns, so that values start in column 20.
    static constexpr std::string_view PADDING = "                   ";
    static constexpr std::string_view LIST_INDENT = "     ";
    static constexpr std::string_view RECORD_DOT = ".";

    void label_in_parts(std::string_view caption);
    void show_progress(std::string_view text);
    void flush_progress();
    // The dots shown never fall behind the records handed over.
    static void flush_progress_of(OutputWriter& out) { static_cast<ReportWriter&>(out).flush_progress(); }

    OutputSink progress_;
    std::size_t progress_used_ = 0;
    std::array<char, 256> progress_buffer_;
};

// Whether bit bit_number - 1 of byte_value is set; false for bit numbers outside 1..8.
bool bit_is_set(std::int16_t bit_number, std::uint8_t byte_value);
