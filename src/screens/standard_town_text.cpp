/*
 * Writes the town's screens: the inn and its rest question, level-ups and stat points, the
 * character menu and sheet, and the inventory with its equip steps. Questions with a fixed two- or
 * three-way answer read through readChoice. The rest, stat and item-index questions go through
 * readChecked, with the printed prompt as the retry text. Outcome screens pick their line through
 * a switch on the outcome enum.
 */
#include <ostream>

#include "console/input.h"
#include "core/visible_text.h"
#include "screens/standard_text.h"

namespace {

// Printed after the rest question and passed back as retry text, so a refusal repeats only the
// options, not the question.
const char* const kRestQuestion = "(1) Yes | (2) No \n: ";
// Only this heading is used as retry text; the four stat lines printed after it are not shown
// again on a refusal.
const char* const kStatQuestion = "Pick a Stat to upgrade: \n";
// The store's words for going back, before the prompt the equip screen has always had.
const char* const kIndexPrompt = "(Put -1 to cancel)\nItem Index: ";

} // namespace

void say(std::ostream& out, const InnVisit& screen) {
    out << "---- Zaderovi Inn ----\n\n"
        << "Resting costs: " << screen.cost << "\nCurrent Gold: " << screen.gold << "\n"
        << "\nHP: " << screen.hp << " / " << screen.hpMax << "\n\n";
}

void say(std::ostream& out, const InnTooPoor&) {
    out << "You wanted to go to a cozy bed and rest up before heading out to your "
           "adventures...\n"
        << "But sadly, life ain't easy and capitalism is stronger than any monster.\n"
        << "You've gotten kicked out of the Inn for being a poor bastard.\n\n";
}

void say(std::ostream& out, const InnNotTired&) {
    out << "You thought you were tired, but you honestly came in for the highgard ale and "
           "fine ass hookers.\n"
        << "You swiftely left the building before the clerk noticed you awkardly came in "
           "for no reason....\n\n";
}

int ask(Console& console, const RestQuestion& question) {
    console.out() << "\n\nDo you wish to rest here?\n" << kRestQuestion << std::flush;
    return readChecked(console, question, kRestQuestion);
}

void say(std::ostream& out, const Rested&) {
    out << "You feel invigorated!!!\n"
        << "Like a thousand little puppies came to give you a warm hug!\n"
        << "Health restored to the max\n\n";
}

void say(std::ostream& out, const RestDeclined&) {
    out << "You've politely declined, and the clerk sent you on your way.\n\n";
}

void say(std::ostream& out, const LevelUpReport& screen) {
    // Without a level up, only the shortage line is shown and the level is left out.
    if (!screen.leveled) {
        out << "Not enough exp to level up. \n" << std::endl;
        return;
    }
    out << "You've leveled up!\n"
        << "Your current Level is now: " << screen.level << "!\n"
        << std::endl;
}

int ask(Console& console, const StatQuestion& question) {
    console.out() << "You have statpoints you can allocate!\n\n"
                  << kStatQuestion << "1) Strength \n"
                  << "2) Vitality \n"
                  << "3) Dexterity \n"
                  << "4) Intelligence \n"
                  << std::flush;
    return readChecked(console, question, kStatQuestion);
}

void say(std::ostream& out, const StatReport& screen) {
    // Ordered like the four options of the stat question, so option n's line sits at index n - 1.
    static const char* const kIncreased[] = {"Strength Increased\n", "Vitality Increased\n",
                                             "Dexterity Increased\n", "Intelligence Increased\n"};
    switch (screen.outcome) {
    case StatReport::Outcome::NotEnoughPoints:
        out << "Not enough statpoints to allocate anything.\n";
        break;
    case StatReport::Outcome::Increased:
        // stat must be 1 to 4 here; for stat 3 the index is 2, which gives the Dexterity line.
        out << kIncreased[screen.stat - 1];
        break;
    case StatReport::Outcome::NoSuchStat:
        out << "This stat does not exist "
            << " Try again." << std::endl;
        break;
    }
}

int ask(Console& console, const CharacterMenuChoice&) {
    console.out() << "~~~ Character Menu ~~~\n\n"
                  << "What would you like to do?\n\n"
                  << "1) Character Sheet\n"
                  << "2) Inventory/Equip Items\n"
                  << "3) Back to the Menu\n";
    // Three options numbered 1 to 3, so 3 is the top handed to the read.
    return readChoice(console, 3, "");
}

// Each total is followed by the equipment's share in brackets: damage by the weapon's range,
// defence by armorDefence.
void say(std::ostream& out, const CharacterSheet& sheet) {
    out << "= Character Sheet =\n"
        << "- Name: " << visibleText(sheet.name) << "\n"
        << "- Level: " << sheet.level << "\n"
        << "- Current Exp: " << sheet.exp << "\n"
        << "- Exp til the next level: " << sheet.expNext << "\n"
        << "- Stat Points: " << sheet.statPoints << "\n"
        << std::endl
        << "- Strength: " << sheet.strength << "\n"
        << "- Vitality: " << sheet.vitality << "\n"
        << "- Dexterity: " << sheet.dexterity << "\n"
        << "- Intelligence: " << sheet.intelligence << "\n"
        << std::endl
        << "- HP: " << sheet.hp << "/" << sheet.hpMax << "\n"
        << "- Stamina: " << sheet.stamina << "/" << sheet.staminaMax << "\n"
        << "= Damage: " << sheet.damageMin << "( +" << sheet.weaponDamageMin << " )"
        << " - " << sheet.damageMax << "( +" << sheet.weaponDamageMax << " )\n"
        << "- Defence: " << sheet.defence << " "
        << "( +" << sheet.armorDefence << " )\n"
        << "- Accuracy: " << sheet.accuracy << "\n"
        << "- Luck: " << sheet.luck << "\n"
        << std::endl
        << "- Distance: " << sheet.distance << "\n"
        << "- Gold: " << sheet.gold << "\n"
        << std::endl
        << "- Weapon: " << visibleText(sheet.weaponName) << " - Lvl: " << sheet.weaponLevel
        << " = Dam: " << sheet.weaponDamageMin << " - " << sheet.weaponDamageMax << "\n";
    // The labels follow slot order head, chest, arms, legs; with four labels, the sheet's armor
    // list can hold at most four pieces.
    static const char* const kArmorLabels[] = {
        "- Head Armor: ", "- Chest Armor: ", "- Arms Armor: ", "- Legs Armor: "};
    for (std::size_t slot = 0; slot < sheet.armor.size(); ++slot) {
        const SheetArmor& piece = sheet.armor[slot];
        out << kArmorLabels[slot] << visibleText(piece.name) << " - Lvl: " << piece.level
            << " - Def: " << piece.defence << "\n";
    }
    out << std::endl;
}

void say(std::ostream& out, const InventoryScreen& screen) {
    // Listed without sell values, unlike the store's selling screen.
    out << " === Inventory ===\n\n" << inventoryListing(screen.carried, false);
}

void say(std::ostream& out, const InventoryEmpty&) {
    out << "Your inventory is as empty as your soul!\n\n";
}

int ask(Console& console, const EquipQuestion&) {
    console.out() << "Do you wish to equip an item?\n"
                  << "Yes (1) | No (2)\n";
    // Yes is 1 and No is 2, so 2 is the top of the read.
    return readChoice(console, 2, "");
}

int ask(Console& console, const ItemToEquip& question) {
    // Carried items are listed from 0 without sell values, and the cancel hint follows straight
    // after them.
    console.out() << inventoryListing(question.carried, false) << kIndexPrompt << std::flush;
    // A refusal shows only the index prompt again, not the whole list.
    return readChecked(console, question, kIndexPrompt);
}

void say(std::ostream& out, const EquipReport& screen) {
    // Each outcome has its own case; an outcome added to the enum without a case here would print
    // nothing.
    switch (screen.outcome) {
    case EquipReport::Outcome::Equipped:
        out << "The Item has been equipped!\n";
        break;
    case EquipReport::Outcome::InvalidIndex:
        out << "Invalid Index\n\n";
        break;
    case EquipReport::Outcome::NoSuchArmorType:
        out << "Armor type does not exist\n\n";
        break;
    case EquipReport::Outcome::NotEquippable:
        out << "This item is not an Armor or Weapon.\n"
            << "I guess you have a couple of screws loose\n\n";
        break;
    }
}
