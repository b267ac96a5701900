// The writer's slow paths: hand-overs, texts that span a hand-over, line feeds.
#include "output/output_writer.hpp"

#include <algorithm>
#include <string>

namespace {
bool append_to_string(void* context, std::string_view bytes) {
    static_cast<std::string*>(context)->append(bytes);
    return true;
}
}  // namespace

OutputSink string_sink(std::string& text) { return {append_to_string, &text}; }

void OutputWriter::lines(std::string_view text) {
    for (;;) {
        const std::size_t line_feed = text.find('\n');
        if (line_feed == std::string_view::npos) return put(text);
        put(text.substr(0, line_feed));
        line_end();
        text.remove_prefix(line_feed + 1);
    }
}

bool OutputWriter::finish() {
    hand_over();
    return !failed_;
}

void OutputWriter::put_in_parts(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used_ == BUFFER_BYTES) hand_over();
        const std::size_t part = std::min(bytes.size(), BUFFER_BYTES - used_);
        std::memcpy(buffer_ + used_, bytes.data(), part);
        used_ += part;
        bytes.remove_prefix(part);
    }
}

void OutputWriter::hand_over() {
    if (before_hand_over_ != nullptr) before_hand_over_(*this);
    if (!failed_ && used_ > 0) {
        if (sink_.take_buffer != nullptr)
            buffer_ = sink_.take_buffer(sink_.context, {buffer_, used_});
        else
            failed_ = !sink_.write(sink_.context, {buffer_, used_});
    }
    handed_ += used_;
    used_ = 0;
}

void OutputWriter::hand_over_with(std::string_view written) {
    if (sink_.write_pair == nullptr) {
        hand_over();
        if (!failed_) failed_ = !sink_.write(sink_.context, written);
        handed_ += written.size();
        return;
    }
    // Offsets from the output's start: each write ends on a multiple of FILE_ALIGNMENT, so the
    // next begins on one too. Bytes that reach none are copied in, as a short piece is.
    const std::size_t start = handed_ + used_;
    const std::size_t aligned_end = (start + written.size()) / FILE_ALIGNMENT * FILE_ALIGNMENT;
    if (aligned_end <= start) return put(written);
    const std::size_t head = aligned_end - start;
    if (before_hand_over_ != nullptr) before_hand_over_(*this);
    if (!failed_) failed_ = !sink_.write_pair(sink_.context, {buffer_, used_}, written.substr(0, head));
    handed_ = aligned_end;
    used_ = 0;
    put(written.substr(head));
}
