// The writer's slow paths: hand-overs, texts that span a hand-over, line feeds from the save.
#include "report/report_writer.hpp"

namespace {
bool append_to_string(void* context, std::string_view bytes) {
    static_cast<std::string*>(context)->append(bytes);
    return true;
}
}  // namespace

OutputSink string_sink(std::string& text) { return {append_to_string, &text}; }

void ReportWriter::lines(std::string_view text) {
    for (;;) {
        const std::size_t line_feed = text.find('\n');
        if (line_feed == std::string_view::npos) return put(text);
        put(text.substr(0, line_feed));
        line_end();
        text.remove_prefix(line_feed + 1);
    }
}

void ReportWriter::progress(std::string_view line) {
    if (progress_.write == nullptr) return;
    show_progress(line);
    flush_progress();
}

bool ReportWriter::finish() {
    hand_over();
    return !failed_;
}

void ReportWriter::put_in_parts(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used_ == BUFFER_BYTES) hand_over();
        const std::size_t part = std::min(bytes.size(), BUFFER_BYTES - used_);
        std::memcpy(buffer_ + used_, bytes.data(), part);
        used_ += part;
        bytes.remove_prefix(part);
    }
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

void ReportWriter::hand_over() {
    // The dots shown never fall behind the records handed over.
    if (progress_.write != nullptr) flush_progress();
    if (!failed_ && used_ > 0) {
        if (sink_.take_buffer != nullptr)
            buffer_ = sink_.take_buffer(sink_.context, {buffer_, used_});
        else
            failed_ = !sink_.write(sink_.context, {buffer_, used_});
    }
    handed_ += used_;
    used_ = 0;
}

void ReportWriter::hand_over_with(std::string_view written) {
    hand_over();
    if (!failed_) failed_ = !sink_.write(sink_.context, written);
    handed_ += written.size();
}

bool bit_is_set(std::int16_t bit_number, std::uint8_t byte_value) {
    if (bit_number < 1 || bit_number > 8) return false;
    const unsigned mask = 1U << (bit_number - 1);
    return (static_cast<unsigned>(byte_value) & mask) != 0;
}
