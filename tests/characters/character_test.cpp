/*
 * Checks the experience curve, a new hero's starting figures and the blank default, the load
 * constructor, levelling, spending stat points, damage rolls and the zero clamp on damage taken.
 * Text-returning calls are compared after shownScreen, and draws come from ScriptedDraws so each
 * figure is exact.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "characters/character.h"
#include "support/hero_builder.h"
#include "support/scripted_draws.h"
#include "support/shown_screen.h"

namespace {

TEST(Character, ExperienceCurve) {
    const std::pair<int, int> table[] = {{1, 100}, {2, 196}, {3, 292}, {4, 484}, {5, 868}};
    for (const auto& [level, cost] : table) {
        EXPECT_EQ(Character::expForNextLevel(level), cost) << level;
    }
    // A level of two billion is expected to cost INT_MAX, so the cost saturates instead of
    // overflowing int.
    EXPECT_EQ(Character::expForNextLevel(2000000000), INT_MAX);
}

TEST(Character, NewHeroFigures) {
    // As creation makes one: initialised, then rested to full health.
    Character hero;
    hero.initialize("Ann");
    hero.rest();
    EXPECT_EQ(hero.getLevel(), 1);
    EXPECT_EQ(hero.getExp(), 0);
    EXPECT_EQ(hero.getExpNext(), 100);
    EXPECT_EQ(hero.getHp(), 35);
    EXPECT_EQ(hero.getHpMax(), 35);
    EXPECT_EQ(hero.getStamina(), 14);
    EXPECT_EQ(hero.getStaminaMax(), 14);
    EXPECT_EQ(hero.getDamageMin(), 6);
    EXPECT_EQ(hero.getDamageMax(), 8);
    EXPECT_EQ(hero.getDefence(), 13); // 6 + 7.5 truncates
    EXPECT_EQ(hero.getAccuracy(), 8);
    EXPECT_EQ(hero.getLuck(), 5);
    EXPECT_EQ(hero.getGold(), 100);
    EXPECT_EQ(hero.getStatPoints(), 0);
    // The tests' hero builder starts from the same hero.
    EXPECT_EQ(makeHero().toSaveString(), hero.toSaveString());

    const Character blank;
    // Without initialize a character keeps these blank values, so initialize must come before
    // play.
    EXPECT_EQ(blank.getName(), " ");
    EXPECT_EQ(blank.getLevel(), 0);
    EXPECT_EQ(blank.getWeapon().getName(), "Empty");
}

TEST(Character, LoadConstructorKeepsHpAndRecomputesStamina) {
    // The saved hp of 70 is kept even though it exceeds the maximum of 35. The saved stamina of 3
    // is discarded, and stamina comes back at the computed 14.
    const Character hero = makeHero({.name = "Bo",
                                     .distanceTravelled = 3,
                                     .gold = 50,
                                     .exp = 20,
                                     .hp = 70,
                                     .stamina = 3,
                                     .statPoints = 2});
    EXPECT_EQ(hero.getHp(), 70);
    EXPECT_EQ(hero.getHpMax(), 35);
    EXPECT_EQ(hero.getStamina(), 14);
    EXPECT_EQ(hero.getStatPoints(), 2);
    EXPECT_EQ(hero.getDistanceTravelled(), 3);
}

TEST(Character, LevelUp) {
    struct Case {
        int exp;
        int level, expLeft, statPoints, hp;
        std::string text;
    };
    const std::string refused = "Not enough exp to level up. \n\n";
    // Each case starts from 35 hp less 15 damage, which is 20. 99 exp is one short of the 100 cost
    // and changes nothing, while 100 and 1000 both reach only level 2, leaving 0 and 900 exp and
    // raising hp to 45.
    const Case cases[] = {
        {99, 1, 99, 0, 20, refused},
        {100, 2, 0, 1, 45, "You've leveled up!\nYour current Level is now: 2!\n\n"},
        {1000, 2, 900, 1, 45, "You've leveled up!\nYour current Level is now: 2!\n\n"},
    };
    for (const auto& c : cases) {
        Character hero = makeHero();
        hero.takeDamage(15);
        hero.gainExp(c.exp);
        EXPECT_EQ(shownScreen(hero.levelUp()), c.text) << c.exp;
        EXPECT_EQ(hero.getLevel(), c.level) << c.exp;
        EXPECT_EQ(hero.getExp(), c.expLeft) << c.exp;
        EXPECT_EQ(hero.getStatPoints(), c.statPoints) << c.exp;
        EXPECT_EQ(hero.getHp(), c.hp) << c.exp;
    }
    Character rich = makeHero();
    rich.gainExp(1000);
    // One call raises one level however much exp is banked: the 900 left over then meets the new
    // cost of 196 on the next call.
    rich.levelUp();
    EXPECT_EQ(rich.getExpNext(), 196);
    rich.levelUp();
    EXPECT_EQ(rich.getLevel(), 3);
}

TEST(Character, AddToStat) {
    struct Case {
        int points, stat, amount;
        std::string text;
        int pointsLeft, vitality, hpMax, staminaMax;
    };
    // Spending 3 points on stat 2 raises vitality from 10 to 13, max hp from 35 to 41 and max
    // stamina from 14 to 17, while current hp stays 35. Too few points or an unknown stat changes
    // nothing.
    const Case cases[] = {
        {3, 2, 3, "Vitality Increased\n", 0, 13, 41, 17},
        {1, 1, 2, "Not enough statpoints to allocate anything.\n", 1, 10, 35, 14},
        {3, 5, 3, "This stat does not exist  Try again.\n", 3, 10, 35, 14},
    };
    for (const auto& c : cases) {
        Character hero = makeHero({.statPoints = c.points});
        EXPECT_EQ(shownScreen(hero.addToStat(c.stat, c.amount)), c.text);
        EXPECT_EQ(hero.getStatPoints(), c.pointsLeft);
        EXPECT_EQ(hero.getVitality(), c.vitality);
        EXPECT_EQ(hero.getHpMax(), c.hpMax);
        EXPECT_EQ(hero.getHp(), 35);
        EXPECT_EQ(hero.getStaminaMax(), c.staminaMax);
    }
}

TEST(Character, RollDamageCountsTheWeapon) {
    Character hero = makeHero();
    ScriptedDraws bare{0, 7};
    // With no weapon, the draws 0 and 7 give 6 and 13.
    EXPECT_EQ(hero.rollDamage(bare), 6);
    EXPECT_EQ(hero.rollDamage(bare), 13);
    EXPECT_TRUE(bare.allUsed());

    hero.setWeapon(Weapon(4, 9, "Iron Axe", 2, 23, 11, 1));
    ScriptedDraws armed{16};
    // The expected figure is 4 plus 6 plus 16 modulo 17, that is 26, with the 4 matching the
    // weapon's lower damage.
    EXPECT_EQ(hero.rollDamage(armed), 4 + 6 + 16 % 17);
}

TEST(Character, TakeDamageStopsAtZero) {
    Character hero = makeHero();
    hero.takeDamage(500);
    EXPECT_EQ(hero.getHp(), 0);
    EXPECT_FALSE(hero.isAlive());
    hero.takeDamage(0);
    EXPECT_EQ(hero.getHp(), 0);
}

} // namespace
