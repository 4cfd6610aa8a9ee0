/*
 * Checks weapons built from scripted draws, the empty weapon, a weapon rebuilt from saved values,
 * its save record and a clone. The generating constructor takes three draws in order (level,
 * damage, name), and the FilledNameTables fixture supplies the names. Prices follow the rules
 * shared with every item, and minimum damage is half the maximum.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "items/weapon.h"
#include "support/filled_name_tables.h"
#include "support/scripted_draws.h"

namespace {

using WeaponTest = FilledNameTables;

TEST_F(WeaponTest, GenerationAtTheExtremes) {
    struct Case {
        int baseLevel;
        int rarity;
        std::vector<int> draws; // level, damage, name
        int level;
        int buyValue;
        int damageMin;
        int damageMax;
        std::string name;
    };
    constexpr int top = INT_MAX;
    // Name draws wrap over six names: 6 gives the first and 11 the last. Minimum damage halves the
    // maximum: 52 gives 26, and INT_MAX gives INT_MAX / 2.
    const Case cases[] = {
        {1, 0, {0, 0, 0}, 1, 1, 2, 5, "Short Sword"},
        {1, 0, {2, 99, 5}, 3, 3, 2, 5, "Calamity Edge"},      // any damage draw gives 5
        {4, 3, {0, 0, 6}, 1, 34, 20, 40, "Short Sword"},      // 20 base + 20 bonus
        {4, 3, {11, 7, 11}, 6, 189, 26, 52, "Calamity Edge"}, // + 3 * 4 from the draw
        {10, 4, {0, 0, 2}, 1, 45, 62, 125, "Gladius Scythe"}, // 25 base + 100 bonus
        {10, 4, {11, 19, 3}, 12, 496, 85, 170, "Iron Axe"},   // + 9 * 5 from the draw
        // A hand-edited hero's level: every sum stops at the largest int.
        {top, 3, {0, 0, 1}, 1, 34, top / 2, top, "Long Sword"},
        {top, 4, {top - 1, top - 1, 0}, top, top, top / 2, top, "Short Sword"},
    };
    for (const auto& c : cases) {
        ScriptedDraws draws(c.draws);
        const Weapon weapon(draws, c.baseLevel, c.rarity);
        EXPECT_TRUE(draws.allUsed());
        EXPECT_EQ(weapon.getItemType(), 0);
        EXPECT_EQ(weapon.getRarity(), c.rarity);
        EXPECT_EQ(weapon.getLevel(), c.level);
        EXPECT_EQ(weapon.getBuyValue(), c.buyValue);
        EXPECT_EQ(weapon.getSellValue(), c.buyValue / 2);
        EXPECT_EQ(weapon.getDamageMin(), c.damageMin);
        EXPECT_EQ(weapon.getDamageMax(), c.damageMax);
        EXPECT_EQ(weapon.getName(), c.name);
    }
}

TEST_F(WeaponTest, EmptyWeaponDescribesItself) {
    const Weapon empty;
    EXPECT_EQ(empty.toString(), "Empty | Lvl: 0 | Rarity: -1 | WepDam: 0 - 0");
    // The empty weapon writes item type -1 and zero damage.
    EXPECT_EQ(empty.toSaveString(), "-1 Empty 0 -1 0 0 0 0 ");
}

TEST_F(WeaponTest, LoadedWeaponKeepsItsValues) {
    const Weapon weapon(3, 7, "Iron Axe", 2, 23, 11, 1);
    EXPECT_EQ(weapon.getItemType(), 0);
    EXPECT_EQ(weapon.getBuyValue(), 23);
    EXPECT_EQ(weapon.getSellValue(), 11);
    EXPECT_EQ(weapon.toString(), "Iron Axe | Lvl: 2 | Rarity: 1 | WepDam: 3 - 7");
    // Save fields run: item type, name, level, rarity, buy, sell, minimum and maximum damage.
    EXPECT_EQ(weapon.toSaveString(), "0 \"Iron Axe\" 2 1 23 11 3 7 ");
}

TEST_F(WeaponTest, SaveRecordQuotesATwoWordName) {
    ScriptedDraws draws{0, 0, 1};
    const Weapon weapon(draws, 1, 0);
    // Draws give level 1, a price of 1 that sells for 0, damage 2 to 5 and the second name. A
    // one-word name is written bare.
    EXPECT_EQ(weapon.toSaveString(), "0 \"Long Sword\" 1 0 1 0 2 5 ");
    EXPECT_EQ(Weapon(1, 2, "Rhyender", 1, 1, 0, 0).toSaveString(), "0 Rhyender 1 0 1 0 1 2 ");
}

// Exactly a Weapon, with every field of the original, and its own: renaming and then
// destroying the original leaves the clone as it was.
TEST_F(WeaponTest, CloneIsAnIndependentWeaponWithEqualFields) {
    // Draws trace to level 5 mod 6 + 1 = 6, maximum damage 40 + 2 * 4 = 48 with minimum 24, and
    // Rhyender from 4.
    ScriptedDraws draws{5, 2, 4};
    auto weapon = std::make_unique<Weapon>(draws, 4, 3);
    const std::string record = weapon->toSaveString();
    const std::unique_ptr<Item> copy = weapon->clone();
    ASSERT_NE(copy, nullptr);
    const Item& cloned = *copy;
    ASSERT_EQ(typeid(cloned), typeid(Weapon));
    weapon->setName("Renamed");
    weapon.reset();
    EXPECT_EQ(cloned.toSaveString(), record);
    EXPECT_EQ(cloned.toString(), "Rhyender | Lvl: 6 | Rarity: 3 | WepDam: 24 - 48");
}

} // namespace
