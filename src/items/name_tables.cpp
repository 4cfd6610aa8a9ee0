/*
 * Fills the two name tables that item generation draws from, and picks one name by a random draw.
 */
#include "items/name_tables.h"

#include "core/generator.h"

DynArr<std::string> weaponNames(5);
DynArr<std::string> armorNames(5);

void buildWeaponNames() {
    // Each name is added in turn, so a draw's index follows the order of this list.
    for (const char* name :
         {"Short Sword", "Long Sword", "Gladius Scythe", "Iron Axe", "Rhyender", "Calamity Edge"}) {
        weaponNames.add(name);
    }
}

void buildArmorNames() {
    for (const char* name : {"Iron Armor", "Steel Armor", "Ringdyngir Armor", "Elvin Armor",
                             "Chaos Armor", "Zendyr Armor"}) {
        armorNames.add(name);
    }
}

const std::string& pickName(Generator& generator, const DynArr<std::string>& names) {
    return names[static_cast<std::uint32_t>(generator.below(static_cast<int>(names.size())))];
}
