/*
 * Checks how enemy level picks a name tier and the figures drawn for it, the extremes of the
 * level-one goblin's draws, and clamping of low levels. It also checks the experience reward, the
 * zero hp clamp and the battle string. Each test feeds exact draws through ScriptedDraws and
 * checks they were all consumed.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "characters/enemy.h"
#include "support/scripted_draws.h"

namespace {

struct Figures {
    std::string name;
    int level;
    int hp;
    int damageMin;
    int damageMax;
    int defence;
    int accuracy;
};

void expectFigures(const Enemy& enemy, const Figures& expected) {
    EXPECT_EQ(enemy.getName(), expected.name);
    EXPECT_EQ(enemy.getLevel(), expected.level);
    EXPECT_EQ(enemy.getHp(), expected.hp);
    EXPECT_EQ(enemy.getHpMax(), expected.hp);
    EXPECT_EQ(enemy.getDamageMin(), expected.damageMin);
    EXPECT_EQ(enemy.getDamageMax(), expected.damageMax);
    EXPECT_EQ(enemy.getDefence(), expected.defence);
    EXPECT_EQ(enemy.getAccuracy(), expected.accuracy);
}

// Each tier at the levels where it starts and ends. The lower tiers' draws are filler
// that would give other figures, so only the last tier's four draws may show.
TEST(Enemy, EachTierAtItsBoundaries) {
    struct Case {
        int level;
        std::size_t drawCount;
        std::vector<int> lastFour;
        Figures expected;
    };
    // Tiers change at levels 10, 15 and 20, and each tier consumes four draws more than the one
    // below, so level 1 takes 4 draws and level 20 takes 16.
    const Case cases[] = {
        {1, 4, {7, 99, 5, 3}, {"Goblin", 1, 9, 1, 2, 1, 1}},
        {9, 4, {85, 0, 8, 7}, {"Goblin", 9, 103, 9, 18, 25, 29}},
        {10, 8, {99, 0, 9, 9}, {"Orc", 10, 129, 10, 30, 37, 46}},
        {14, 8, {140, 0, 15, 27}, {"Orc", 14, 42, 14, 42, 5, 66}},
        {15, 12, {149, 0, 14, 0}, {"Demon", 15, 209, 30, 45, 72, 2}},
        {19, 12, {200, 0, 3, 20}, {"Demon", 19, 86, 38, 57, 17, 8}},
        {20, 16, {199, 0, 19, 19}, {"Daemon", 20, 299, 40, 80, 116, 135}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Filler fills every position but the last four, so a wrong figure shows if the enemy
        // reads its stats from earlier draws.
        std::vector<int> draws(c.drawCount - 4, 12345);
        draws.insert(draws.end(), c.lastFour.begin(), c.lastFour.end());
        ScriptedDraws generator(draws);
        const Enemy enemy(generator, c.level);
        EXPECT_TRUE(generator.allUsed());
        expectFigures(enemy, c.expected);
    }
}

TEST(Enemy, LevelOneGoblinRanges) {
    // A fifth draw is supplied because rollDamage below takes one more.
    ScriptedDraws low{0, 0, 0, 0, 0};
    const Enemy weakest(low, 1);
    expectFigures(weakest, {"Goblin", 1, 2, 1, 2, 1, 1});
    EXPECT_EQ(weakest.rollDamage(low), 1);
    EXPECT_TRUE(low.allUsed());

    // A first draw of 9 gives hp 11, against 2 for a draw of 0. INT_MAX in the other draws still
    // leaves damage, defence and accuracy within range and a roll of 2.
    ScriptedDraws high{9, 2147483647, 2147483647, 2147483647, 2147483647};
    const Enemy strongest(high, 1);
    expectFigures(strongest, {"Goblin", 1, 11, 1, 2, 1, 1});
    EXPECT_EQ(strongest.rollDamage(high), 2);
    EXPECT_TRUE(high.allUsed());
}

TEST(Enemy, LevelBelowOneIsTakenAsOne) {
    // Both 0 and -3 give the same level-1 goblin from the same four draws.
    for (const int level : {0, -3}) {
        ScriptedDraws generator{7, 99, 5, 3};
        const Enemy enemy(generator, level);
        EXPECT_TRUE(generator.allUsed());
        expectFigures(enemy, {"Goblin", 1, 9, 1, 2, 1, 1});
    }
}

TEST(Enemy, ExperienceRewardIsAHundredPerLevel) {
    ScriptedDraws generator{0, 0, 0, 0};
    EXPECT_EQ(Enemy(generator, 7).getExpReward(), 700);
}

TEST(Enemy, DamageStopsAtZero) {
    ScriptedDraws generator{7, 0, 0, 0};
    Enemy enemy(generator, 1);
    // From hp 9, 4 damage leaves 5; 50 more stops at 0 while the maximum stays 9.
    enemy.takeDamage(4);
    EXPECT_EQ(enemy.getHp(), 5);
    EXPECT_TRUE(enemy.isAlive());
    enemy.takeDamage(50);
    EXPECT_EQ(enemy.getHp(), 0);
    EXPECT_EQ(enemy.getHpMax(), 9);
    EXPECT_FALSE(enemy.isAlive());
}

TEST(Enemy, BattleString) {
    ScriptedDraws generator{20, 0, 2, 1};
    Enemy enemy(generator, 3);
    enemy.takeDamage(10);
    // A level-3 goblin whose draws give max hp 26 shows 16 after 10 damage, with current hp before
    // the maximum.
    EXPECT_EQ(enemy.toBattleString(),
              " ~Goblin | Level: 3 | Hp: 16 / 26 | Damage: 3 - 6 | Defence: 7 | Accuracy: 5\n");
}

} // namespace
