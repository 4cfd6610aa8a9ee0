/*
 * Tests `Event`'s trips, enemy and boss fights, the boss gate and the ending credits. Each test
 * feeds typed input through a recording console and random draws from a scripted list. Output is
 * checked as text with tags such as [cls], [pause], [sleep n] and [music ...] standing for console
 * and music calls, alongside the hero's and enemies' state afterwards. Draws are listed in exactly
 * the order `Event` consumes them, and `allUsed` makes a draw too many or too few fail the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

#include <string>
#include <vector>

#include "adventure/event.h"
#include "characters/character.h"
#include "support/filled_name_tables.h"
#include "support/hero_builder.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"
#include "support/scripted_draws.h"
#include "support/text_search.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The battle menu as printed in both the player's turn and the target question, with the hero's
// current and maximum hit points.
std::string battleMenu(int hp, int hpMax) {
    return "---- Battle Menu ---- \n\nHP: " + std::to_string(hp) + " / " + std::to_string(hpMax) +
           "\n\n1) Attack\n2) Escape\n\n";
}

// A player turn starts by clearing the screen, then shows its header, the menu and the choice
// prompt.
std::string playerTurnStart(int hp, int hpMax) {
    return "[cls]---- Player Turn ----\n\n" + battleMenu(hp, hpMax) + " - Choice: ";
}

// A level-1 goblin whose hit point draw was hpDraw (2 to 11 hit points).
std::string goblinLine(int hp) {
    // The argument is the goblin's hit points, shown as both current and maximum, so `goblin(0)`
    // pairs with `goblinLine(2)` and `goblin(2)` with `goblinLine(4)`.
    return " ~Goblin | Level: 1 | Hp: " + std::to_string(hp) + " / " + std::to_string(hp) +
           " | Damage: 1 - 2 | Defence: 1 | Accuracy: 1\n";
}

// A level-1 goblin's level draw and its own four: hit points 2 + hpDraw, the rest fixed.
std::vector<int> goblin(int hpDraw) {
    // Five values: the level draw 0, the hit point draw, then three zeros.
    return {0, hpDraw, 0, 0, 0};
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
    // Flattens the parts in their given order, so a test can annotate each step of the draw
    // sequence separately.
    std::vector<int> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Printed after every won fight, both against goblins and against Urizen: the battle music stops
// and the victory track loops.
const std::string kVictory =
    "[stop][music TolvoVictory.wav loop take-over]----------------------\n\n"
    "You've won!\n*Queue bomb ass victory fanfare!!!\n\n";

// A new hero: 35 hp, damage 6 + (0 to 7), accuracy 8, defence 13.
// Against a level-1 goblin (defence 1, accuracy 1) the hero's chance is 88 and the
// goblin's 11; when the goblin strikes, 92 against 7.
class EnemyBattle : public FilledNameTables {
protected:
    // The hero, enemy list and boss list are fresh for each test; tests reassign `hero` when they
    // need other stats.
    Character hero = makeHero();
    DynArr<Enemy> enemies{5};
    DynArr<Boss> bosses{5};
};

TEST_F(EnemyBattle, OneGoblinSlainInOneBlowWithAWeaponDrop) {
    // Attack, then target 0.
    RecordingConsole console("1\n0\n");
    ScriptedDraws draws(concat({
        {0},         // the trip: an enemy
        {0, 0},      // the player moves first; one enemy
        goblin(0),   //
        {87, 0},     // rolls 88 against 1: a hit
        {0},         // damage 6
        {0},         // gold (draw mod 1) x 10 + 1
        {20, 0, 50}, // rarity 0; kind roll 51: a weapon
        {0, 0, 0},   // the weapon's level, damage and name
    }));
    RecordingMusicPlayer music(console);
    Event event(console.presenter(), music, draws);

    // A won fight ends the trip with `Continue`.
    EXPECT_EQ(event.generateEvent(hero, enemies, bosses), TripOutcome::Continue);

    const std::string menu = battleMenu(35, 35);
    EXPECT_EQ(console.output(),
              "An random enemy has appeared!!!\n\n"
              "[stop][music HarlBattle.wav loop]" +
                  playerTurnStart(35, 35) + "[cls]" + menu + " ~~~ Select which enemy: \n\n" +
                  "- (0) " + goblinLine(2) + "\n - Choice: " +
                  "Yoshaaa! \nYou've succesfully hit the enemy!\nDamage dealt: 6!\n\n"
                  "Enemy has been defeated!\n\nExp Gained: 100\nGold Gained: 1\n\n"
                  "Weapon drop!\n[pause]" +
                  kVictory);
    // A level-1 goblin gives 100 experience. The new hero's 100 gold plus the 1 drawn makes 101.
    EXPECT_EQ(hero.getExp(), 100);
    EXPECT_EQ(hero.getGold(), 101);
    ASSERT_EQ(hero.getInventorySize(), 1);
    // The weapon's level draw was 0, giving level 1.
    EXPECT_EQ(hero.getItem(0)->getLevel(), 1);
    // The slain goblin is removed from the list.
    EXPECT_EQ(enemies.size(), 0U);
    EXPECT_TRUE(draws.allUsed());
}

// Three goblins of 2, 3 and 4 hit points. The first dies and the last takes its slot;
// ties miss on both sides; the escape leaves the two survivors in the list.
TEST_F(EnemyBattle, ASlainEnemyIsReplacedByTheLastAndTiesNeverHit) {
    // Attack goblin 0, which dies. After an enemy turn, attack target 1, which misses. After
    // another enemy turn, escape with 2.
    RecordingConsole console("1\n0\n1\n1\n2\n");
    ScriptedDraws draws(concat({
        {0, 2}, // the player first; three enemies
        goblin(0),
        goblin(1),
        goblin(2),        //
        {87, 0, 0, 0, 0}, // hit, damage 6, gold 1, no drop
        {1, 0, 0},        // enemy 1 strikes: 1 against 1, dodged
        {0, 0},           // the player's 1 against 1 misses
        {0, 0, 0},        // enemy 0 strikes, dodged
    }));
    RecordingMusicPlayer music(console);
    Event event(console.presenter(), music, draws);
    event.enemyEncounter(hero, enemies);

    const std::string out = console.output();
    // After the kill, the attacker draw of 1 picks enemy 1, and the rolls 0 and 0 tie at 1 against
    // 1, so the hero dodges.
    EXPECT_THAT(out, HasSubstr("[cls]---- Enemy Turn ----\nEnemy: 1\n\n"
                               "Hell yeah! you've dodged the enemy's attack! \n\n[pause]"));
    // Goblin 0 (2 hp) is gone and the last goblin (4 hp) moved into slot 0, so the list now reads
    // 4 then 3.
    EXPECT_THAT(out, HasSubstr(" ~~~ Select which enemy: \n\n- (0) " + goblinLine(4) + "\n- (1) " +
                               goblinLine(3) +
                               "\n - Choice: Damn! You've missed completely!\n\n[pause]"));
    EXPECT_THAT(out, HasSubstr("Enemy: 0\n\n"));
    // Escaping stops the music without playing the victory track.
    EXPECT_THAT(out,
                EndsWith(playerTurnStart(35, 35) + "\nYou've escaped succesfully!\n[stop][pause]"));
    EXPECT_THAT(out, Not(HasSubstr("You've won!")));
    // Both survivors stay in the list at full hit points, in their swapped order.
    ASSERT_EQ(enemies.size(), 2U);
    EXPECT_EQ(enemies[0].getHp(), 4);
    EXPECT_EQ(enemies[1].getHp(), 3);
    EXPECT_EQ(hero.getHp(), 35);
    EXPECT_TRUE(draws.allUsed());
}

TEST_F(EnemyBattle, AHeroStruckToZeroIsDefeatedToTheDefeatMusic) {
    // One hit point, so any landed hit kills.
    hero = makeHero({.hp = 1});
    // No input is typed: the enemies act first and the fight ends before the player is asked
    // anything.
    RecordingConsole console;
    ScriptedDraws draws(concat({
        {1, 0},    // the enemies first; one enemy
        goblin(0), //
        {0, 0, 6}, // enemy 0; the hero's 1 against the goblin's 7
        {1},       // damage 2
    }));
    RecordingMusicPlayer music(console);
    Event event(console.presenter(), music, draws);
    event.enemyEncounter(hero, enemies);

    EXPECT_EQ(console.output(), "[stop][music HarlBattle.wav loop]"
                                "[cls]---- Enemy Turn ----\nEnemy: 0\n\n"
                                "Oh no\nThe enemy has landed a hit!!!\nDamage dealt: 2!\n\n"
                                "HP: 0 / 35\n\nYou've been defeated!\n\n[pause]"
                                "[stop][music WembDefeat.wav loop]");
    EXPECT_EQ(hero.getHp(), 0);
    // A lost fight leaves the goblin in the list.
    EXPECT_EQ(enemies.size(), 1U);
    EXPECT_TRUE(draws.allUsed());
}

TEST_F(EnemyBattle, GroupSizeAndLevelsSpanTheirBounds) {
    // A level-9 hero and the input 2, so the fight is escaped at once after the group is built.
    hero = makeHero({.level = 9});
    RecordingConsole console("2\n");
    std::vector<int> draws{0, 4}; // the player first; five enemies
    // Each level draw maps to level 9 + draw % 3, so 0, 2, 5, 1, 3 give 9, 11, 11, 10, 9. This
    // covers the lowest and highest level and the largest group of five.
    for (const int levelDraw : {0, 2, 5, 1, 3}) {
        draws.push_back(levelDraw);
        // Level 9 is a goblin (4 draws); 10 and 11 are orcs (8 draws).
        const int ownDraws = levelDraw % 3 == 0 ? 4 : 8;
        draws.insert(draws.end(), static_cast<std::size_t>(ownDraws), 0);
    }
    ScriptedDraws generator(draws);
    RecordingMusicPlayer music(console);
    // A temporary `Event` is enough because only the enemy list is inspected afterwards.
    Event(console.presenter(), music, generator).enemyEncounter(hero, enemies);

    ASSERT_EQ(enemies.size(), 5U);
    const int levels[] = {9, 11, 11, 10, 9};
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(enemies[i].getLevel(), levels[i]) << i;
    }
    EXPECT_TRUE(generator.allUsed());
}

// The gate reads the distance already counting this trip.
TEST_F(EnemyBattle, TheBossGateNeedsDistanceThirtyAndLevelTwenty) {
    struct Case {
        int distance;
        int level;
        bool open;
    };
    // Each threshold is tested one below and at its bound, plus a case above both.
    const Case cases[] = {{30, 19, false}, {29, 20, false}, {30, 20, true}, {31, 25, true}};
    for (const Case& c : cases) {
        hero = makeHero({.distanceTravelled = c.distance, .level = c.level});
        RecordingConsole console("2\n");
        // The trip's roll; when open, the toss and the boss's three draws, then an escape.
        ScriptedDraws draws = c.open ? ScriptedDraws{2, 0, 0, 0, 0} : ScriptedDraws{2};
        RecordingMusicPlayer music(console);
        Event event(console.presenter(), music, draws);
        // Both a refused gate and an escaped boss fight continue the trip.
        EXPECT_EQ(event.generateEvent(hero, enemies, bosses), TripOutcome::Continue);
        const std::string out = console.output();
        if (c.open) {
            // The open gate goes straight into the boss fight with its own music and colour 13.
            EXPECT_THAT(out, StartsWith("You tried going to the Demon layer\n"
                                        "You felt how much stronger you are now by how easily it "
                                        "was to destroy the barrier..\n\n*It's time to take him "
                                        "down!!!\n[pause][stop][music DoskBoss.wav loop]"
                                        "[colour 13]"));
        } else {
            // A refused gate prints the hero's own distance and level against the fixed demands
            // and nothing else.
            EXPECT_EQ(out,
                      "You tried going to the Demon layer\n"
                      "But you were repelled by the massive barrier that has a threshold\n\n"
                      "*Gotta come back stronger!!!\n"
                      "------------------------------------------------------------------\n\n"
                      "Current distance travelled: " +
                          std::to_string(c.distance) +
                          "   (Need to atleast travelled 30 times before figthing the boss)\n\n"
                          "Current Level: " +
                          std::to_string(c.level) +
                          "    (Need to have atleast level 20 to try your hand at the Demon "
                          "Lord Urizen)\n\n");
        }
        EXPECT_TRUE(draws.allUsed()) << c.distance << ", " << c.level;
    }
}

// A level-20 hero of strength 200: damage 201 + (0 to 202), accuracy 8, defence 13,
// 420 hit points. Its chance against a defence-5 boss is 61, the boss's 38; when the
// accuracy-6 boss strikes, 68 against 31.
class BossBattle : public EnemyBattle {
protected:
    // Replaces the hero with one strong enough for the gate, at 0 gold so the boss's reward can be
    // read directly.
    BossBattle() {
        hero =
            makeHero({.distanceTravelled = 30, .gold = 0, .level = 20, .strength = 200, .hp = 420});
    }
};

TEST_F(BossBattle, UrizenSlainInOneBlowPlaysTheEndingAndEndsTheGame) {
    // Attack, then target 1, which is out of range for a single boss and is rejected. Then target
    // 0.
    RecordingConsole console("1\n1\n0\n"); // target 1 does not exist
    // Sleeps are counted instead of printed, so the output stays comparable as plain text.
    console.recordSleeps = false;
    // A key is reported pending after five sleeps, which is what speeds up the rest of the typing.
    console.keyPendingAfter = 5;
    // Toss 0 lets the player act first. Three draws make the boss. Rolls 0 and 60 give 1 against
    // 61 for the hero. Damage draw 0 gives 201. The gold draw comes last.
    ScriptedDraws draws{0, 0, 0, 0, 60, 0, 0, 3}; // toss, boss, rolls, damage, gold
    RecordingMusicPlayer music(console);
    Event event(console.presenter(), music, draws);

    // Slaying Urizen is the only outcome here that ends the game.
    EXPECT_EQ(event.bossEncounter(hero, bosses), TripOutcome::GameCompleted);

    const std::string out = console.output();
    // Level 21 is one above the hero's 20; the later fight with a level-24 hero meets a level-25
    // boss.
    const std::string urizen = " ~The Demon Lord Urizen | Level: 21 | Hp: 84 / 84 | Damage: 105 - "
                               "168 | Defence: 5 | Accuracy: 6\n";
    const std::string targets =
        battleMenu(420, 420) + " ~~~ Select which enemy: \n\n- (0) " + urizen + "\n - Choice: ";
    // The rejected target clears the screen, reports the error, pauses, and asks again with the
    // same target list.
    EXPECT_EQ(out, "[stop][music DoskBoss.wav loop][colour 13]" + playerTurnStart(420, 420) +
                       "[cls]" + targets + "[cls]Not a valid input.  Try again\n[pause][cls]\n" +
                       targets +
                       "Unbeliveable! \n\nYou've actually got a hit on Urizen!!!\n"
                       "Damage dealt: 201!!!\n\n"
                       "You did it. You've actually beaten Urizen!!!\n\n"
                       "Exp Gained: 21000\nGold Gained: 105\n\n[pause]" +
                       kVictory +
                       "CONGLATURATION !!!!\n\nYOU HAVE COMPLETED A GREAT GAME. \n\n"
                       "AND PROOVED THE JUSTICE OF OUR CULTURE. \n\n"
                       "NOW GO AND REST OUR HEROES ! \n\n[pause]");
    // Five characters at the first line's pace, then the key speeds up all the rest.
    EXPECT_EQ(console.sleepCount, 19 + 33 + 40 + 29);
    // The first five characters sleep 263 ms each; everything after the key is pressed adds up to
    // 116 ms.
    EXPECT_EQ(console.sleptMs, 5 * 263 + 116);
    EXPECT_EQ(hero.getExp(), 21000);
    // The hero started with 0 gold, so 105 is all of the boss's gold.
    EXPECT_EQ(hero.getGold(), 105);
    // The slain boss is removed from the list.
    EXPECT_EQ(bosses.size(), 0U);
    EXPECT_TRUE(draws.allUsed());
}

TEST_F(BossBattle, UrizenStrikesDownTheHeroWithoutDrawingAnAttacker) {
    // One hit point, so the boss's first landed hit ends the fight.
    hero = makeHero({.distanceTravelled = 30, .gold = 0, .level = 20, .strength = 200, .hp = 1});
    RecordingConsole console;
    // Toss 1 gives the boss the first move. Three draws make the boss. The hero rolls 1 against
    // the boss's 31, and damage draw 0 deals 105.
    ScriptedDraws draws{1, 0, 0, 0, 0, 30, 0}; // toss, boss, rolls 1 against 31, damage
    RecordingMusicPlayer music(console);
    Event event(console.presenter(), music, draws);

    // A defeat by the boss still returns `Continue`, not `GameCompleted`.
    EXPECT_EQ(event.bossEncounter(hero, bosses), TripOutcome::Continue);
    EXPECT_EQ(console.output(),
              "[stop][music DoskBoss.wav loop][colour 13]"
              "[cls]==== Boss Turn ===\nEnemy: 1\n\n"
              "This is the true might of a Demon Lord!!!\n"
              "A tremendous force just impacted your very soul!!!\n"
              "Damage dealt: 105!\n\nHP: 0 / 420\n\nYou've been defeated!\n\n[pause]"
              "[stop][music WembDefeat.wav loop]");
    EXPECT_EQ(hero.getHp(), 0);
    // The boss survives and stays in the list.
    EXPECT_EQ(bosses.size(), 1U);
    EXPECT_TRUE(draws.allUsed());
}

TEST_F(BossBattle, MissesDodgesAndTheEscapeLeaveTheBossForTheNextFightToReplace) {
    RecordingConsole console("1\n0\n2\n");
    // Toss 0 lets the player move first. After three boss draws, 0 and 0 tie at 1 against 1 twice:
    // the hero misses and then dodges.
    ScriptedDraws draws{0, 0, 0, 0, 0, 0, 0, 0}; // toss, boss, a tied miss, a tied dodge
    RecordingMusicPlayer music(console);
    Event(console.presenter(), music, draws).bossEncounter(hero, bosses);

    const std::string out = console.output();
    EXPECT_THAT(out, HasSubstr("Shit! Missing here is not an option!\n\n[pause]"));
    EXPECT_THAT(out, HasSubstr("Wow! You we're actually able to dodge his attacks! \n\n[pause]"));
    EXPECT_THAT(out, EndsWith("\n Classic Joestar bloodline manuever!\n[stop][pause]"));
    // The escape leaves the level-21 boss in the list.
    ASSERT_EQ(bosses.size(), 1U);
    EXPECT_EQ(bosses[0].getLevel(), 21);
    EXPECT_TRUE(draws.allUsed());

    // A stronger hero with level 24 fights again with the old boss still in the list.
    hero = makeHero({.distanceTravelled = 40, .gold = 0, .level = 24, .strength = 200, .hp = 420});
    RecordingConsole again("2\n");
    // Toss 0, then three draws for the new boss; the escape needs no further draw.
    ScriptedDraws more{0, 5, 0, 0};
    RecordingMusicPlayer againMusic(again);
    Event(again.presenter(), againMusic, more).bossEncounter(hero, bosses);
    // The list still holds one boss, now the new one built for level 24.
    ASSERT_EQ(bosses.size(), 1U);
    EXPECT_EQ(bosses[0].getLevel(), 25);
    EXPECT_EQ(bosses[0].getHp(), 105);
}

TEST(EndingCredits, EachLineTakesFiveSecondsAtItsOwnPace) {
    RecordingConsole console;
    ScriptedDraws noDraws{};
    RecordingMusicPlayer music(console);
    // The credits draw nothing, so an empty draw list is enough.
    Event(console.presenter(), music, noDraws).endingCredits();
    const std::string out = console.output();
    // Each line's per-character sleep is 5000 ms divided by its length, truncated: 19 gives 263,
    // 33 gives 151, 40 gives 125 and 29 gives 172.
    EXPECT_EQ(countOf(out, "[sleep 263]"), 19);
    EXPECT_EQ(countOf(out, "[sleep 151]"), 33);
    EXPECT_EQ(countOf(out, "[sleep 125]"), 40);
    EXPECT_EQ(countOf(out, "[sleep 172]"), 29);
    EXPECT_THAT(out, StartsWith("[sleep 263]C[sleep 263]O"));
    // The last line ends in a space, typed like any other character, before the blank line and the
    // final pause.
    EXPECT_THAT(out, EndsWith("[sleep 172] \n\n[pause]"));
}

} // namespace
