// Writing JSON through the report writer: the structure (names, commas, line ends, indentation)
// composed in place from fixed pieces, the values by RapidJSON's routines for numbers and for
// texts that need escapes, straight into the buffer of a ReportWriter (which must write
// LineEnds::lf).
#pragma once

#include <cstddef>
#include <string_view>

#include "json/json_buffer.hpp"
#include "json/json_composer.hpp"
#include "report/report_writer.hpp"

// The buffer a JsonOutput composes into, a base of its own so that it is made before the
// composer that points at it.
struct JsonOutputBuffer {
    explicit JsonOutputBuffer(OutputWriter& out) : buffer(out) {}
    JsonBuffer buffer;
};

// One JSON writer for every JSON quillmark writes: the json command, and any other output that
// writes records as JSON (write_json_record in game_json.hpp). Its calls are those of its
// composer (json_composer.hpp); a writer of many fields at once (a record) may work on a copy of
// the composer, handed back when it is done, so that the composer's state stays in registers.
class JsonOutput : private JsonOutputBuffer, public JsonComposer {
public:
    // pretty: indented by two spaces, one member or element a line, except that a coded field and
    // an array of numbers stay on one line ({"code": 9, "name": "Freya"}, [5, 3, 0]);
    // compact: no space at all.
    enum class Layout { pretty, compact };

    // depth: the containers the values written are nested in, opened by another JsonOutput, which
    // writes what comes between them (value_written_next): a value of an array written apart.
    explicit JsonOutput(OutputWriter& out, Layout layout, std::size_t depth = 0)
        : JsonOutputBuffer(out), JsonComposer(buffer, layout == Layout::pretty ? 1 : 0, depth) {}
    JsonOutput(const JsonOutput&) = delete;
    JsonOutput& operator=(const JsonOutput&) = delete;

    // The state of the writing, for a writer of many fields to copy and give back.
    JsonComposer& composer() { return *this; }

    // A text from the system, a path: UTF-8 as it stands, each byte that is no part of a valid
    // UTF-8 character written as U+FFFD, so that any path gives valid JSON.
    void system_text(std::string_view bytes);

    // Before a value that another JsonOutput, made with this one's depth, writes to the same
    // ReportWriter: the separator, then everything handed over so that the value follows it.
    void value_written_next() {
        separator();
        flush();
    }
};
