// The printer that writes a record's description as JSON: each value under its name, each array
// of the record as an array of objects that name their position beside its value. It writes
// through a composer, which the record's writer holds in a local variable for the whole record
// (game_json.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/json_composer.hpp"
#include "report/record_printer.hpp"

// The report's captions and connectors are not JSON's: its names say what a value is.
class JsonPrinter : public ValuesOnlyPrinter<JsonPrinter> {
public:
    explicit JsonPrinter(JsonComposer& json) : json_(json) {}

    // Every entry, whether or not the report writes it.
    template <typename Name, typename Shown, typename Body>
    void entries(const Name& name, std::size_t count, Shown, Body body) {
        json_.key(name);
        json_.start_array();
        for (std::size_t k = 0; k < count; ++k) {
            json_.start_line_object();
            body(*this, k);
            json_.end_line_object();
        }
        json_.end_array();
    }
    template <typename Name>
    void number(const Name& name, std::int64_t value) {
        json_.field(name, value);
    }
    template <typename Name>
    void coded(const Name& name, std::int64_t code, std::string_view word) {
        json_.coded(name, code, word);
    }
    template <typename Name>
    void coded_saved(const Name& name, std::int64_t code, std::string_view saved) {
        json_.coded_saved(name, code, saved);
    }
    template <typename Name>
    void coded_none(const Name& name, std::int64_t code) {
        json_.key(name);
        json_.coded_null_value(code);
    }
    template <typename Name>
    void saved_text(const Name& name, std::string_view text) {
        json_.key(name);
        json_.saved_text(text);
    }
    template <typename Name>
    void word(const Name& name, std::string_view text) {
        json_.key(name);
        json_.own_text(text);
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
    template <typename Name>
    void unknown(const Name& name) {
        json_.key(name);
        json_.null();
    }
    template <typename Name>
    void stored(const Name& name, std::int64_t value) {
        json_.field(name, value);
    }
    template <typename Name>
    void flag(const Name& name, bool value) {
        json_.key(name);
        json_.boolean(value);
    }

private:
    JsonComposer& json_;
};
