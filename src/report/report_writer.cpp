// The pieces every report section is made of.
#include "report/report_writer.hpp"

#include <array>
#include <charconv>

namespace {
// A label fills its line feed, caption and spaces to this many bytes, so values start in column 20.
constexpr std::size_t LABEL_WIDTH = 20;
constexpr std::string_view LIST_PREFIX = "\n     ";
constexpr std::string_view RECORD_END = "\n\n";
constexpr std::string_view RECORD_DOT = ".";
}  // namespace

void ReportWriter::label(std::string_view caption) {
    report += '\n';
    report += caption;
    const std::size_t used = 1 + caption.size();
    if (used < LABEL_WIDTH) report.append(LABEL_WIDTH - used, ' ');
}

void ReportWriter::list_heading(std::string_view caption) {
    report += '\n';
    report += caption;
}

void ReportWriter::list_prefix() { report += LIST_PREFIX; }

void ReportWriter::text(std::string_view piece) { report += piece; }

void ReportWriter::number(std::int16_t value) {
    std::array<char, 8> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    report.append(digits.data(), end);
}

void ReportWriter::record_end() {
    console += RECORD_DOT;
    report += RECORD_END;
    if (drain && report.size() >= DRAIN_BYTES) {
        drain(report);
        report.clear();  // keeps its capacity, so the same memory serves the next records
    }
}

void ReportWriter::progress(std::string_view line) { console += line; }

bool bit_is_set(std::int16_t bit_number, std::uint8_t byte_value) {
    if (bit_number < 1 || bit_number > 8) return false;
    const unsigned mask = 1U << (bit_number - 1);
    return (static_cast<unsigned>(byte_value) & mask) != 0;
}
