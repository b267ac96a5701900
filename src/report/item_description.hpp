// An item record's fields, in the order of its report block.
#pragma once

// Private to report, one record kind's description: other modules describe records through
// record_descriptions.hpp, which lets it in.
#if !defined(QMARK_MODULE_REPORT) && !defined(QMARK_TESTS) && !defined(QMARK_REPORT_RECORD_DESCRIPTIONS)
#error "report/item_description.hpp is private to its module"
#endif

#include <cstddef>

#include "report/description_pieces.hpp"

template <typename Printer>
void describe_item(Printer& p, const GameTables& tables, std::size_t index) {
    const ItemRecord& item = tables.items[index];
    // clang-format off
    p.label("Name:");               p.saved_text("name", name_text(item.name));
    p.label("Icon:");               p.coded("icon", item.icon, item_icon_name(item.icon).view());
    p.label("Slot Type:");          p.coded("slot_type", item.slot_type, slot_type_name(item.slot_type));
    p.label("Item Type:");          p.coded("item_type", item.item_type, item_type_name(item.item_type));
    p.label("Value/Cost:");         p.number("cost", item.cost);
    p.list_heading("Bonuses:");
    p.entries("bonuses", ITEM_BONUS_COUNT, EVERY_ENTRY, [&](auto& q, std::size_t bonus) {
        // The report's label pads the bonus's name and ends in its sign, the number following it;
        // the sign is part of the value, not of the key.
        q.report_only().connector(item_bonus_label(code_of(bonus)));
        q.key_end(1);
        q.json_only().coded("bonus", code_of(bonus), item_bonus_name(code_of(bonus)));
        q.number("value", item.bonuses[bonus]);
    });
    // The stored spell is one more than the spell number, so that 0 means none (-1).
    p.label("Spell Charged:");      p.coded("spell", item.spell, spell_name(static_cast<std::int16_t>(item.spell - 1)));
    p.label("Number of Charges:");  p.number("charges", item.charges);
    p.list_heading("Powers:");
    p.entries("powers", ITEM_POWER_COUNT, [&](std::size_t k) { return has_power(item, k); },
              [&](auto& q, std::size_t place) {
        const ItemPower power = item_power(place);
        q.stored("byte", power.byte);
        q.stored("bit", power.bit);
        q.word("power", item_power_name(power.byte, power.bit));
        q.json_only().flag("held", has_power(item, place));
    });
    // clang-format on
}
