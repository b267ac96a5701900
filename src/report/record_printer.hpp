// The calls a record's description makes on a printer, the printer that writes the report, and
// the printer that writes nothing. The printer of a record's view is record_view.cpp's.
//
// A description (describe_wizard and the others, record_descriptions.hpp) walks a record's
// fields in the report's order and says for each what every output may need: the caption the
// report writes, the name JSON and the page's codes give it, the stored code and the word it
// turns into. Each output is a printer with these calls:
//
//   label(caption)                    a field of the report: a line with its caption
//   list_heading(caption)             a list of the report: a line with its caption alone
//   line(shown, body)                 a list line of the report that is not an entry of an array
//                                     (NightShade); body(printer) says its values
//   entries(name, count, shown, body) the entries of one of the record's arrays, each an object
//                                     in JSON; the report writes a list line for each entry k
//                                     that shown(k) allows, body(printer, k) saying its values
//   connector(text)                   the report's own text between values
//   key_end(back)                     on a list line: what is written of it so far, but its last
//                                     `back` bytes, names its entry (a spell and the connector
//                                     after it); the rest is the entry's value. A diff pairs two
//                                     lines by it (record_view.hpp)
//   number(name, value)               a number, written as it is
//   coded(name, code, word)           a stored code and the vocabulary's word for it
//   coded_saved(name, code, saved)    the same with a word read from the saved game (an owner)
//   saved_text(name, text)            a text read from the saved game
//   word(name, text)                  a word the program derives (a power's name)
//   item(reference)                   an item reached through an item number ("index", "name")
//   unknown(name)                     a value the record cannot give: "Error" in the report
//   stored(name, value)               a stored value the report does not write but shows behind
//                                     the field (skill points, behind the casting skill)
//   json_only(), report_only()        the printer for what only JSON, or only the report and
//                                     the outputs made from it, write: a description says there
//                                     what an output leaves out
//   json_only().flag(name, value)     a yes-or-no that only JSON writes (dead, held)
//   json_only().coded_none(name, code) a code that stands for nothing, its word null in JSON
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "report/record_values.hpp"
#include "report/report_writer.hpp"
#include "vocabulary/vocabulary.hpp"

// A printer for what an output leaves out: every call does nothing.
struct NullPrinter {
    NullPrinter& json_only() { return *this; }
    NullPrinter& report_only() { return *this; }
    void label(std::string_view) {}
    void list_heading(std::string_view) {}
    template <typename Body>
    void line(bool, Body) {}
    template <typename Name, typename Shown, typename Body>
    void entries(const Name&, std::size_t, Shown, Body) {}
    void connector(std::string_view) {}
    void key_end(std::size_t = 0) {}
    template <typename Name>
    void number(const Name&, std::int64_t) {}
    template <typename Name>
    void coded(const Name&, std::int64_t, std::string_view) {}
    template <typename Name>
    void coded_saved(const Name&, std::int64_t, std::string_view) {}
    template <typename Name>
    void coded_none(const Name&, std::int64_t) {}
    template <typename Name>
    void saved_text(const Name&, std::string_view) {}
    template <typename Name>
    void word(const Name&, std::string_view) {}
    void item(const ItemReference&) {}
    template <typename Name>
    void unknown(const Name&) {}
    template <typename Name>
    void stored(const Name&, std::int64_t) {}
    template <typename Name>
    void flag(const Name&, bool) {}
};

// The part of a printer that keeps only the values, as JSON and the database do: the report's
// captions and connectors mean nothing to it, a list line that is not an entry of an array holds
// the record's own values, and what only the report writes is left out. A printer derives from
// it as `class P : public ValuesOnlyPrinter<P>`.
template <typename Printer>
class ValuesOnlyPrinter {
public:
    Printer& json_only() { return self(); }
    NullPrinter& report_only() { return none_; }

    void label(std::string_view) {}
    void list_heading(std::string_view) {}
    void connector(std::string_view) {}
    void key_end(std::size_t = 0) {}
    template <typename Body>
    void line(bool, Body body) {
        body(self());
    }

private:
    Printer& self() { return static_cast<Printer&>(*this); }
    [[no_unique_address]] NullPrinter none_;
};

// Writes the report's text of a record through a ReportWriter.
class ReportPrinter {
public:
    explicit ReportPrinter(ReportWriter& out) : out_(out) {}

    NullPrinter& json_only() { return none_; }
    ReportPrinter& report_only() { return *this; }

    void label(std::string_view caption) { out_.label(caption); }
    void list_heading(std::string_view caption) { out_.list_heading(caption); }
    template <typename Body>
    void line(bool shown, Body body) {
        if (!shown) return;
        out_.list_prefix();
        body(*this);
    }
    template <typename Name, typename Shown, typename Body>
    void entries(const Name&, std::size_t count, Shown shown, Body body) {
        for (std::size_t k = 0; k < count; ++k) {
            if (!shown(k)) continue;
            out_.list_prefix();
            body(*this, k);
        }
    }
    void connector(std::string_view text) { out_.text(text); }
    void key_end(std::size_t = 0) {}
    template <typename Name>
    void number(const Name&, std::int16_t value) {
        out_.number(value);
    }
    template <typename Name>
    void coded(const Name&, std::int64_t, std::string_view word) {
        out_.text(word);
    }
    template <typename Name>
    void coded_saved(const Name&, std::int64_t, std::string_view saved) {
        out_.name(saved);
    }
    template <typename Name>
    void saved_text(const Name&, std::string_view text) {
        out_.name(text);
    }
    template <typename Name>
    void word(const Name&, std::string_view text) {
        out_.text(text);
    }
    void item(const ItemReference& reference) { out_.name(reference.word()); }
    template <typename Name>
    void unknown(const Name&) {
        out_.text(UNKNOWN_CODE_TEXT);
    }
    template <typename Name>
    void stored(const Name&, std::int64_t) {}

private:
    ReportWriter& out_;
    [[no_unique_address]] NullPrinter none_;
};
