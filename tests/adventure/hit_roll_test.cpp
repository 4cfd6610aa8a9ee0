#include <gtest/gtest.h>

#include <climits>

#include "adventure/hit_roll.h"
#include "support/scripted_draws.h"

namespace {

TEST(HitRoll, ChanceIsTheTruncatedShareAndNeverBelowOne) {
    struct Case {
        int figure;
        int other;
        int chance;
    };
    const Case cases[] = {
        {8, 1, 88},             // a new hero's accuracy against a goblin's defence
        {1, 8, 11},             //
        {50, 50, 50},           //
        {1, 100, 1},            // 0.99 % truncates to 0: the side still rolls, always a 1
        {0, 5, 1},              //
        {0, 0, 1},              // nothing against nothing divides by nothing
        {INT_MAX, INT_MAX, 50}, // the sum does not overflow
        {-5, 10, 1},            // hand-edited negative figures stay sane moduli
        {10, -5, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hitChance(c.figure, c.other), c.chance) << c.figure << " vs " << c.other;
    }
}

TEST(HitRoll, ThePlayersRollIsDrawnFirst) {
    ScriptedDraws draws{87, 10};
    const OpposedRolls rolls = rollOpposed(draws, 8, 1);
    EXPECT_EQ(rolls.playerRoll, 88);
    EXPECT_EQ(rolls.foeRoll, 11); // 10 mod 11 + 1
    EXPECT_TRUE(draws.allUsed());
}

TEST(HitRoll, AZeroChanceSideStillDrawsAndRollsOne) {
    ScriptedDraws draws{12345, 98};
    const OpposedRolls rolls = rollOpposed(draws, 1, 100);
    EXPECT_EQ(rolls.playerRoll, 1);
    EXPECT_EQ(rolls.foeRoll, 99); // 100 / 101 truncates to 99
    EXPECT_TRUE(draws.allUsed());
}

} // namespace
