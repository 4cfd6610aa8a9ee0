/*
 * Checks armour built from scripted draws, an empty piece, a piece rebuilt from saved values, and
 * a clone. The generating constructor takes four draws in order (level, defence, type, name) from
 * the ScriptedDraws it is given. The FilledNameTables fixture supplies the names that the name
 * draw picks from. Price, sell value and rarity follow the rules shared with every item.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "items/armor.h"
#include "support/filled_name_tables.h"
#include "support/scripted_draws.h"

namespace {

using ArmorTest = FilledNameTables;

TEST_F(ArmorTest, GenerationAtTheExtremes) {
    struct Case {
        int baseLevel;
        int rarity;
        std::vector<int> draws; // level, defence, type, name
        int level;
        int buyValue;
        int defence;
        int type;
        std::string typeName;
        std::string name;
    };
    constexpr int top = INT_MAX;
    // Draws wrap: a type draw of 7 gives Legs like 3, and name draws of 8 and 10 give the third
    // and fifth of six names. A level draw of 11 over base 4 gives 11 mod 6 + 1 = 6, priced 6 + 3
    // + 6*3*10 = 189.
    const Case cases[] = {
        {1, 0, {0, 0, 0, 0}, 1, 1, 5, 0, "Head", "Iron Armor"},
        {1, 0, {2, 99, 3, 5}, 3, 3, 5, 3, "Legs", "Zendyr Armor"},  // any defence draw gives 5
        {4, 3, {0, 0, 1, 1}, 1, 34, 40, 1, "Chest", "Steel Armor"}, // 20 base + 20 bonus
        {4, 3, {11, 31, 6, 8}, 6, 189, 55, 2, "Arms", "Ringdyngir Armor"}, // + 15 from the draw
        {10, 4, {0, 0, 7, 3}, 1, 45, 125, 3, "Legs", "Elvin Armor"},       // 25 base + 100 bonus
        {10, 4, {11, 99, 4, 10}, 12, 496, 174, 0, "Head", "Chaos Armor"},  // + 49 from the draw
        // A hand-edited hero's level: every sum stops at the largest int.
        {top, 3, {0, 0, 1, 1}, 1, 34, top, 1, "Chest", "Steel Armor"},
        {top, 4, {top - 1, top - 1, 2, 0}, top, top, top, 2, "Arms", "Iron Armor"},
    };
    for (const auto& c : cases) {
        ScriptedDraws draws(c.draws);
        const Armor piece(draws, c.baseLevel, c.rarity);
        EXPECT_TRUE(draws.allUsed());
        EXPECT_EQ(piece.getItemType(), 1);
        EXPECT_EQ(piece.getRarity(), c.rarity);
        EXPECT_EQ(piece.getLevel(), c.level);
        EXPECT_EQ(piece.getBuyValue(), c.buyValue);
        EXPECT_EQ(piece.getSellValue(), c.buyValue / 2);
        EXPECT_EQ(piece.getDefence(), c.defence);
        EXPECT_EQ(piece.getType(), c.type);
        EXPECT_EQ(piece.getTypeName(), c.typeName);
        EXPECT_EQ(piece.getName(), c.name);
    }
}

TEST_F(ArmorTest, EmptyArmorDescribesItself) {
    const Armor empty;
    // An empty piece has a blank type name, and it ends its save record with armour type -1.
    EXPECT_EQ(empty.toString(), "Empty | Type:  | Lvl: 0 | Rarity: -1 | Def: 0");
    EXPECT_EQ(empty.toSaveString(), "-1 Empty 0 -1 0 0 0 -1 ");
}

TEST_F(ArmorTest, LoadedPieceGetsItsTypeNameBack) {
    const Armor chest(1, 12, "Chaos Armor", 2, 23, 11, 1);
    EXPECT_EQ(chest.getItemType(), 1);
    EXPECT_EQ(chest.toString(), "Chaos Armor | Type: Chest | Lvl: 2 | Rarity: 1 | Def: 12");
    // Save fields run: item type, name, level, rarity, buy, sell, defence, armour type.
    EXPECT_EQ(chest.toSaveString(), "1 \"Chaos Armor\" 2 1 23 11 12 1 ");
    // A type outside the four slots gets an empty type name.
    EXPECT_EQ(Armor(7, 12, "Odd", 2, 23, 11, 1).getTypeName(), "");
}

// Exactly an Armor, with every field of the original, and its own: renaming and then
// destroying the original leaves the clone as it was.
TEST_F(ArmorTest, CloneIsAnIndependentArmorWithEqualFields) {
    // Draws trace to level 5 mod 6 + 1 = 6, defence 40 + 7 = 47, Chest from 1 and Chaos Armor from
    // 4.
    ScriptedDraws draws{5, 7, 1, 4};
    auto piece = std::make_unique<Armor>(draws, 4, 3);
    const std::string record = piece->toSaveString();
    const std::unique_ptr<Item> copy = piece->clone();
    ASSERT_NE(copy, nullptr);
    const Item& cloned = *copy;
    ASSERT_EQ(typeid(cloned), typeid(Armor));
    piece->setName("Renamed");
    piece.reset();
    EXPECT_EQ(cloned.toSaveString(), record);
    EXPECT_EQ(static_cast<const Armor&>(cloned).getTypeName(), "Chest");
    EXPECT_EQ(cloned.toString(), "Chaos Armor | Type: Chest | Lvl: 6 | Rarity: 3 | Def: 47");
}

} // namespace
