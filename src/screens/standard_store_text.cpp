/*
 * Writes the store's screens and questions: the greeting, the main store choice, the buying and
 * selling steps and their outcomes. Stock and carried items are listed with numbers from 0. The
 * buy and sell questions read through readChecked, so a refused answer shows the same prompt text
 * again.
 */
#include <ostream>

#include "console/input.h"
#include "core/visible_text.h"
#include "screens/standard_text.h"

namespace {

const char* const kStoreTitle = "---- Gregor's Store ---- \n\n";
// Printed after the stock listing and also passed as the retry text, so a refusal repeats these
// exact words.
const char* const kBuyQuestion = "Do you wish to buy an item?\n1 (Yes) | 2 (No) \n\n: ";
// The same text as the equip screen's index prompt; here too it is both printed and used as the
// retry text.
const char* const kSellPrompt = "(Put -1 to cancel)\nItem Index: ";

// Each entry: the price on the index line, the description on its own line.
std::string stockListing(const std::vector<StockRow>& stock) {
    std::string listing;
    for (std::size_t i = 0; i < stock.size(); ++i) {
        // Item 0 costing 50 comes out as "0:  = Buy Value: 50 =", with its description on the next
        // line.
        listing += std::to_string(i) + ":  = Buy Value: " + std::to_string(stock[i].buyValue) +
                   " =\n" + stock[i].description + "\n";
    }
    return listing;
}

} // namespace

void say(std::ostream& out, const StoreGreeting&) {
    out << "How curious.........\n"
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

int ask(Console& console, const StoreChoice& question) {
    console.out() << kStoreTitle << "Gold: " << question.gold << "\n\n"
                  << "1) Buy an Item\n"
                  << "2) Sell an Item\n"
                  << "3) Leave\n\n";
    // The store offers three options, so 3 is the top of the read.
    return readChoice(console, 3, "");
}

void say(std::ostream& out, const StoreLeft&) {
    out << "Tis have a swell time and be off with ye\n\n";
}

void say(std::ostream& out, const BuyingBegins& screen) {
    out << kStoreTitle << "Gold: " << screen.gold << "\n\n";
}

int ask(Console& console, const BuyQuestion& question) {
    // The flush puts the whole question on screen before the read waits for input.
    console.out() << stockListing(question.stock) << "\n" << kBuyQuestion << std::flush;
    return readChecked(console, question, kBuyQuestion);
}

void say(std::ostream& out, const BuyDeclined&) {
    out << "Okay, be seeing ya soon.\n\n";
}

int ask(Console& console, const ItemToBuy& question) {
    console.out() << "Current Gold: " << question.gold << "\n\n"
                  << "(You can press -1 to cancel)\n";
    // The bound passed is the stock's last index, and the printed hint offers -1 for going back.
    return readItemIndexOrCancel(console, question.lastIndex, "");
}

void say(std::ostream& out, const Bought& screen) {
    out << "Bought an " << visibleText(screen.name) << "\n"
        << "You've spent about: " << screen.price << " Gold!!\n";
}

void say(std::ostream& out, const TooPoorToBuy&) {
    out << "You a broke ass dude!!!\n"
        << "*Gregor starts talking shit about your lack of currency.\n\n";
}

void say(std::ostream& out, const SellingBegins& screen) {
    // Carried items are listed from 0 with their sell values, ahead of the gold line.
    out << "---- Selling Menu ----\n\n"
        << inventoryListing(screen.carried, true) << "\n"
        << "Current Gold: " << screen.gold << "\n\n";
}

void say(std::ostream& out, const NothingToSell&) {
    out << "You ain't got any items boiiii\n\n";
}

int ask(Console& console, const ItemToSell& question) {
    console.out() << "Current Gold: " << question.gold << "\n" << kSellPrompt << std::flush;
    return readChecked(console, question, kSellPrompt);
}

void say(std::ostream& out, const Sold& screen) {
    out << "You sold your Item! (Truly the silver tongue of an era)\n"
        << "Gold earned: " << screen.value << "\n\n";
}

void say(std::ostream& out, const ItemNotRemoved&) {
    out << "Not possible to remove said Item from the character!" << std::endl;
}

void say(std::ostream& out, const Cancelled&) {
    out << "Cancelled...\n\n";
}
