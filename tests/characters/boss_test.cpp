/*
 * Checks the boss's figures at level 21 under scripted draws and that levels below one count as
 * one. It also checks the experience reward, and that damage clamps hp at zero while the battle
 * string keeps the maximum.
 */
#include <gtest/gtest.h>

#include "characters/boss.h"
#include "support/scripted_draws.h"

namespace {

struct Figures {
    int hp;
    int defence;
    int accuracy;
    int damage;
};

TEST(Boss, LevelTwentyOneWithLowAndHighDraws) {
    struct Case {
        ScriptedDraws draws;
        Figures expected;
    };
    // Each row lists four draws: construction consumes the first three and rollDamage the fourth.
    // The third row is one past the second on every draw, and expects hp and defence back at their
    // lowest while accuracy stays at 246 and damage returns to 105.
    Case cases[] = {
        {{0, 0, 0, 0}, {84, 5, 6, 105}},
        {{419, 20, 20, 167}, {503, 205, 246, 272}},
        {{420, 21, 41, 168}, {84, 5, 246, 105}},
    };
    for (auto& c : cases) {
        const Boss boss(c.draws, 21);
        EXPECT_EQ(c.draws.used(), 3U);
        EXPECT_EQ(boss.getName(), "The Demon Lord Urizen");
        EXPECT_EQ(boss.getLevel(), 21);
        EXPECT_EQ(boss.getHp(), c.expected.hp);
        EXPECT_EQ(boss.getHpMax(), c.expected.hp);
        EXPECT_EQ(boss.getDamageMin(), 105);
        EXPECT_EQ(boss.getDamageMax(), 168);
        EXPECT_EQ(boss.getDefence(), c.expected.defence);
        EXPECT_EQ(boss.getAccuracy(), c.expected.accuracy);
        EXPECT_EQ(boss.rollDamage(c.draws), c.expected.damage);
        EXPECT_TRUE(c.draws.allUsed());
    }
}

TEST(Boss, LevelBelowOneIsTakenAsOne) {
    // At level 1 the three draws 19, 7 and 7 are expected to give hp 23, defence 5 and accuracy 6.
    ScriptedDraws generator{19, 7, 7};
    const Boss boss(generator, 0);
    EXPECT_TRUE(generator.allUsed());
    EXPECT_EQ(boss.getLevel(), 1);
    EXPECT_EQ(boss.getHp(), 23);
    EXPECT_EQ(boss.getDefence(), 5);
    EXPECT_EQ(boss.getAccuracy(), 6);
}

TEST(Boss, ExperienceRewardIsAThousandPerLevel) {
    ScriptedDraws generator{0, 0, 0};
    EXPECT_EQ(Boss(generator, 21).getExpReward(), 21000);
}

TEST(Boss, DamageStopsAtZeroAndShowsInTheBattleString) {
    ScriptedDraws generator{0, 0, 0};
    Boss boss(generator, 21);
    EXPECT_EQ(boss.toBattleString(), " ~The Demon Lord Urizen | Level: 21 | Hp: 84 / 84 | "
                                     "Damage: 105 - 168 | Defence: 5 | Accuracy: 6\n");
    // 500 is far above the 84 hp, so this checks the clamp at zero rather than a plain
    // subtraction.
    boss.takeDamage(500);
    EXPECT_EQ(boss.getHp(), 0);
    EXPECT_FALSE(boss.isAlive());
    EXPECT_EQ(boss.toBattleString(), " ~The Demon Lord Urizen | Level: 21 | Hp: 0 / 84 | "
                                     "Damage: 105 - 168 | Defence: 5 | Accuracy: 6\n");
}

} // namespace
