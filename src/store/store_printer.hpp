// The printer that walks a record's description for the database: every value JSON writes, put
// in the column of the rule below, every array of the record a table of its own.
//
//   number, stored, flag         x               an integer (a yes-or-no as 1 or 0)
//   saved_text, word             x               a text (the saved game's as UTF-8)
//   coded, coded_saved           x_code and x    the code as stored and its name
//   item                         item_index and item, the item's number and its name
//   unknown                      whichever of those the field has elsewhere, NULL here
//   entries                      a row of the list's table for each entry
//
// The printer hands each value to a target, which either learns the columns (the schema) or
// fills a row (a save's rows): see store_tables.cpp and store_rows.cpp.
#pragma once

// Private to store, its pieces: other modules call sqlite_store.hpp and store_tables.hpp.
#if !defined(QMARK_MODULE_STORE) && !defined(QMARK_TESTS)
#error "store/store_printer.hpp is private to its module"
#endif

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "report/record_printer.hpp"

template <typename Target>
class StorePrinter : public ValuesOnlyPrinter<StorePrinter<Target>> {
public:
    explicit StorePrinter(Target& target) : target_(target) {}

    template <typename Name, typename Shown, typename Body>
    void entries(const Name& name, std::size_t count, Shown, Body body) {
        target_.begin_list(std::string_view(name));
        for (std::size_t k = 0; k < count; ++k) {
            target_.begin_entry(k);
            body(*this, k);
            target_.end_entry();
        }
        target_.end_list();
    }
    template <typename Name>
    void number(const Name& name, std::int64_t value) {
        target_.integer(std::string_view(name), value);
    }
    template <typename Name>
    void stored(const Name& name, std::int64_t value) {
        target_.integer(std::string_view(name), value);
    }
    template <typename Name>
    void flag(const Name& name, bool value) {
        target_.integer(std::string_view(name), value ? 1 : 0);
    }
    template <typename Name>
    void coded(const Name& name, std::int64_t code, std::string_view word) {
        target_.coded(std::string_view(name), code, word, false);
    }
    template <typename Name>
    void coded_saved(const Name& name, std::int64_t code, std::string_view saved) {
        target_.coded(std::string_view(name), code, saved, true);
    }
    template <typename Name>
    void coded_none(const Name& name, std::int64_t code) {
        target_.coded_without_name(std::string_view(name), code);
    }
    template <typename Name>
    void saved_text(const Name& name, std::string_view text) {
        target_.text(std::string_view(name), text, true);
    }
    template <typename Name>
    void word(const Name& name, std::string_view text) {
        target_.text(std::string_view(name), text, false);
    }
    void item(const ItemReference& reference) { target_.item(reference); }
    template <typename Name>
    void unknown(const Name& name) {
        target_.unknown(std::string_view(name));
    }

private:
    Target& target_;
};
