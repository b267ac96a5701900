// The Items section: one block per magic item in use.
#include "report/section_blocks.hpp"
#include "report/section_values.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {
constexpr std::int16_t BITS_PER_POWER_BYTE = 8;

void write_bonuses(ReportWriter& out, const ItemRecord& item) {
    out.list_heading("Bonuses:");
    for (std::size_t bonus = 0; bonus < ITEM_BONUS_COUNT; ++bonus) {
        out.list_prefix();
        out.text(item_bonus_label(code_of(bonus)));  // ends in the sign, the number follows it
        out.number(item.bonuses[bonus]);
    }
}

// Byte by byte, and within a byte from the bit of value 0x01 to the bit of value 0x80.
void write_powers(ReportWriter& out, const ItemRecord& item) {
    out.list_heading("Powers:");
    for (std::size_t byte = 0; byte < ITEM_POWER_BYTES; ++byte) {
        for (std::int16_t bit_number = 1; bit_number <= BITS_PER_POWER_BYTE; ++bit_number) {
            if (!bit_is_set(bit_number, item.powers[byte])) continue;
            out.list_prefix();
            out.text(item_power_name(code_of(byte + 1), bit_number));
        }
    }
}

void write_item(ReportWriter& out, const ItemRecord& item) {
    // Each label beside its value, so the code reads like the block it writes.
    // clang-format off
    out.label("Name:");               out.name(name_text(item.name));
    out.label("Icon:");               out.text(item_icon_name(item.icon).view());
    out.label("Slot Type:");          out.text(slot_type_name(item.slot_type));
    out.label("Item Type:");          out.text(item_type_name(item.item_type));
    out.label("Value/Cost:");         out.number(item.cost);
    write_bonuses(out, item);
    // The stored spell is one more than the spell number, so that 0 means none (-1).
    out.label("Spell Charged:");      out.text(spell_name(static_cast<std::int16_t>(item.spell - 1)));
    out.label("Number of Charges:");  out.number(item.charges);
    write_powers(out, item);
    // clang-format on
    out.record_end();
}
}  // namespace

void write_item_block(ReportWriter& out, std::size_t index, const GameTables& tables) {
    write_item(out, tables.items[index]);
}
