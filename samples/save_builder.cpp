// Writes saved-game files from named field values.
#include "save_builder.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

// Builds a saved game as one block of file_size bytes and writes it out as a file. Each setter
// works out where its record starts, stores every field at a fixed distance from there through the
// put_ helpers, and returns the builder so that calls can be chained. Bytes between the fields
// keep what they held. Later calls win where they touch the same bytes, so raw patches belong
// after the setters.
SaveBuilder::SaveBuilder() : bytes_(file_size, 0) {
    // The unit table runs to the file's end: 46896 + 32 * 1000 = 78896. A zero in byte 7 would
    // read as owner 0, not as a free record.
    for (std::size_t unit = 0; unit < 1000; ++unit) put_byte(unit_offset(unit) + 7, 0xFF);
    // 0xFFFF is the stored form of -1, the default unit_index of HeroFields.
    for (std::size_t wizard = 0; wizard < 5; ++wizard)
        for (std::size_t slot = 0; slot < 6; ++slot) put_word(hero_offset(wizard, slot), 0xFFFF);
}

// Goes round the default constructor, so unit owners and hero slots are 0 too, not marked as
// unused.
SaveBuilder SaveBuilder::zeros() { return SaveBuilder(std::vector<std::uint8_t>(file_size, 0)); }

// Stores every field, so a second call with a partly filled WizardFields puts the others back to
// their defaults.
SaveBuilder& SaveBuilder::wizard(std::size_t index, const WizardFields& f) {
    const std::uint32_t at = wizard_offset(index);
    put_byte(at + 0, f.portrait);
    put_name(at + 1, f.name, 20);
    put_byte(at + 22, f.banner_color);
    put_byte(at + 24, f.personality);
    put_byte(at + 26, f.objective);
    put_word(at + 36, std::uint16_t(f.fame));
    put_byte(at + 46, f.circle_x);
    put_byte(at + 48, f.circle_y);
    put_byte(at + 50, f.circle_plane);
    for (std::uint32_t j = 0; j < 5; ++j) put_word(at + 90 + 2 * j, f.spellbooks[j]);
    for (std::uint32_t k = 0; k < 18; ++k) put_byte(at + 100 + k, f.abilities[k]);
    // The cast keeps the bit pattern: -1 is stored as FF FF.
    for (std::uint32_t m = 0; m < 4; ++m) put_word(at + 288 + 2 * m, std::uint16_t(f.items_owned[m]));
    put_word(at + 604, std::uint16_t(f.mana_crystals));
    put_long(at + 606, std::uint32_t(f.skill_points));
    put_byte(at + 610, f.researching);
    for (std::uint32_t s = 0; s < 214; ++s) put_byte(at + 612 + s, f.spell_states[s]);
    put_word(at + 854, std::uint16_t(f.gold));
    return *this;
}

// Hero slots lie inside the wizard's record, at bytes 118 to 285, between the abilities and
// items_owned. wizard() writes none of these bytes, so the two setters can be called in either
// order.
SaveBuilder& SaveBuilder::hero(std::size_t wizard, std::size_t slot, const HeroFields& f) {
    const std::uint32_t at = hero_offset(wizard, slot);
    put_word(at + 0, std::uint16_t(f.unit_index));
    put_name(at + 2, f.name, 14);
    for (std::uint32_t k = 0; k < 3; ++k) {
        put_word(at + 16 + 2 * k, std::uint16_t(f.item_index[k]));
        put_byte(at + 22 + 2 * k, f.slot_type[k]);
    }
    return *this;
}

SaveBuilder& SaveBuilder::item(std::size_t index, const ItemFields& f) {
    const std::uint32_t at = item_offset(index);
    put_name(at + 0, f.name, 30);
    put_byte(at + 30, f.icon);
    put_byte(at + 32, f.slot_type);
    put_byte(at + 33, f.item_type);
    put_word(at + 34, std::uint16_t(f.cost));
    for (std::uint32_t k = 0; k < 7; ++k) put_byte(at + 36 + k, std::uint8_t(f.bonuses[k]));
    put_byte(at + 43, f.spell);
    put_byte(at + 44, f.charges);
    for (std::uint32_t g = 0; g < 4; ++g) put_byte(at + 46 + g, f.powers[g]);
    return *this;
}

SaveBuilder& SaveBuilder::city(std::size_t index, const CityFields& f) {
    const std::uint32_t at = city_offset(index);
    put_name(at + 0, f.name, 14);
    put_byte(at + 14, f.race);
    put_byte(at + 15, f.x);
    put_byte(at + 16, f.y);
    put_byte(at + 17, f.plane);
    put_byte(at + 18, f.owner);
    put_byte(at + 19, f.size);
    put_byte(at + 20, f.population);
    put_byte(at + 21, f.farmers);
    // Bytes 34 to 66, directly followed by the enchantments at 67 to 91 and nightshade at 92.
    for (std::uint32_t k = 0; k < 33; ++k) put_byte(at + 34 + k, f.buildings[k]);
    for (std::uint32_t k = 0; k < 25; ++k) put_byte(at + 67 + k, f.enchantments[k]);
    put_byte(at + 92, f.nightshade);
    return *this;
}

// Marks the record as used even with default fields, since owner becomes 0 in place of 0xFF.
SaveBuilder& SaveBuilder::unit(std::size_t index, const UnitFields& f) {
    const std::uint32_t at = unit_offset(index);
    put_byte(at + 4, f.x);
    put_byte(at + 5, f.y);
    put_byte(at + 6, f.plane);
    put_byte(at + 7, f.owner);
    put_byte(at + 8, f.total_moves);
    put_byte(at + 9, f.type);
    put_byte(at + 10, std::uint8_t(f.hero_slot));
    put_byte(at + 12, f.moves_left);
    put_byte(at + 13, f.dest_x);
    put_byte(at + 14, f.dest_y);
    put_byte(at + 15, f.status);
    put_byte(at + 16, f.level);
    put_word(at + 18, std::uint16_t(f.experience));
    put_byte(at + 21, f.damage);
    put_byte(at + 27, f.flags);
    return *this;
}

SaveBuilder& SaveBuilder::byte_at(std::uint32_t offset, std::uint8_t value) {
    put_byte(offset, value);
    return *this;
}

SaveBuilder& SaveBuilder::bytes_at(std::uint32_t offset, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        put_byte(offset + std::uint32_t(i), std::uint8_t(bytes[i]));
    return *this;
}

void SaveBuilder::write(const std::filesystem::path& path, std::size_t size) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A size beyond the buffer is cut to its length; a smaller one gives a file that ends early.
    out.write(reinterpret_cast<const char*>(bytes_.data()), std::streamsize(std::min(size, bytes_.size())));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// at() throws std::out_of_range past the end, so the buffer never grows. It checks the whole file,
// not the record.
void SaveBuilder::put_byte(std::uint32_t offset, std::uint8_t value) { bytes_.at(offset) = value; }

// Low byte first: 0x1234 is stored as 34 12.
void SaveBuilder::put_word(std::uint32_t offset, std::uint16_t value) {
    put_byte(offset, std::uint8_t(value & 0xFF));
    put_byte(offset + 1, std::uint8_t(value >> 8));
}

void SaveBuilder::put_long(std::uint32_t offset, std::uint32_t value) {
    put_word(offset, std::uint16_t(value & 0xFFFF));
    put_word(offset + 2, std::uint16_t(value >> 16));
}

void SaveBuilder::put_name(std::uint32_t offset, std::string_view name, std::size_t width) {
    // Checked before the first byte is stored, so a name that is too long leaves its field as it
    // was.
    if (name.size() > width) throw std::length_error("name too long: " + std::string(name));
    // Zeros fill the rest and clear a longer earlier name. A name of exactly `width` bytes gets no
    // zero after it.
    for (std::size_t i = 0; i < width; ++i)
        put_byte(offset + std::uint32_t(i), i < name.size() ? std::uint8_t(name[i]) : 0);
}
