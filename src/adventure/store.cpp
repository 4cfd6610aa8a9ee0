#include "adventure/store.h"

#include <ostream>
#include <string>

#include "console/input.h"
#include "core/int_math.h"
#include "core/visible_text.h"
#include "items/armor.h"
#include "items/weapon.h"

namespace {

const char* const kStoreTitle = "---- Gregor's Store ---- \n\n";
const char* const kBuyQuestion = "Do you wish to buy an item?\n1 (Yes) | 2 (No) \n\n: ";
const char* const kSellPrompt = "(Put -1 to cancel)\nItem Index: ";

// Each entry: the price on the index line, the description on its own line.
std::string stockListing(const Inventory& stock) {
    std::string listing;
    for (int i = 0; i < stock.size(); ++i) {
        const Item* item = stock.get(i);
        listing += std::to_string(i) + ":  = Buy Value: " + std::to_string(item->getBuyValue()) +
                   " =\n" + item->toString() + "\n";
    }
    return listing;
}

} // namespace

Store::Store(Console& console, Generator& generator) : console(console), generator(generator) {}

void Store::visit(Character& hero) {
    Inventory stock = generateStock(hero.getLevel());
    greet();
    bool open = true;
    while (open) {
        console.pause();
        console.clearScreen();
        console.out() << kStoreTitle << "Gold: " << hero.getGold() << "\n\n"
                      << "1) Buy an Item\n"
                      << "2) Sell an Item\n"
                      << "3) Leave\n\n";
        const int choice = readChoice(console, 3, "");
        switch (choice) {
        case 1:
            buy(hero, stock);
            break;
        case 2:
            sell(hero);
            break;
        case 3:
            console.out() << "Tis have a swell time and be off with ye\n\n";
            open = false;
            break;
        default:
            break;
        }
    }
}

Inventory Store::generateStock(int heroLevel) {
    Inventory stock;
    const int size = generator.below(10) + 5;
    for (int i = 0; i < size; ++i) {
        const bool weapon = generator.below(100) + 1 > 50;
        const int rarity = generator.below(4);
        const int level = saturatingAdd(heroLevel, generator.below(5));
        if (weapon) {
            stock.add(Weapon(generator, level, rarity));
        } else {
            stock.add(Armor(generator, level, rarity));
        }
    }
    return stock;
}

void Store::greet() {
    console.clearScreen();
    console.out()
        << "How curious.........\n"
        << "You found a store front in the outskirts on your way to the Demon layer.\n\n\n"
        << "Oi there fellow traveller, the name's Gregor.\n"
        << "This here be me shope of various Artifacts and Weapons I've found on my "
           "exquisitions\n\n"
        << "So, what brings you here? Come from the capital to slay monsters, ya be willing to "
           "bring into my little establishment-\n"
        << "-some of your well earned dimemarunes?\n\n"
        << "Or ye more willing to shave off some of that overhaul ye got back there!\n"
        << "*Gregor then proceeds to have a hearty laugh, almost gnome like\n\n";
}

// Lists the stock and asks again after every purchase, refusal or cancel, until
// the player answers no.
void Store::buy(Character& hero, Inventory& stock) {
    std::ostream& out = console.out();
    out << kStoreTitle << "Gold: " << hero.getGold() << "\n\n";
    while (true) {
        out << stockListing(stock) << "\n" << kBuyQuestion << std::flush;
        const int answer = readCheckedNumber(
            console, {1, 2}, [](int value) { return value == 1 || value == 2; }, kBuyQuestion);
        if (answer == 2) {
            out << "Okay, be seeing ya soon.\n\n";
            return;
        }
        out << "Current Gold: " << hero.getGold() << "\n\n"
            << "(You can press -1 to cancel)\n";
        const int index = readItemIndexOrCancel(console, stock.size() - 1, "");
        if (index == -1) {
            out << "Cancelled...\n\n";
            continue;
        }
        const Item& item = *stock.get(index);
        const int price = item.getBuyValue();
        if (hero.getGold() >= price) {
            hero.payGold(price);
            hero.addItem(item);
            out << "Bought an " << visibleText(item.getName()) << "\n"
                << "You've spent about: " << price << " Gold!!\n";
            stock.remove(index);
        } else {
            out << "You a broke ass dude!!!\n"
                << "*Gregor starts talking shit about your lack of currency.\n\n";
        }
        console.pause();
    }
}

void Store::sell(Character& hero) {
    std::ostream& out = console.out();
    out << "---- Selling Menu ----\n\n"
        << hero.inventoryToString(true) << "\n"
        << "Current Gold: " << hero.getGold() << "\n\n";
    const int carried = hero.getInventorySize();
    if (carried == 0) {
        out << "You ain't got any items boiiii\n\n";
        return;
    }
    out << "Current Gold: " << hero.getGold() << "\n" << kSellPrompt << std::flush;
    const int index = readCheckedNumber(
        console, {-1, carried - 1}, [carried](int value) { return value >= -1 && value < carried; },
        kSellPrompt);
    if (index == -1) {
        out << "Cancelled...\n\n";
        return;
    }
    const int value = hero.getItem(out, index)->getSellValue();
    hero.gainGold(value);
    out << "You sold your Item! (Truly the silver tongue of an era)\n"
        << "Gold earned: " << value << "\n\n";
    hero.removeItem(out, index);
}
