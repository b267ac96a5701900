// Spell names: code -1 for no spell, then the spells in the order of a wizard's spell list.
#include <array>
#include <cstdint>
#include <string_view>

#include "savegame/game_tables.hpp"
#include "vocabulary/code_table.hpp"
#include "vocabulary/vocabulary.hpp"

namespace {

// Code -1 means no spell.
constexpr std::int16_t NO_SPELL = -1;

// Entry k is the text of code k - 1; each line below starts at the code in its comment.
// A table laid out by hand: the formatter leaves it as it is.
// clang-format off
constexpr auto SPELL_NAMES = std::to_array<std::string_view>({
    /*  -1 */ "None",
    /*   0 */ "Earth To Mud", "Resist Elements", "Wall Of Stone", "Giant Strength", "Web",
              "War Bears", "Stone Skin", "Water Walking", "Sprites", "Earth Lore",
    /*  10 */ "Crack's Call", "Nature's Eye", "Ice Bolt", "Giant Spiders", "Change Terrain",
              "PathFinding", "Cockatrices", "Transmute", "Nature's Cures", "Basilisk",
    /*  20 */ "Elemental Armor", "Petrify", "Stone Giant", "Iron Skin", "Ice Storm", "Earthquake",
              "Gorgons", "Move Fortress", "Gaia's Blessing", "Earth Elemental",
    /*  30 */ "Regeneration", "Behemoth", "Entangle", "Nature's Awareness", "Call Lightning",
              "Colossus", "Earth Gate", "Herb Mastery", "Great Wyrm", "Nature's Wrath",
    /*  40 */ "Resist Magic", "Dispel Magic True", "Floating Island", "Guardian Wind",
              "Phantom Warriors", "Confusion", "Word Of Recall", "Counter Magic", "Nagas",
              "Psionic Blast",
    /*  50 */ "Blur", "Disenchant True", "Vertigo", "Spell Lock", "Enchant Road", "Flight",
              "Wind Mastery", "Spell Blast", "Aura Of Majesty", "Phantom Beast",
    /*  60 */ "Disjunction True", "Invisibility", "Wind Walking", "Banish", "Storm Giant",
              "Air Elemental", "Mind Storm", "Stasis", "Magic Immunity", "Haste",
    /*  70 */ "Djinn", "Spell Ward", "Creature Binding", "Mass Invisibility", "Great Unsummoning",
              "Spell Binding", "Flying Fortress", "Sky Drake", "Suppress Magic", "Time Stop",
    /*  80 */ "Warp Wood", "Disrupt", "Fire Bolt", "Hell Hounds", "Corruption", "Eldritch Weapon",
              "Wall of Fire", "Shatter", "Warp Creature", "Fire Elemental",
    /*  90 */ "Lightning Bolt", "Fire Giant", "Chaos Channels", "Flame Blade", "Gargoyles",
              "Fireball", "Doombat", "Raise Volcano", "Immolation", "Chimeras",
    /* 100 */ "Warp Lightning", "Metal Fires", "Chaos Spawn", "Doom Bolt", "Magic Vortex", "Efreet",
              "Fire Storm", "Warp Reality", "Flame Strike", "Chaos Rift",
    /* 110 */ "Hydra", "Disintegrate", "Meteor Storm", "Great Wasting", "Call Chaos", "Chaos Surge",
              "Doom Mastery", "Great Drake", "Call The Void", "Armageddon",
    /* 120 */ "Bless", "Star Fires", "Endurance", "Holy Weapon", "Healing", "Holy Armor",
              "Just Cause", "True Light", "Guardian Spirit", "Heroism",
    /* 130 */ "True Sight", "Plane Shift", "Resurrection", "Dispel Evil", "Planar Seal", "Unicorns",
              "Raise Dead", "Planar Travel", "Heavenly Light", "Prayer",
    /* 140 */ "Lionheart", "Incarnation", "Invulnerability", "Righteousness", "Prosperity",
              "Altar Of Battle", "Angel", "Stream Of Life", "Mass Healing", "Holy Word",
    /* 150 */ "High Prayer", "Inspirations", "Astral Gate", "Holy Arms", "Consecration",
              "Life Force", "Tranquility", "Crusade", "Arch Angel", "Charm Of Life",
    /* 160 */ "Skeletons", "Weakness", "Dark Rituals", "Cloak Of Fear", "Black Sleep", "Ghouls",
              "Life Drain", "Terror", "Darkness", "Mana Leak",
    /* 170 */ "Drain Power", "Possession", "Lycantrophy", "Black Prayer", "Black Channels",
              "Night Stalker", "Subversion", "Wall Of Darkness", "Berserk", "Shadow Demons",
    /* 180 */ "Wraith Form", "Wrack", "Evil Presence", "Wraiths", "Cloud Of Shadow", "Warp Node",
              "Black Wind", "Zombie Mastery", "Famine", "Cursed Lands",
    /* 190 */ "Cruel Unminding", "Word Of Death", "Death Knights", "Death Spell", "Animate Dead",
              "Pestilence", "Eternal Night", "Evil Omens", "Death Wish", "Demon Lord",
    /* 200 */ "Magic Spirit", "Dispel Magic", "Summoning Circle", "Disenchant Area", "Recall Hero",
              "Detect Magic", "Enchant Item", "Summon Hero", "Awareness", "Disjunction",
    /* 210 */ "Create Artifact", "Summon Champion", "Spell Of Mastery", "Spell Of Return",
});
// clang-format on
static_assert(SPELL_NAMES.size() == SPELL_COUNT + 1);

}  // namespace

// Turns a spell code into its text by position: NO_SPELL (-1) is passed as the code of the first
// entry, so the position is the code plus one. Code -1 reads entry 0, "None"; code 0 reads entry
// 1, "Earth To Mud"; code 213 reads entry 214, the last, "Spell Of Return". Codes outside -1..213,
// such as 214, give "Error". An entry put in or taken out moves the code of each spell after it;
// the static_assert above holds the count to SPELL_COUNT plus the "None" entry, but the order
// rests on the table alone.
std::string_view spell_name(std::int16_t code) { return lookup(SPELL_NAMES, code, NO_SPELL); }
