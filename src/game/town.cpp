#include "game/town.h"

#include <ostream>

#include "console/input.h"
#include "core/int_math.h"

namespace {

const char* const kRestQuestion = "(1) Yes | (2) No \n: ";
const char* const kStatQuestion = "Pick a Stat to upgrade: \n";
// The store's words for going back, before the prompt the equip screen has always had.
const char* const kIndexPrompt = "(Put -1 to cancel)\nItem Index: ";

} // namespace

Town::Town(Console& console) : console(console) {}

void Town::visitInn(Character& hero) {
    std::ostream& out = console.out();
    // Figures from an edited save may lie anywhere in the int range.
    const int cost = clampToInt(static_cast<long long>(hero.getHpMax()) - hero.getHp());
    out << "---- Zaderovi Inn ----\n\n"
        << "Resting costs: " << cost << "\nCurrent Gold: " << hero.getGold() << "\n"
        << "\nHP: " << hero.getHp() << " / " << hero.getHpMax() << "\n\n";
    // The gold test comes first, so a hero in debt is refused even at full health.
    if (hero.getGold() < cost) {
        out << "You wanted to go to a cozy bed and rest up before heading out to your "
               "adventures...\n"
            << "But sadly, life ain't easy and capitalism is stronger than any monster.\n"
            << "You've gotten kicked out of the Inn for being a poor bastard.\n\n";
        return;
    }
    if (hero.getHp() >= hero.getHpMax()) {
        out << "You thought you were tired, but you honestly came in for the highgard ale and "
               "fine ass hookers.\n"
            << "You swiftely left the building before the clerk noticed you awkardly came in "
               "for no reason....\n\n";
        return;
    }
    out << "\n\nDo you wish to rest here?\n" << kRestQuestion << std::flush;
    const int answer = readCheckedNumber(
        console, {1, 2}, [](int value) { return value == 1 || value == 2; }, kRestQuestion);
    if (answer == 1) {
        out << "You feel invigorated!!!\n"
            << "Like a thousand little puppies came to give you a warm hug!\n"
            << "Health restored to the max\n\n";
        hero.rest();
        hero.payGold(cost);
    } else {
        out << "You've politely declined, and the clerk sent you on your way.\n\n";
    }
}

void Town::levelUpMenu(Character& hero) {
    std::ostream& out = console.out();
    hero.levelUp(out);
    if (hero.getStatPoints() <= 0) {
        return;
    }
    out << "You have statpoints you can allocate!\n\n"
        << kStatQuestion << "1) Strength \n"
        << "2) Vitality \n"
        << "3) Dexterity \n"
        << "4) Intelligence \n"
        << std::flush;
    // Only the top end is checked here; a stat below 1 is refused by addToStat, at no cost.
    const int stat = readCheckedNumber(
        console, {1, 4}, [](int value) { return value <= 4; }, kStatQuestion);
    hero.addToStat(out, stat, hero.getStatPoints());
}

void Town::characterMenu(Character& hero) {
    int choice = 0;
    do {
        console.pause();
        console.clearScreen();
        console.out() << "~~~ Character Menu ~~~\n\n"
                      << "What would you like to do?\n\n"
                      << "1) Character Sheet\n"
                      << "2) Inventory/Equip Items\n"
                      << "3) Back to the Menu\n";
        choice = readChoice(console, 3, "");
        if (choice == 1) {
            hero.printCharacterSheet(console);
        } else if (choice == 2) {
            equipScreen(hero);
        }
    } while (choice != 3);
}

void Town::equipScreen(Character& hero) {
    std::ostream& out = console.out();
    out << " === Inventory ===\n\n" << hero.inventoryToString(false);
    const int carried = hero.getInventorySize();
    if (carried == 0) {
        out << "Your inventory is as empty as your soul!\n\n";
        return;
    }
    out << "Do you wish to equip an item?\n"
        << "Yes (1) | No (2)\n";
    const int answer = readChoice(console, 2, "");
    if (answer != 1) {
        return;
    }
    console.clearScreen();
    out << hero.inventoryToString(false) << kIndexPrompt << std::flush;
    const int index = readCheckedNumber(
        console, {-1, carried - 1}, [carried](int value) { return value >= -1 && value < carried; },
        kIndexPrompt);
    if (index == -1) {
        out << "Cancelled...\n\n";
        return;
    }
    if (hero.equipItem(out, index)) {
        out << "The Item has been equipped!\n";
    }
}
