// The pieces every report section is made of, gathered in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Line feeds stay single here; they become CR LF when the report reaches its file.
struct ReportWriter {
    std::string report;   // the report text
    std::string console;  // progress lines and record dots, for the console
    // When set, takes the report so far at each record end once DRAIN_BYTES have gathered, and
    // report starts again empty: a long report then never sits in memory whole.
    std::function<void(std::string_view)> drain;
    static constexpr std::size_t DRAIN_BYTES = 128 * 1024;

    // A line feed, the caption (ending in its colon) and spaces up to 20 bytes in all.
    void label(std::string_view caption);
    // A line feed and the caption, with nothing after it.
    void list_heading(std::string_view caption);
    // A line feed and five spaces, opening one list line.
    void list_prefix();
    // Name, lookup and connector texts, written as they are.
    void text(std::string_view piece);
    // A signed 16-bit number in decimal.
    void number(std::int16_t value);
    // Ends a record: an empty line in the report, a dot on the console.
    void record_end();
    // A progress line for the console.
    void progress(std::string_view line);
};

// Whether bit bit_number - 1 of byte_value is set; false for bit numbers outside 1..8.
bool bit_is_set(std::int16_t bit_number, std::uint8_t byte_value);
