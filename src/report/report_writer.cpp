// The formatter's slow paths: labels that span a hand-over, and the progress shown.
#include "report/report_writer.hpp"

void ReportWriter::progress(std::string_view line) {
    if (progress_.write == nullptr) return;
    show_progress(line);
    flush_progress();
}

void ReportWriter::label_in_parts(std::string_view caption) {
    line_end();
    put(caption);
    if (caption.size() < PADDING.size()) put(PADDING.substr(0, PADDING.size() - caption.size()));
}

void ReportWriter::show_progress(std::string_view text) {
    if (text.size() > progress_buffer_.size() - progress_used_) flush_progress();
    if (text.size() > progress_buffer_.size()) {
        if (!failed_) static_cast<void>(progress_.write(progress_.context, text));
        return;
    }
    std::memcpy(progress_buffer_.data() + progress_used_, text.data(), text.size());
    progress_used_ += text.size();
}

void ReportWriter::flush_progress() {
    if (progress_used_ == 0) return;
    // Progress is only shown for what has not failed; a failed console write is no reason to stop.
    if (!failed_)
        static_cast<void>(progress_.write(progress_.context, {progress_buffer_.data(), progress_used_}));
    progress_used_ = 0;
}

bool bit_is_set(std::int16_t bit_number, std::uint8_t byte_value) {
    if (bit_number < 1 || bit_number > 8) return false;
    const unsigned mask = 1U << (bit_number - 1);
    return (static_cast<unsigned>(byte_value) & mask) != 0;
}
