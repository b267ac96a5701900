// The printer that writes a record's description as JSON: each value under its name, each array
// of the record as an array of objects that name their position beside its value.
#pragma once

// Private to json, the printer its records go through: other modules call game_json.hpp.
#if !defined(QMARK_MODULE_JSON) && !defined(QMARK_TESTS)
#error "json/json_printer.hpp is private to its module"
#endif

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/json_output.hpp"
#include "report/record_printer.hpp"

// The report's captions and connectors are not JSON's: its names say what a value is.
class JsonPrinter : public ValuesOnlyPrinter<JsonPrinter> {
public:
    explicit JsonPrinter(JsonComposer& json) : json_(json) {}

    // Every entry, whether or not the report writes it.
    template <typename Shown, typename Body>
    void entries(std::string_view name, std::size_t count, Shown, Body body) {
        json_.key(name);
        json_.start_array();
        for (std::size_t k = 0; k < count; ++k) {
            json_.start_line_object();
            body(*this, k);
            json_.end_line_object();
        }
        json_.end_array();
    }
    void number(std::string_view name, std::int64_t value) { json_.field(name, value); }
    void coded(std::string_view name, std::int64_t code, std::string_view word) {
        json_.coded(name, code, word);
    }
    void coded_saved(std::string_view name, std::int64_t code, std::string_view saved) {
        json_.coded_saved(name, code, saved);
    }
    void coded_none(std::string_view name, std::int64_t code) { json_.coded_none(name, code); }
    void saved_text(std::string_view name, std::string_view text) {
        json_.key(name);
        json_.saved_text(text);
    }
    void word(std::string_view name, std::string_view text) {
        json_.key(name);
        json_.word(text);
    }
    // "index" and "name": null where no record holds a number, or the number reaches no item.
    void item(const ItemReference& reference) {
        if (reference.index)
            json_.field("index", *reference.index);
        else
            unknown("index");
        json_.key("name");
        if (reference.name)
            json_.saved_text(*reference.name);
        else
            json_.null();
    }
    void unknown(std::string_view name) {
        json_.key(name);
        json_.null();
    }
    void stored(std::string_view name, std::int64_t value) { json_.field(name, value); }
    void flag(std::string_view name, bool value) {
        json_.key(name);
        json_.boolean(value);
    }

private:
    JsonComposer& json_;
};
