#pragma once

#include <vector>

#include "characters/character.h"
#include "core/c_random_generator.h"
#include "items/armor.h"
#include "items/name_tables.h"
#include "items/weapon.h"

// A roster as a long game leaves it: heroes of many levels, each carrying as many
// weapons and armour pieces as asked, generated as the game generates loot (names
// with blanks, all rarities). The same seed always builds the same roster.
inline std::vector<Character> makeBenchRoster(int heroes, int itemsPerHero) {
    if (weaponNames.size() == 0) {
        buildWeaponNames();
        buildArmorNames();
    }
    CRandomGenerator generator(2026);
    std::vector<Character> roster;
    roster.reserve(static_cast<std::size_t>(heroes));
    for (int number = 0; number < heroes; ++number) {
        const int level = 1 + number % 40;
        const std::string name = "Hero " + std::to_string(number);
        Character hero(HeroRecord{.name = name,
                                  .distanceTravelled = number * 7,
                                  .gold = 1000 + number,
                                  .level = level,
                                  .exp = number % 500,
                                  .strength = 5 + level,
                                  .vitality = 10 + level,
                                  .dexterity = 6 + level,
                                  .intelligence = 5 + level,
                                  .hp = 30 + level,
                                  .stamina = 14,
                                  .statPoints = number % 3});
        for (int item = 0; item < itemsPerHero; ++item) {
            const int rarity = item % 5;
            if (item % 2 == 0) {
                hero.addItem(Weapon(generator, level, rarity));
            } else {
                hero.addItem(Armor(generator, level, rarity));
            }
        }
        hero.setWeapon(Weapon(generator, level, 2));
        hero.setChestArmor(Armor(generator, level, 1));
        roster.push_back(std::move(hero));
    }
    return roster;
}
