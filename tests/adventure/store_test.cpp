/*
 * Tests `Store::visit` against a stock built from scripted draws and a script of typed menu
 * choices. Each test checks the recorded screen text and the hero's gold and inventory afterwards.
 * The helpers lay out each piece's draws in the order the store consumes them, after one draw that
 * sets the stock's size. The store's menu repeats until the typed 3 leaves, so every input script
 * ends with it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "adventure/store.h"
#include "characters/character.h"
#include "support/filled_name_tables.h"
#include "support/hero_builder.h"
#include "support/recording_console.h"
#include "support/scripted_draws.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The store's three draws for a piece (kind, rarity, level above the hero's), then
// the piece's own: a kind draw of 50 makes 51, a weapon; 49 makes 50, an armour.
std::vector<int> weaponDraws(int rarity, int levelStep, int level, int damage, int name) {
    // The first draw is fixed at 50, so the kind roll is 51 and the piece is always a weapon.
    return {50, rarity, levelStep, level, damage, name};
}
std::vector<int> armorDraws(int kind, int rarity, int levelStep, int level, int defence, int type,
                            int name) {
    // The kind draw is left to the caller, so any value from 0 to 49 gives an armour piece.
    return {kind, rarity, levelStep, level, defence, type, name};
}

std::vector<int> stockDraws(int sizeDraw, std::initializer_list<std::vector<int>> pieces) {
    // The size draw comes first, then each piece's draws in listing order.
    std::vector<int> draws{sizeDraw};
    for (const auto& piece : pieces) {
        draws.insert(draws.end(), piece.begin(), piece.end());
    }
    return draws;
}

// Five pieces for a level-3 hero (every hero here is level 3), at the bounds of kind,
// rarity and level.
std::vector<int> boundsStock() {
    // Size draw 0 gives five pieces, since the size is draw % 10 + 5.
    return stockDraws(0, {
                             weaponDraws(0, 0, 4, 2, 1),
                             armorDraws(49, 3, 4, 8, 27, 2, 5),
                             {99, 7, 9, 0, 6, 0}, // a weapon, rarity 3, level step 4
                             armorDraws(0, 0, 0, 0, 0, 0, 0),
                             weaponDraws(1, 2, 3, 4, 3),
                         });
}

// Each entry shows its index and buy value, then the piece's own description, in the order the
// pieces were drawn.
const std::string kBoundsListing = "0:  = Buy Value: 5 =\n"
                                   "Long Sword | Lvl: 5 | Rarity: 0 | WepDam: 3 - 7\n"
                                   "1:  = Buy Value: 282 =\n"
                                   "Zendyr Armor | Type: Arms | Lvl: 9 | Rarity: 3 | Def: 82\n"
                                   "2:  = Buy Value: 34 =\n"
                                   "Short Sword | Lvl: 1 | Rarity: 3 | WepDam: 39 - 79\n"
                                   "3:  = Buy Value: 1 =\n"
                                   "Iron Armor | Type: Head | Lvl: 1 | Rarity: 0 | Def: 5\n"
                                   "4:  = Buy Value: 45 =\n"
                                   "Iron Axe | Lvl: 4 | Rarity: 1 | WepDam: 9 - 18\n";

// Five "Short Sword"s of level 1 and rarity 0, one gold each.
std::vector<int> cheapStock() {
    // A piece made from all-zero weapon draws, repeated five times.
    const auto cheap = weaponDraws(0, 0, 0, 0, 0);
    return stockDraws(0, {cheap, cheap, cheap, cheap, cheap});
}

const std::string kGreeting =
    "[cls]How curious.........\n"
    "You found a store front in the outskirts on your way to the Demon layer.\n\n\n"
    "Oi there fellow traveller, the name's Gregor.\n"
    "This here be me shope of various Artifacts and Weapons I've found on my exquisitions\n\n"
    "So, what brings you here? Come from the capital to slay monsters, ya be willing to bring "
    "into my little establishment-\n"
    "-some of your well earned dimemarunes?\n\n"
    "Or ye more willing to shave off some of that overhaul ye got back there!\n"
    "*Gregor then proceeds to have a hearty laugh, almost gnome like\n\n";
const std::string kQuestion = "Do you wish to buy an item?\n1 (Yes) | 2 (No) \n\n: ";

std::string menu(int gold) {
    // The menu always opens with a pause and a cleared screen, followed by the hero's gold.
    return "[pause][cls]---- Gregor's Store ---- \n\nGold: " + std::to_string(gold) +
           "\n\n1) Buy an Item\n2) Sell an Item\n3) Leave\n\n - Choice: ";
}

using StoreTest = FilledNameTables;

TEST_F(StoreTest, VisitLooksAndLeaves) {
    Character hero = makeHero({.level = 3});
    ScriptedDraws draws(boundsStock());
    // Opens the buy screen and declines. The 0 typed at the store menu shows the menu again with
    // no message. Then 3 leaves.
    RecordingConsole console("1\n2\n0\n3\n");
    Store(console.presenter(), draws).visit(hero);

    // The stock is built in full when the visit begins, even though nothing is bought.
    EXPECT_TRUE(draws.allUsed());
    EXPECT_EQ(console.output(),
              kGreeting + menu(100) + "---- Gregor's Store ---- \n\nGold: 100\n\n" +
                  kBoundsListing + "\n" + kQuestion + "\nOkay, be seeing ya soon.\n\n" + menu(100) +
                  menu(100) + "Tis have a swell time and be off with ye\n\n");
    EXPECT_EQ(hero.getGold(), 100);
    EXPECT_EQ(hero.getInventorySize(), 0);
}

TEST_F(StoreTest, LargestStock) {
    // 19 % 10 + 5 is fourteen, the largest stock, listed from index 0 to 13.
    std::vector<int> draws{19}; // 19 % 10 + 5: fourteen pieces
    for (int i = 0; i < 14; ++i) {
        const auto piece = weaponDraws(0, 0, 0, 0, 0);
        draws.insert(draws.end(), piece.begin(), piece.end());
    }
    ScriptedDraws generator(draws);
    Character hero = makeHero({.level = 3});
    RecordingConsole console("1\n2\n3\n");
    Store(console.presenter(), generator).visit(hero);

    EXPECT_TRUE(generator.allUsed());
    EXPECT_THAT(console.output(), HasSubstr("\n13:  = Buy Value: 1 =\n"));
    EXPECT_THAT(console.output(), Not(HasSubstr("\n14:")));
}

// The last piece takes the bought one's place, and exact gold is enough.
TEST_F(StoreTest, BuyingWithExactGold) {
    // 282 gold is exactly the price of piece 1, the Zendyr Armor.
    Character hero = makeHero({.gold = 282, .level = 3});
    ScriptedDraws draws(boundsStock());
    // Opens buying, says yes, buys index 1, then declines a second purchase and leaves.
    RecordingConsole console("1\n1\n1\n2\n3\n");
    Store(console.presenter(), draws).visit(hero);

    // After the sale the Iron Axe from the end of the list sits at index 1 and the stock has four
    // pieces.
    EXPECT_THAT(console.output(),
                HasSubstr(kBoundsListing + "\n" + kQuestion +
                          "\nCurrent Gold: 282\n\n(You can press -1 to cancel)\n"
                          " - Item Index: Bought an Zendyr Armor\n"
                          "You've spent about: 282 Gold!!\n[pause]"
                          "0:  = Buy Value: 5 =\n"
                          "Long Sword | Lvl: 5 | Rarity: 0 | WepDam: 3 - 7\n"
                          "1:  = Buy Value: 45 =\n"
                          "Iron Axe | Lvl: 4 | Rarity: 1 | WepDam: 9 - 18\n"
                          "2:  = Buy Value: 34 =\n"
                          "Short Sword | Lvl: 1 | Rarity: 3 | WepDam: 39 - 79\n"
                          "3:  = Buy Value: 1 =\n"
                          "Iron Armor | Type: Head | Lvl: 1 | Rarity: 0 | Def: 5\n"
                          "\n" +
                          kQuestion + "\nOkay, be seeing ya soon.\n\n" + menu(0)));
    EXPECT_EQ(hero.getGold(), 0);
    EXPECT_EQ(hero.inventoryToString(false),
              "0: Zendyr Armor | Type: Arms | Lvl: 9 | Rarity: 3 | Def: 82\n");
}

TEST_F(StoreTest, NotANumberThenCancelThenTooPoor) {
    Character hero = makeHero({.gold = 4, .level = 3});
    ScriptedDraws draws(boundsStock());
    // The x is rejected at the yes/no question. A yes then -1 cancels. Another yes and index 0
    // costs 5, more than the 4 gold held. Then no, and leave.
    RecordingConsole console("1\nx\n1\n-1\n1\n0\n2\n3\n");
    Store(console.presenter(), draws).visit(hero);

    const std::string asked = kBoundsListing + "\n" + kQuestion;
    const std::string index = "\nCurrent Gold: 4\n\n(You can press -1 to cancel)\n - Item Index: ";
    EXPECT_THAT(console.output(),
                HasSubstr("---- Gregor's Store ---- \n\nGold: 4\n\n" + asked +
                          "Not a valid input.  Try again\n" + kQuestion + index +
                          "Cancelled...\n\n" + asked + index + "You a broke ass dude!!!\n" +
                          "*Gregor starts talking shit about your lack of currency.\n\n" +
                          "[pause]" + asked + "\nOkay, be seeing ya soon.\n\n" + menu(4)));
    EXPECT_EQ(hero.getGold(), 4);
    EXPECT_EQ(hero.getInventorySize(), 0);
}

TEST_F(StoreTest, BuyingEverythingLeavesOnlyCancel) {
    Character hero = makeHero({.level = 3});
    ScriptedDraws draws(cheapStock());
    std::string typed = "1\n";
    // Each round says yes and buys index 0, which always holds another one-gold piece until all
    // five are gone.
    for (int i = 0; i < 5; ++i) {
        typed += "1\n0\n";
    }
    // With nothing left, index 0 is rejected and only -1 gets out.
    typed += "1\n0\n-1\n2\n3\n";
    RecordingConsole console(typed);
    Store(console.presenter(), draws).visit(hero);

    EXPECT_THAT(console.output(),
                HasSubstr("You've spent about: 1 Gold!!\n[pause]\n" + kQuestion +
                          "\nCurrent Gold: 95\n\n(You can press -1 to cancel)\n"
                          " - Item Index: [cls]Not a valid input.  Try again\n[pause][cls]\n"
                          " - Item Index: Cancelled...\n\n\n" +
                          kQuestion + "\nOkay"));
    // Five one-gold pieces bought from 100 gold leave 95.
    EXPECT_EQ(hero.getGold(), 95);
    EXPECT_EQ(hero.getInventorySize(), 5);
}

TEST_F(StoreTest, Selling) {
    const std::string prompt = "(Put -1 to cancel)\nItem Index: ";
    const std::string rejected = "Not a valid input.  Try again\n" + prompt;
    struct Case {
        std::string what;
        std::string typed;
        std::string answered; // what follows the first sell prompt
        int goldAfter;
        std::string carriedAfter;
    };
    // Case one: z and the out-of-range index 2 are rejected, then index 0 sells the Gladius for
    // 120 gold in all, and the Cap moves to index 0. Case two: index 1 sells the Cap for 105 in
    // all. Case three: -1 keeps both items.
    const Case cases[] = {
        {"first of two, after a non-number and an index too large", "z\n2\n0\n",
         rejected + rejected +
             "\nYou sold your Item! (Truly the silver tongue of an era)\nGold earned: 20\n\n" +
             menu(120),
         120, "0: Cap | Type: Head | Lvl: 2 | Rarity: 0 | Def: 3\n"},
        {"the last one", "1\n",
         "\nYou sold your Item! (Truly the silver tongue of an era)\nGold earned: 5\n\n" +
             menu(105),
         105, "0: Gladius | Lvl: 3 | Rarity: 1 | WepDam: 4 - 9\n"},
        {"cancelled", "-1\n", "\nCancelled...\n\n" + menu(100), 100,
         "0: Gladius | Lvl: 3 | Rarity: 1 | WepDam: 4 - 9\n"
         "1: Cap | Type: Head | Lvl: 2 | Rarity: 0 | Def: 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character hero = makeHero({.level = 3});
        // The Gladius sells for 20 and the Cap for 5, as the selling menu shows.
        hero.addItem(Weapon(4, 9, "Gladius", 3, 40, 20, 1));
        hero.addItem(Armor(0, 3, "Cap", 2, 10, 5, 0));
        ScriptedDraws draws(cheapStock());
        // 2 opens the selling menu, the case's input answers it, and 3 leaves.
        RecordingConsole console("2\n" + c.typed + "3\n");
        Store(console.presenter(), draws).visit(hero);

        EXPECT_THAT(console.output(),
                    HasSubstr(menu(100) +
                              "---- Selling Menu ----\n\n"
                              "0: Gladius | Lvl: 3 | Rarity: 1 | WepDam: 4 - 9\n"
                              " - Sell Value: 20\n"
                              "1: Cap | Type: Head | Lvl: 2 | Rarity: 0 | Def: 3\n"
                              " - Sell Value: 5\n"
                              "\nCurrent Gold: 100\n\nCurrent Gold: 100\n" +
                              prompt + c.answered));
        EXPECT_EQ(hero.getGold(), c.goldAfter);
        EXPECT_EQ(hero.inventoryToString(false), c.carriedAfter);
    }
}

// With no items the selling menu lists nothing, asks for no index, and returns straight to the
// store menu.
TEST_F(StoreTest, SellingWithNothingCarried) {
    Character hero = makeHero({.level = 3});
    ScriptedDraws draws(cheapStock());
    RecordingConsole console("2\n3\n");
    Store(console.presenter(), draws).visit(hero);

    EXPECT_THAT(console.output(), HasSubstr(menu(100) +
                                            "---- Selling Menu ----\n\n\nCurrent Gold: 100\n\n"
                                            "You ain't got any items boiiii\n\n" +
                                            menu(100)));
}

} // namespace
