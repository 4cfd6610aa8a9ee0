/*
 * Covers equipping from the inventory through a table of cases, the armour defence total, bounds
 * handling on inventory access, and that a copied character stands on its own. heroFor builds each
 * case's hero from short codes, and carried reads the inventory back as names so whole inventories
 * can be compared.
 */
#include <gtest/gtest.h>

#include <iostream>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/character.h"
#include "support/hero_builder.h"
#include "support/shown_screen.h"

namespace {

// Every test weapon has damage 2 to 4 and level 1; only the name and rarity vary.
Weapon weaponNamed(const std::string& name, int rarity = 1) {
    return Weapon(2, 4, name, 1, 1, 0, rarity);
}

Armor armorNamed(const std::string& name, int type, int defence = 3) {
    return Armor(type, defence, name, 1, 1, 0, 1);
}

std::vector<std::string> carried(const Character& hero) {
    std::vector<std::string> names;
    for (int i = 0; i < hero.getInventorySize(); ++i) {
        names.push_back(hero.getItem(i)->getName());
    }
    return names;
}

struct EquipCase {
    std::string what;
    std::vector<std::string> inventory; // "W:" weapon, "A<type>:" armour
    std::string wornWeapon;             // empty: nothing equipped
    int wornWeaponRarity;
    // Inventory position passed to equipItem; cases use -1 and the inventory size to reach the
    // invalid-index branch.
    int index;
    std::string text;
    std::vector<std::string> after;
    std::string weaponAfter;
    std::string armsAfter;
};

// A new hero carrying and wearing what the case says.
Character heroFor(const EquipCase& c) {
    Character hero = makeHero();
    for (const auto& entry : c.inventory) {
        // The name is everything after the first colon, so "A2:B" yields "B" and "W:A" yields "A".
        const std::string name = entry.substr(entry.find(':') + 1);
        if (entry[0] == 'W') {
            hero.addItem(weaponNamed(name));
        } else {
            // The armour type is read as the single character after "A", so "A7:Odd" gives type 7;
            // only one digit is read.
            hero.addItem(armorNamed(name, entry[1] - '0'));
        }
    }
    if (!c.wornWeapon.empty()) {
        hero.setWeapon(weaponNamed(c.wornWeapon, c.wornWeaponRarity));
    }
    return hero;
}

const char* const kEquipped = "The Item has been equipped!\n";

TEST(CharacterEquipment, EquipItem) {
    // The worn piece goes back into the inventory at the index of the one equipped, as "W"
    // replacing "A" at position 0 shows, whatever its rarity. Refused cases leave the inventory
    // and both slots unchanged.
    const EquipCase cases[] = {
        {"only item into an empty slot", {"W:A"}, "", 0, 0, kEquipped, {}, "A", "Empty"},
        {"old piece takes the new one's place",
         {"W:A", "W:B", "W:C"},
         "W",
         2,
         0,
         kEquipped,
         {"W", "B", "C"},
         "A",
         "Empty"},
        {"a plain old piece is kept too", {"W:A"}, "W", 0, 0, kEquipped, {"W"}, "A", "Empty"},
        {"armour goes by its type",
         {"W:A", "A2:B", "W:C"},
         "",
         0,
         1,
         kEquipped,
         {"A", "C"},
         "Empty",
         "B"},
        {"index equal to size", {"W:A"}, "", 0, 1, "Invalid Index\n\n", {"A"}, "Empty", "Empty"},
        {"negative index", {"W:A"}, "", 0, -1, "Invalid Index\n\n", {"A"}, "Empty", "Empty"},
        {"unknown armour type",
         {"A7:Odd"},
         "",
         0,
         0,
         "Armor type does not exist\n\n",
         {"Odd"},
         "Empty",
         "Empty"},
    };
    for (const auto& c : cases) {
        Character hero = heroFor(c);
        EXPECT_EQ(shownScreen(hero.equipItem(c.index)), c.text) << c.what;
        EXPECT_EQ(carried(hero), c.after) << c.what;
        EXPECT_EQ(hero.getWeapon().getName(), c.weaponAfter) << c.what;
        EXPECT_EQ(hero.getArmsArmor().getName(), c.armsAfter) << c.what;
    }
}

TEST(CharacterEquipment, ArmourDefenceTotal) {
    Character hero = makeHero();
    // With every slot empty the total is 0; after fitting defences 3, 0, 5 and 2 it is expected to
    // be their sum.
    EXPECT_EQ(hero.getArmorDefenceTotal(), 0);
    hero.setHeadArmor(armorNamed("H", 0, 3));
    hero.setChestArmor(armorNamed("C", 1, 0));
    hero.setArmsArmor(armorNamed("A", 2, 5));
    hero.setLegsArmor(armorNamed("L", 3, 2));
    EXPECT_EQ(hero.getArmorDefenceTotal(), 10);
}

TEST(CharacterEquipment, CheckedAccess) {
    Character hero = makeHero();
    hero.addItem(weaponNamed("A"));
    // Both one below zero and exactly the size fall outside a one-item inventory: removal reports
    // false and keeps the item, and reading throws.
    for (const int index : {-1, 1}) {
        EXPECT_FALSE(hero.removeItem(index));
        EXPECT_EQ(hero.getInventorySize(), 1);
        EXPECT_THROW((void)hero.getItem(index), std::out_of_range);
    }
}

TEST(CharacterEquipment, CopiesAreIndependent) {
    auto original = std::make_unique<Character>(makeHero());
    original->addItem(weaponNamed("Blade"));
    const Character copy = *original;
    // Destroying the original before reading the copy shows that the copy's item does not depend
    // on the original's lifetime.
    original.reset();
    ASSERT_EQ(copy.getInventorySize(), 1);
    EXPECT_EQ(copy.getItem(0)->getName(), "Blade");
}

} // namespace
