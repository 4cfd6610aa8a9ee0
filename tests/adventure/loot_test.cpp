#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "adventure/loot.h"
#include "characters/character.h"
#include "support/filled_name_tables.h"
#include "support/hero_builder.h"
#include "support/scripted_draws.h"
#include "support/shown_screen.h"

namespace {

// Draws are percentiles minus one: a draw of 20 is a roll of 21.
TEST(Loot, TheRarityChainStopsAtTheFirstRollThatFallsShort) {
    struct Case {
        std::vector<int> draws;
        int rarity;
    };
    const Case cases[] = {
        {{19}, -1},                // 20 does not exceed 20: no drop
        {{99, 0}, 0},              //
        {{20, 34}, 0},             // 35 does not exceed 35
        {{20, 35, 54}, 1},         //
        {{20, 35, 55, 74}, 2},     //
        {{20, 35, 55, 75, 91}, 3}, //
        {{20, 35, 55, 75, 92}, 4}, // five steps and no sixth draw
        {{99, 99, 99, 99, 99}, 4}, //
    };
    for (const Case& c : cases) {
        ScriptedDraws generator(c.draws);
        EXPECT_EQ(rollDropRarity(generator), c.rarity) << "first draw " << c.draws.front();
        EXPECT_TRUE(generator.allUsed());
    }
}

class LootDrop : public FilledNameTables {
protected:
    // A level-7 hero.
    Character hero = makeHero({.gold = 0, .level = 7, .stamina = 0});
};

// What the fight says of a drop: nothing when there was none.
std::string shownLoot(const std::optional<LootDropped>& loot) {
    return loot ? shownScreen(*loot) : "";
}

TEST_F(LootDrop, AKindRollAboveFiftyIsAWeaponOfTheHerosLevel) {
    // Rarity 1, kind roll 51, then the weapon: level draw, damage draw, name.
    ScriptedDraws draws{20, 35, 0, 50, 8, 0, 0};
    EXPECT_EQ(shownLoot(dropLoot(draws, hero)), "Weapon drop!\n");
    ASSERT_EQ(hero.getInventorySize(), 1);
    EXPECT_EQ(hero.getItem(0)->getItemType(), 0);
    EXPECT_EQ(hero.getItem(0)->getRarity(), 1);
    EXPECT_EQ(hero.getItem(0)->getLevel(),
              9); // 8 mod (7 + 2) + 1: drawn from the hero's level
    EXPECT_TRUE(draws.allUsed());
}

TEST_F(LootDrop, AKindRollOfFiftyIsAnArmourPiece) {
    ScriptedDraws draws{20, 0, 49, 0, 0, 0, 0};
    EXPECT_EQ(shownLoot(dropLoot(draws, hero)), "Armor drop!\n");
    ASSERT_EQ(hero.getInventorySize(), 1);
    EXPECT_EQ(hero.getItem(0)->getItemType(), 1);
    EXPECT_EQ(hero.getItem(0)->getRarity(), 0);
    EXPECT_TRUE(draws.allUsed());
}

TEST_F(LootDrop, NoDropMeansOneDrawAndNothingSaid) {
    ScriptedDraws draws{0};
    EXPECT_EQ(shownLoot(dropLoot(draws, hero)), "");
    EXPECT_EQ(hero.getInventorySize(), 0);
}

} // namespace
