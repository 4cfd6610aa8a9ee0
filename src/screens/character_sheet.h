#pragma once

#include <array>
#include <string>

// One equipped armour piece as the sheet shows it.
struct SheetArmor {
    std::string name;
    int level;
    int defence;
};

// Everything the character sheet shows of a hero.
struct CharacterSheet {
    std::string name;
    int level;
    int exp;
    int expNext;
    int statPoints;
    int strength;
    int vitality;
    int dexterity;
    int intelligence;
    int hp;
    int hpMax;
    int stamina;
    int staminaMax;
    int damageMin;
    int damageMax;
    int defence;
    int armorDefence;
    int accuracy;
    int luck;
    int distance;
    int gold;
    std::string weaponName;
    int weaponLevel;
    int weaponDamageMin;
    int weaponDamageMax;
    // Head, chest, arms and legs.
    std::array<SheetArmor, 4> armor;
};
