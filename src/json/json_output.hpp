// Writing JSON through the report writer: the structure (names, commas, line ends, indentation)
// composed in place from fixed pieces, the values by RapidJSON's routines for numbers and for
// texts that need escapes, straight into the buffer of a ReportWriter (which must write
// LineEnds::lf).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "json/json_buffer.hpp"
#include "json/json_composer.hpp"
#include "report/report_writer.hpp"

// One JSON writer for every JSON quillmark writes: the json command, and any other output that
// writes records as JSON (write_json_record in game_json.hpp). Its calls are those of its
// composer (json_composer.hpp); a writer of many fields at once (a record) may work on a copy of
// the composer, handed back when it is done, so that the composer's state stays in registers.
class JsonOutput {
public:
    // pretty: indented by two spaces, one member or element a line, except that a coded field and
    // an array of numbers stay on one line ({"code": 9, "name": "Freya"}, [5, 3, 0]);
    // compact: no space at all.
    enum class Layout { pretty, compact };
    static constexpr std::size_t MAX_INDENTED_DEPTH = JsonComposer::MAX_INDENTED_DEPTH;

    // depth: the containers the values written are nested in, opened by another JsonOutput, which
    // writes what comes between them (value_written_next): a value of an array written apart.
    explicit JsonOutput(ReportWriter& out, Layout layout, std::size_t depth = 0)
        : buffer_(out), composer_(buffer_, layout == Layout::pretty ? 1 : 0, depth) {}
    JsonOutput(const JsonOutput&) = delete;
    JsonOutput& operator=(const JsonOutput&) = delete;

    // The state of the writing, for a writer of many fields to copy and give back.
    JsonComposer& composer() { return composer_; }

    void start_object() { composer_.start_object(); }
    void end_object() { composer_.end_object(); }
    void start_array() { composer_.start_array(); }
    void end_array() { composer_.end_array(); }
    // An object on one line in the pretty layout too ({"spell": {...}, "state": {...}}), for the
    // entries of a record's arrays; it holds no container but coded values.
    void start_line_object() { composer_.start_line_object(); }
    void end_line_object() { composer_.end_line_object(); }
    // A member's name: one of the program's own, which never needs an escape.
    template <typename Name>
    void key(const Name& name) {
        composer_.key(name);
    }
    // A text of the program's own, or any text already in UTF-8; escaped where JSON needs it.
    void text(std::string_view utf8) { composer_.text(utf8); }
    // A text of the vocabulary or another of the program's own that needs no escape, written as
    // it stands (every text of the vocabulary is checked for this by the tests).
    void own_text(std::string_view ascii) { composer_.own_text(ascii); }
    // A text from the saved game: each byte a character of code page 437, written as UTF-8.
    void saved_text(std::string_view bytes) { composer_.saved_text(bytes); }
    // A text from the system, a path: UTF-8 as it stands, each byte that is no part of a valid
    // UTF-8 character written as U+FFFD, so that any path gives valid JSON.
    void system_text(std::string_view bytes);
    void number(std::int64_t value) { composer_.number(value); }
    void null() { composer_.null(); }
    void boolean(bool value) { composer_.boolean(value); }

    // "key": value, for the common cases.
    template <typename Name>
    void field(const Name& name, std::int64_t value) {
        composer_.field(name, value);
    }
    // A coded value: {"code": code, "name": name}, the name being the vocabulary's.
    void coded_value(std::int64_t code, std::string_view code_name) {
        composer_.coded_value(code, code_name);
    }
    // The same with a name from the saved game (an owner's name is a wizard's name).
    void coded_saved_value(std::int64_t code, std::string_view saved_name) {
        composer_.coded_saved_value(code, saved_name);
    }
    // The same with null for the name.
    void coded_null_value(std::int64_t code) { composer_.coded_null_value(code); }
    // A coded field: "key": {"code": code, "name": name}.
    template <typename Name>
    void coded(const Name& name, std::int64_t code, std::string_view code_name) {
        composer_.coded(name, code, code_name);
    }
    template <typename Name>
    void coded_saved(const Name& name, std::int64_t code, std::string_view saved_name) {
        composer_.coded_saved(name, code, saved_name);
    }
    // "key": [numbers...], on one line.
    template <typename Name, typename Number>
    void numbers(const Name& name, std::span<const Number> values) {
        composer_.numbers(name, values);
    }

    // Before a value that another JsonOutput, made with this one's depth, writes to the same
    // ReportWriter: the separator, then everything handed over so that the value follows it.
    void value_written_next() {
        composer_.separator();
        composer_.flush();
    }

    // Ends one whole JSON text with a line feed; the writer is then ready for the next.
    void end_text() { composer_.end_text(); }
    // Hands everything written so far to the ReportWriter, which may then be written to again.
    void flush() { composer_.flush(); }

private:
    JsonBuffer buffer_;
    JsonComposer composer_;
};
