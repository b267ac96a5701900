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
    hand_over();
    if (!failed_) failed_ = !sink_.write(sink_.context, written);
    handed_ += written.size();
}
