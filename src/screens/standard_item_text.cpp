/*
 * Formats weapons and armour as one-line descriptions and lists what the hero carries, numbered
 * from 0.
 */
#include <sstream>

#include "core/visible_text.h"
#include "screens/standard_text.h"

std::string itemLine(const WeaponRow& weapon) {
    std::ostringstream text;
    text << visibleText(weapon.name) << " | Lvl: " << weapon.level << " | Rarity: " << weapon.rarity
         << " | WepDam: " << weapon.damageMin << " - " << weapon.damageMax;
    return text.str();
}

std::string itemLine(const ArmorRow& armor) {
    std::ostringstream text;
    text << visibleText(armor.name) << " | Type: " << armor.typeName << " | Lvl: " << armor.level
         << " | Rarity: " << armor.rarity << " | Def: " << armor.defence;
    return text.str();
}

std::string inventoryListing(const std::vector<CarriedRow>& carried, bool withSellValues) {
    std::string listing;
    for (std::size_t i = 0; i < carried.size(); ++i) {
        listing += std::to_string(i) + ": " +
                   std::visit([](const auto& row) { return itemLine(row); }, carried[i].item) +
                   "\n";
        if (withSellValues) {
            // With sell values on, item 0 worth 12 gives "0: " and its item line, then " - Sell
            // Value: 12" on a line of its own.
            listing += " - Sell Value: " + std::to_string(carried[i].sellValue) + "\n";
        }
    }
    return listing;
}
