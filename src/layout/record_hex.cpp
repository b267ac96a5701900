// A loaded record's bytes rebuilt from its members, the loader's reading undone row by row.
#include "layout/record_hex.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "layout/layout_ranges.hpp"
#include "savegame/saved_game_layout.hpp"

namespace {
// The bytes of one record as they are shown: two hexadecimal digits for each byte that is read,
// written as it is put, ".." for each that is not.
struct RecordBytes {
    // Made at its full length, two dots for each byte; put() overwrites characters and never adds
    // any.
    std::string hex;
    void put(std::uint32_t at, std::uint8_t byte) {
        // Half the length is the size of the record; a byte past it is dropped rather than written
        // outside the string.
        if (at >= hex.size() / 2) return;
        constexpr std::string_view DIGITS = "0123456789abcdef";
        hex[2 * at] = DIGITS[byte >> 4];
        hex[2 * at + 1] = DIGITS[byte & 0xF];
    }
};

// A member's stored value back into its `size` bytes, little-endian.
template <typename Value>
void put_value(RecordBytes& bytes, std::uint32_t at, std::uint32_t size, Value value) {
    // Widening first extends the sign, and the cut to 32 bits keeps the two's complement: -2 in
    // two bytes becomes fffffffe and is put as fe, then ff.
    auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
    for (std::uint32_t b = 0; b < size; ++b, bits >>= 8)
        bytes.put(at + b, static_cast<std::uint8_t>(bits & 0xFF));
}

template <typename Record>
void put_record(RecordBytes& bytes, std::uint32_t base, const Record& record) {
    // The rows are put from left to right, so where two share a byte the later one's stays, the
    // same choice field_holding makes.
    std::apply(
        [&](const auto&... row) {
            const auto put_row = [&](const auto& one) {
                const FieldLayout& field = one.layout;
                const auto& member = record.*(one.member);
                using Member = std::remove_cvref_t<decltype(member)>;
                // The member's own type decides: a number is one value, anything else is gone
                // through by index.
                if constexpr (std::is_arithmetic_v<Member>) {
                    put_value(bytes, base + field.offset, field.size, member);
                } else {
                    // Runs to the member's size and not to the row's, so bytes of the field past
                    // the end of a shorter member keep their dots.
                    for (std::uint32_t k = 0; k < member.size(); ++k) {
                        if (field.type == FieldType::text)
                            bytes.put(base + field.offset + k, static_cast<std::uint8_t>(member[k]));
                        else
                            put_value(bytes, base + field.offset + k * field.stride, field.size, member[k]);
                    }
                }
            };
            (put_row(row), ...);
        },
        record_fields<Record>());
}
}  // namespace

std::string record_hex(GameTable table, std::size_t index, const GameTables& tables) {
    const TableLayout& layout = table_layout(table);
    // All dots at first, so whatever no row puts is already shown as unread.
    RecordBytes bytes{std::string(2 * std::size_t{layout.record_size}, '.')};
    // `kind` carries the table as a compile-time constant, so each call compiles only the branch
    // for its own record type. `index` is not checked here and has to be within the table.
    visit_table(table, [&](auto kind) {
        if constexpr (kind() == GameTable::wizards) {
            // The wizard's own rows go in first, then each of its hero slots at its place in the
            // record. Heroes are numbered through all wizards: with 6 slots each, slot 1 of wizard
            // 2 is heroes[13].
            put_record(bytes, 0, tables.wizards[index]);
            for (const NestedTable& inner : nested_tables(layout))
                for (std::uint32_t slot = 0; slot < inner.table->per_group; ++slot)
                    put_record(bytes, inner.offset + slot * inner.table->record_size,
                               tables.heroes[index * inner.table->per_group + slot]);
        }
        if constexpr (kind() == GameTable::heroes) put_record(bytes, 0, tables.heroes[index]);
        if constexpr (kind() == GameTable::items) put_record(bytes, 0, tables.items[index]);
        if constexpr (kind() == GameTable::cities) put_record(bytes, 0, tables.cities[index]);
        if constexpr (kind() == GameTable::units) put_record(bytes, 0, tables.units[index]);
    });
    // A member of a local is not moved by a plain return, so the move is asked for.
    return std::move(bytes.hex);
}
