/*
 * Drives the town's inn, level-up and character menus with scripted typed input, then checks the
 * exact text they print and the hero's state afterwards. Each run builds a hero through makeHero
 * and hands its typed lines to a RecordingConsole. It then calls one Town method through the
 * console's presenter, so the recorded output is the whole exchange in order. The inn and level-up
 * tests walk tables of cases, and the character-menu tests each follow one scripted session,
 * including the clear and pause markers between screens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "characters/character.h"
#include "game/town.h"
#include "support/hero_builder.h"
#include "support/recording_console.h"
#include "support/shown_screen.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Printed when gold is below the price, and also for negative gold at full health, where the price
// is zero.
const std::string kRefusal =
    "You wanted to go to a cozy bed and rest up before heading out to your adventures...\n"
    "But sadly, life ain't easy and capitalism is stronger than any monster.\n"
    "You've gotten kicked out of the Inn for being a poor bastard.\n\n";
// Printed only at full health with gold not negative; no question follows and neither health nor
// gold changes.
const std::string kFullHealth = "You thought you were tired, but you honestly came in for the "
                                "highgard ale and fine ass hookers.\n"
                                "You swiftely left the building before the clerk noticed you "
                                "awkardly came in for no reason....\n\n";
// Asked only once the price check passes; each bad answer prints kRejected, which repeats just the
// choice line and not the question.
const std::string kQuestion = "\n\nDo you wish to rest here?\n(1) Yes | (2) No \n: ";
const std::string kRejected = "Not a valid input.  Try again\n(1) Yes | (2) No \n: ";
const std::string kRested = "\nYou feel invigorated!!!\n"
                            "Like a thousand little puppies came to give you a warm hug!\n"
                            "Health restored to the max\n\n";
const std::string kDeclined = "\nYou've politely declined, and the clerk sent you on your way.\n\n";

// The rest case shows the price is the missing health: 35 - 20 = 15 gold, taking gold from 100 to
// 85 and health up to the maximum 35.
TEST(Town, Inn) {
    struct Case {
        std::string what;
        int hp;
        int gold;
        std::string typed;
        std::string text;
        int hpAfter;
        int goldAfter;
    };
    // The inn's own screen is checked with every screen's words; here, what follows it.
    const std::string header20 = shownScreen(InnVisit{15, 100, 20, 35});
    // The refusal is checked before full health, so -5 gold is refused even though the price is 0,
    // while 0 gold at full health gets the full-health text; out-of-range and non-numeric answers
    // each cost one rejection.
    const Case cases[] = {
        {"rest", 20, 100, "1\n", header20 + kQuestion + kRested, 35, 85},
        {"too poor", 20, 10, "", shownScreen(InnVisit{15, 10, 20, 35}) + kRefusal, 20, 10},
        {"full health costs nothing", 35, 0, "", shownScreen(InnVisit{0, 0, 35, 35}) + kFullHealth,
         35, 0},
        {"in debt even at full health", 35, -5, "", shownScreen(InnVisit{0, -5, 35, 35}) + kRefusal,
         35, -5},
        {"out of range, then not a number, then no", 20, 100, "3\nx\n2\n",
         header20 + kQuestion + kRejected + kRejected + kDeclined, 20, 100},
        // A long refused line is discarded whole: one rejection, not two.
        {"long refused line", 20, 100, "3" + std::string(150, 'x') + "\n1\n",
         header20 + kQuestion + kRejected + kRested, 35, 85},
    };
    // A fresh hero and console for each case, so no input or output carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character hero = makeHero({.gold = c.gold, .hp = c.hp});
        RecordingConsole console(c.typed);
        Town(console.presenter()).visitInn(hero);
        EXPECT_EQ(console.output(), c.text);
        EXPECT_EQ(hero.getHp(), c.hpAfter);
        EXPECT_EQ(hero.getGold(), c.goldAfter);
    }
}

// Reaching 100 exp raises the level to 2 and adds one point, and the chosen stat then takes every
// unspent point at once, as vitality 10 becoming 13 shows.
TEST(Town, LevelUpMenu) {
    const std::string levelled = "You've leveled up!\nYour current Level is now: 2!\n\n"
                                 "You have statpoints you can allocate!\n\n"
                                 "Pick a Stat to upgrade: \n1) Strength \n2) Vitality \n"
                                 "3) Dexterity \n4) Intelligence \n";
    const std::string rejected = "Not a valid input.  Try again\nPick a Stat to upgrade: \n";
    const std::string noSuchStat = "\nThis stat does not exist  Try again.\n";
    struct Case {
        std::string what;
        int exp;
        std::string typed;
        std::string text;
        int pointsAfter;
        std::array<int, 4> statsAfter; // strength, vitality, dexterity, intelligence
    };
    // 7 and x fail the input check and are asked again, but 0 and -7 pass it and reach the stat
    // choice, which prints noSuchStat and returns with all 3 points unspent.
    const Case cases[] = {
        {"not enough exp, no points", 99, "", "Not enough exp to level up. \n\n", 0, {5, 10, 6, 5}},
        {"all points into vitality",
         100,
         "2\n",
         levelled + "\nVitality Increased\n",
         0,
         {5, 13, 6, 5}},
        {"stat 0 keeps the points", 100, "0\n", levelled + noSuchStat, 3, {5, 10, 6, 5}},
        {"no lower bound", 100, "-7\n", levelled + noSuchStat, 3, {5, 10, 6, 5}},
        {"7 and a non-number refused",
         100,
         "7\nx\n4\n",
         levelled + rejected + rejected + "\nIntelligence Increased\n",
         0,
         {5, 10, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two points already unspent; levelling up adds the third.
        Character hero = makeHero({.exp = c.exp, .statPoints = c.exp >= 100 ? 2 : 0});
        RecordingConsole console(c.typed);
        Town(console.presenter()).levelUpMenu(hero);
        EXPECT_EQ(console.output(), c.text);
        EXPECT_EQ(hero.getStatPoints(), c.pointsAfter);
        EXPECT_EQ((std::array<int, 4>{hero.getStrength(), hero.getVitality(), hero.getDexterity(),
                                      hero.getIntelligence()}),
                  c.statsAfter);
    }
}

// Every showing of the menu starts with the pause and clear markers, so the number of kMenu copies
// in an expected text is the number of times the menu was drawn.
const std::string kMenu = "[pause][cls]~~~ Character Menu ~~~\n\n"
                          "What would you like to do?\n\n"
                          "1) Character Sheet\n"
                          "2) Inventory/Equip Items\n"
                          "3) Back to the Menu\n"
                          " - Choice: ";

// -1 cancels at this prompt; other indices outside the inventory are rejected and asked again.
const std::string kIndexPrompt = "(Put -1 to cancel)\nItem Index: ";

TEST(Town, CharacterMenuEquipsAChosenItem) {
    Character hero = makeHero();
    hero.addItem(Weapon(2, 4, "Axe", 1, 1, 0, 1));
    hero.addItem(Armor(2, 3, "Bracer", 1, 1, 0, 1));
    hero.addItem(Weapon(4, 9, "Gladius", 3, 40, 20, 1));
    const std::string listing = "0: Axe | Lvl: 1 | Rarity: 1 | WepDam: 2 - 4\n"
                                "1: Bracer | Type: Arms | Lvl: 1 | Rarity: 1 | Def: 3\n"
                                "2: Gladius | Lvl: 3 | Rarity: 1 | WepDam: 4 - 9\n";
    // Typed: inventory, yes, then 3 (past the last of three items) and -2, both rejected, then 2
    // for the Gladius, then 3 to leave.
    RecordingConsole console("2\n1\n3\n-2\n2\n3\n");
    Town(console.presenter()).characterMenu(hero);

    EXPECT_EQ(console.output(), kMenu + " === Inventory ===\n\n" + listing +
                                    "Do you wish to equip an item?\nYes (1) | No (2)\n"
                                    " - Choice: [cls]" +
                                    listing + kIndexPrompt + "Not a valid input.  Try again\n" +
                                    kIndexPrompt + "Not a valid input.  Try again\n" +
                                    kIndexPrompt + "\nThe Item has been equipped!\n" + kMenu);
    // The Gladius leaves the inventory, and the Empty weapon it replaced is not put back, so two
    // items remain.
    EXPECT_EQ(hero.getWeapon().getName(), "Gladius");
    EXPECT_EQ(hero.inventoryToString(false), "0: Axe | Lvl: 1 | Rarity: 1 | WepDam: 2 - 4\n"
                                             "1: Bracer | Type: Arms | Lvl: 1 | Rarity: 1 | "
                                             "Def: 3\n");
}

TEST(Town, CharacterMenuSheetAndEmptyInventory) {
    Character hero = makeHero();
    // Typed: sheet, then 0, which only redraws the menu with no message, then inventory, which
    // skips the equip question when nothing is held, then leave.
    RecordingConsole console("1\n0\n2\n3\n");
    Town(console.presenter()).characterMenu(hero);

    EXPECT_EQ(console.output(), kMenu + "[cls]" + shownScreen(hero.characterSheet()) + kMenu +
                                    kMenu +
                                    " === Inventory ===\n\n"
                                    "Your inventory is as empty as your soul!\n\n" +
                                    kMenu);
}

TEST(Town, EquipQuestionAnsweredOtherThanYes) {
    // A plain no and an answer outside the listed choices both return without reaching the index
    // prompt.
    for (const std::string answer : {"2", "0"}) {
        SCOPED_TRACE(answer);
        Character hero = makeHero();
        hero.addItem(Weapon(2, 4, "Axe", 1, 1, 0, 1));
        RecordingConsole console("2\n" + answer + "\n3\n");
        Town(console.presenter()).characterMenu(hero);
        EXPECT_THAT(console.output(), Not(HasSubstr("Item Index")));
        EXPECT_EQ(hero.getInventorySize(), 1);
        EXPECT_EQ(hero.getWeapon().getName(), "Empty");
    }
}

// The equip prompt goes back with -1, as the store's prompts do: nothing is equipped
// and the menu comes again.
TEST(Town, EquipPromptGoesBackWithMinusOne) {
    Character hero = makeHero();
    hero.addItem(Weapon(2, 4, "Axe", 1, 1, 0, 1));
    const std::string listing = "0: Axe | Lvl: 1 | Rarity: 1 | WepDam: 2 - 4\n";
    RecordingConsole console("2\n1\n-1\n3\n");
    Town(console.presenter()).characterMenu(hero);
    EXPECT_EQ(console.output(), kMenu + " === Inventory ===\n\n" + listing +
                                    "Do you wish to equip an item?\nYes (1) | No (2)\n"
                                    " - Choice: [cls]" +
                                    listing + kIndexPrompt + "\nCancelled...\n\n" + kMenu);
    EXPECT_EQ(hero.getInventorySize(), 1);
    EXPECT_EQ(hero.getWeapon().getName(), "Empty");
}

// An armour type no slot takes (only a hand-edited save holds one) is refused, and
// the menu does not claim it was equipped.
TEST(Town, RefusedPieceIsNotReportedEquipped) {
    Character hero = makeHero();
    hero.addItem(Armor(7, 3, "Odd", 1, 1, 0, 1));
    RecordingConsole console("2\n1\n0\n3\n");
    Town(console.presenter()).characterMenu(hero);
    const std::string out = console.output();
    // The refusal comes straight after the index prompt and waits on a pause before the menu is
    // drawn again.
    EXPECT_THAT(out, HasSubstr("Item Index: \nArmor type does not exist\n\n[pause]"));
    EXPECT_THAT(out, Not(HasSubstr("The Item has been equipped!")));
    EXPECT_EQ(hero.getInventorySize(), 1);
}

} // namespace
