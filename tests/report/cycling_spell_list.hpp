// The Spells list of a wizard whose spell states run 0, 1, 2, 3, 0, ... through the spells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Its heading, then one line per spell in spell order; the record end follows it.
inline constexpr std::string_view CYCLING_SPELL_LIST = R"(
Spells:
     Earth To Mud  -  Cannot Be Cast
     Resist Elements  -  Can Be Studied
     Wall Of Stone  -  Can Be Cast
     Giant Strength  -  In Research Book
     Web  -  Cannot Be Cast
     War Bears  -  Can Be Studied
     Stone Skin  -  Can Be Cast
     Water Walking  -  In Research Book
     Sprites  -  Cannot Be Cast
     Earth Lore  -  Can Be Studied
     Crack's Call  -  Can Be Cast
     Nature's Eye  -  In Research Book
     Ice Bolt  -  Cannot Be Cast
     Giant Spiders  -  Can Be Studied
     Change Terrain  -  Can Be Cast
     PathFinding  -  In Research Book
     Cockatrices  -  Cannot Be Cast
     Transmute  -  Can Be Studied
     Nature's Cures  -  Can Be Cast
     Basilisk  -  In Research Book
     Elemental Armor  -  Cannot Be Cast
     Petrify  -  Can Be Studied
     Stone Giant  -  Can Be Cast
     Iron Skin  -  In Research Book
     Ice Storm  -  Cannot Be Cast
     Earthquake  -  Can Be Studied
     Gorgons  -  Can Be Cast
     Move Fortress  -  In Research Book
     Gaia's Blessing  -  Cannot Be Cast
     Earth Elemental  -  Can Be Studied
     Regeneration  -  Can Be Cast
     Behemoth  -  In Research Book
     Entangle  -  Cannot Be Cast
     Nature's Awareness  -  Can Be Studied
     Call Lightning  -  Can Be Cast
     Colossus  -  In Research Book
     Earth Gate  -  Cannot Be Cast
     Herb Mastery  -  Can Be Studied
     Great Wyrm  -  Can Be Cast
     Nature's Wrath  -  In Research Book
     Resist Magic  -  Cannot Be Cast
     Dispel Magic True  -  Can Be Studied
     Floating Island  -  Can Be Cast
     Guardian Wind  -  In Research Book
     Phantom Warriors  -  Cannot Be Cast
     Confusion  -  Can Be Studied
     Word Of Recall  -  Can Be Cast
     Counter Magic  -  In Research Book
     Nagas  -  Cannot Be Cast
     Psionic Blast  -  Can Be Studied
     Blur  -  Can Be Cast
     Disenchant True  -  In Research Book
     Vertigo  -  Cannot Be Cast
     Spell Lock  -  Can Be Studied
     Enchant Road  -  Can Be Cast
     Flight  -  In Research Book
     Wind Mastery  -  Cannot Be Cast
     Spell Blast  -  Can Be Studied
     Aura Of Majesty  -  Can Be Cast
     Phantom Beast  -  In Research Book
     Disjunction True  -  Cannot Be Cast
     Invisibility  -  Can Be Studied
     Wind Walking  -  Can Be Cast
     Banish  -  In Research Book
     Storm Giant  -  Cannot Be Cast
     Air Elemental  -  Can Be Studied
     Mind Storm  -  Can Be Cast
     Stasis  -  In Research Book
     Magic Immunity  -  Cannot Be Cast
     Haste  -  Can Be Studied
     Djinn  -  Can Be Cast
     Spell Ward  -  In Research Book
     Creature Binding  -  Cannot Be Cast
     Mass Invisibility  -  Can Be Studied
     Great Unsummoning  -  Can Be Cast
     Spell Binding  -  In Research Book
     Flying Fortress  -  Cannot Be Cast
     Sky Drake  -  Can Be Studied
     Suppress Magic  -  Can Be Cast
     Time Stop  -  In Research Book
     Warp Wood  -  Cannot Be Cast
     Disrupt  -  Can Be Studied
     Fire Bolt  -  Can Be Cast
     Hell Hounds  -  In Research Book
     Corruption  -  Cannot Be Cast
     Eldritch Weapon  -  Can Be Studied
     Wall of Fire  -  Can Be Cast
     Shatter  -  In Research Book
     Warp Creature  -  Cannot Be Cast
     Fire Elemental  -  Can Be Studied
     Lightning Bolt  -  Can Be Cast
     Fire Giant  -  In Research Book
     Chaos Channels  -  Cannot Be Cast
     Flame Blade  -  Can Be Studied
     Gargoyles  -  Can Be Cast
     Fireball  -  In Research Book
     Doombat  -  Cannot Be Cast
     Raise Volcano  -  Can Be Studied
     Immolation  -  Can Be Cast
     Chimeras  -  In Research Book
     Warp Lightning  -  Cannot Be Cast
     Metal Fires  -  Can Be Studied
     Chaos Spawn  -  Can Be Cast
     Doom Bolt  -  In Research Book
     Magic Vortex  -  Cannot Be Cast
     Efreet  -  Can Be Studied
     Fire Storm  -  Can Be Cast
     Warp Reality  -  In Research Book
     Flame Strike  -  Cannot Be Cast
     Chaos Rift  -  Can Be Studied
     Hydra  -  Can Be Cast
     Disintegrate  -  In Research Book
     Meteor Storm  -  Cannot Be Cast
     Great Wasting  -  Can Be Studied
     Call Chaos  -  Can Be Cast
     Chaos Surge  -  In Research Book
     Doom Mastery  -  Cannot Be Cast
     Great Drake  -  Can Be Studied
     Call The Void  -  Can Be Cast
     Armageddon  -  In Research Book
     Bless  -  Cannot Be Cast
     Star Fires  -  Can Be Studied
     Endurance  -  Can Be Cast
     Holy Weapon  -  In Research Book
     Healing  -  Cannot Be Cast
     Holy Armor  -  Can Be Studied
     Just Cause  -  Can Be Cast
     True Light  -  In Research Book
     Guardian Spirit  -  Cannot Be Cast
     Heroism  -  Can Be Studied
     True Sight  -  Can Be Cast
     Plane Shift  -  In Research Book
     Resurrection  -  Cannot Be Cast
     Dispel Evil  -  Can Be Studied
     Planar Seal  -  Can Be Cast
     Unicorns  -  In Research Book
     Raise Dead  -  Cannot Be Cast
     Planar Travel  -  Can Be Studied
     Heavenly Light  -  Can Be Cast
     Prayer  -  In Research Book
     Lionheart  -  Cannot Be Cast
     Incarnation  -  Can Be Studied
     Invulnerability  -  Can Be Cast
     Righteousness  -  In Research Book
     Prosperity  -  Cannot Be Cast
     Altar Of Battle  -  Can Be Studied
     Angel  -  Can Be Cast
     Stream Of Life  -  In Research Book
     Mass Healing  -  Cannot Be Cast
     Holy Word  -  Can Be Studied
     High Prayer  -  Can Be Cast
     Inspirations  -  In Research Book
     Astral Gate  -  Cannot Be Cast
     Holy Arms  -  Can Be Studied
     Consecration  -  Can Be Cast
     Life Force  -  In Research Book
     Tranquility  -  Cannot Be Cast
     Crusade  -  Can Be Studied
     Arch Angel  -  Can Be Cast
     Charm Of Life  -  In Research Book
     Skeletons  -  Cannot Be Cast
     Weakness  -  Can Be Studied
     Dark Rituals  -  Can Be Cast
     Cloak Of Fear  -  In Research Book
     Black Sleep  -  Cannot Be Cast
     Ghouls  -  Can Be Studied
     Life Drain  -  Can Be Cast
     Terror  -  In Research Book
     Darkness  -  Cannot Be Cast
     Mana Leak  -  Can Be Studied
     Drain Power  -  Can Be Cast
     Possession  -  In Research Book
     Lycantrophy  -  Cannot Be Cast
     Black Prayer  -  Can Be Studied
     Black Channels  -  Can Be Cast
     Night Stalker  -  In Research Book
     Subversion  -  Cannot Be Cast
     Wall Of Darkness  -  Can Be Studied
     Berserk  -  Can Be Cast
     Shadow Demons  -  In Research Book
     Wraith Form  -  Cannot Be Cast
     Wrack  -  Can Be Studied
     Evil Presence  -  Can Be Cast
     Wraiths  -  In Research Book
     Cloud Of Shadow  -  Cannot Be Cast
     Warp Node  -  Can Be Studied
     Black Wind  -  Can Be Cast
     Zombie Mastery  -  In Research Book
     Famine  -  Cannot Be Cast
     Cursed Lands  -  Can Be Studied
     Cruel Unminding  -  Can Be Cast
     Word Of Death  -  In Research Book
     Death Knights  -  Cannot Be Cast
     Death Spell  -  Can Be Studied
     Animate Dead  -  Can Be Cast
     Pestilence  -  In Research Book
     Eternal Night  -  Cannot Be Cast
     Evil Omens  -  Can Be Studied
     Death Wish  -  Can Be Cast
     Demon Lord  -  In Research Book
     Magic Spirit  -  Cannot Be Cast
     Dispel Magic  -  Can Be Studied
     Summoning Circle  -  Can Be Cast
     Disenchant Area  -  In Research Book
     Recall Hero  -  Cannot Be Cast
     Detect Magic  -  Can Be Studied
     Enchant Item  -  Can Be Cast
     Summon Hero  -  In Research Book
     Awareness  -  Cannot Be Cast
     Disjunction  -  Can Be Studied
     Create Artifact  -  Can Be Cast
     Summon Champion  -  In Research Book
     Spell Of Mastery  -  Cannot Be Cast
     Spell Of Return  -  Can Be Studied)";

// The spell states that give CYCLING_SPELL_LIST.
constexpr std::array<std::uint8_t, 214> cycling_spell_states() {
    // One state for each spell line of CYCLING_SPELL_LIST, from Earth To Mud at index 0 to Spell
    // Of Return at index 213. The length stands here and in the return type, and the two must
    // agree for the return to compile. The list is written out by hand and not made from this
    // array, so a spell added, removed or moved there has to be matched by the length here, or the
    // words no longer fall on the right spells.
    std::array<std::uint8_t, 214> states{};
    // The remainder runs through the four states that have a word in the list: 0 is Cannot Be
    // Cast, 1 Can Be Studied, 2 Can Be Cast and 3 In Research Book. Web, at index 4, starts the
    // cycle again with 4 % 4 = 0. Neighbouring spells thus never share a state, so a list shifted
    // by one line, or one state read for two spells, shows up as a difference. The remainder is at
    // most 3, so the cast to a byte loses nothing; it makes the narrowing from std::size_t
    // explicit.
    for (std::size_t spell = 0; spell < states.size(); ++spell) states[spell] = std::uint8_t(spell % 4);
    // The last cycle is cut short, as 214 is not a multiple of 4: Spell Of Mastery at 212 has
    // state 0 and Spell Of Return at 213 has state 1, which is why the list ends with Can Be
    // Studied. The array is returned by value, so a caller may change single states in its own
    // copy, and being constexpr the function can also fill a constant.
    return states;
}
