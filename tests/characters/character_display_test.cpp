/*
 * Compares the character sheet, after shownScreen, and the inventory listing against exact
 * expected strings, so any change to spacing or labels in those outputs shows here.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/character.h"
#include "support/hero_builder.h"
#include "support/recording_console.h"
#include "support/shown_screen.h"

namespace {

// A new hero, then one fully equipped and fallen. The equipment adds beside the hero's
// own figures: the damage line has no blank before "( +", the defence line has one.
TEST(CharacterDisplay, CharacterSheet) {
    // The weapon's arguments 4 and 9 appear as its damage range, and each armour's second argument
    // as its defence. These give the "( +4 )", "( +9 )" and "( +10 )" figures below, where 10 is 3
    // + 0 + 5 + 2.
    Character equipped = makeHero();
    equipped.setWeapon(Weapon(4, 9, "Gladius", 3, 40, 20, 1));
    equipped.setHeadArmor(Armor(0, 3, "Cap", 2, 10, 5, 0));
    equipped.setChestArmor(Armor(1, 0, "Rag", 1, 1, 0, 0));
    equipped.setArmsArmor(Armor(2, 5, "Bracer", 4, 30, 15, 2));
    equipped.setLegsArmor(Armor(3, 2, "Greaves", 1, 2, 1, 1));
    // 50 exceeds the hero's 35 hp, so the sheet is expected to show 0/35 rather than a negative
    // figure.
    equipped.takeDamage(50);

    const std::string top = "= Character Sheet =\n"
                            "- Name: Ann\n"
                            "- Level: 1\n"
                            "- Current Exp: 0\n"
                            "- Exp til the next level: 100\n"
                            "- Stat Points: 0\n"
                            "\n"
                            "- Strength: 5\n"
                            "- Vitality: 10\n"
                            "- Dexterity: 6\n"
                            "- Intelligence: 5\n"
                            "\n";
    struct Case {
        const char* what;
        Character hero;
        std::string sheet;
    };
    // Each case is a complete sheet, so the hero's own figures stay the same in both and only hp,
    // the equipment bonuses and the slot lines differ.
    const Case cases[] = {
        {"a new hero", makeHero(),
         top + "- HP: 35/35\n"
               "- Stamina: 14/14\n"
               "= Damage: 6( +0 ) - 8( +0 )\n"
               "- Defence: 13 ( +0 )\n"
               "- Accuracy: 8\n"
               "- Luck: 5\n"
               "\n"
               "- Distance: 0\n"
               "- Gold: 100\n"
               "\n"
               "- Weapon: Empty - Lvl: 0 = Dam: 0 - 0\n"
               "- Head Armor: Empty - Lvl: 0 - Def: 0\n"
               "- Chest Armor: Empty - Lvl: 0 - Def: 0\n"
               "- Arms Armor: Empty - Lvl: 0 - Def: 0\n"
               "- Legs Armor: Empty - Lvl: 0 - Def: 0\n"
               "\n"},
        {"an equipped fallen hero", equipped,
         top + "- HP: 0/35\n"
               "- Stamina: 14/14\n"
               "= Damage: 6( +4 ) - 8( +9 )\n"
               "- Defence: 13 ( +10 )\n"
               "- Accuracy: 8\n"
               "- Luck: 5\n"
               "\n"
               "- Distance: 0\n"
               "- Gold: 100\n"
               "\n"
               "- Weapon: Gladius - Lvl: 3 = Dam: 4 - 9\n"
               "- Head Armor: Cap - Lvl: 2 - Def: 3\n"
               "- Chest Armor: Rag - Lvl: 1 - Def: 0\n"
               "- Arms Armor: Bracer - Lvl: 4 - Def: 5\n"
               "- Legs Armor: Greaves - Lvl: 1 - Def: 2\n"
               "\n"},
    };
    for (const Case& c : cases) {
        // Names the failing hero in the output, since both cases share one loop.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownScreen(c.hero.characterSheet()), c.sheet);
    }
}

TEST(CharacterDisplay, InventoryListing) {
    Character hero = makeHero();
    // An empty inventory prints nothing at all, with or without sell values, not even a header.
    EXPECT_EQ(hero.inventoryToString(false), "");
    EXPECT_EQ(hero.inventoryToString(true), "");

    hero.addItem(Weapon(4, 9, "Gladius", 3, 40, 20, 1));
    hero.addItem(Armor(0, 3, "Cap", 2, 10, 5, 0));
    // Items are numbered from 0 in the order added. A weapon line shows WepDam while an armour
    // line shows its type. Passing true adds a sell value line after each item, taken from the
    // sixth constructor argument (20 and 5).
    EXPECT_EQ(hero.inventoryToString(false), "0: Gladius | Lvl: 3 | Rarity: 1 | WepDam: 4 - 9\n"
                                             "1: Cap | Type: Head | Lvl: 2 | Rarity: 0 | Def: 3\n");
    EXPECT_EQ(hero.inventoryToString(true), "0: Gladius | Lvl: 3 | Rarity: 1 | WepDam: 4 - 9\n"
                                            " - Sell Value: 20\n"
                                            "1: Cap | Type: Head | Lvl: 2 | Rarity: 0 | Def: 3\n"
                                            " - Sell Value: 5\n");
}

} // namespace
