#pragma once

#include <string_view>

// The records of the save file as values, one struct per record, its fields in the
// file's order. A record views its name where it lives (the hero or item written, the
// line read), so neither writing nor reading copies a name on the way.

// The hero's own twelve fields, at the start of the first line of its block. A record
// left as it is describes a hero just created: level 1, rested, 100 gold.
struct HeroRecord {
    std::string_view name = {};
    int distanceTravelled = 0;
    int gold = 100;
    int level = 1;
    int exp = 0;
    int strength = 5;
    int vitality = 10;
    int dexterity = 6;
    int intelligence = 5;
    int hp = 35;
    int stamina = 14;
    int statPoints = 0;

    bool operator==(const HeroRecord&) const = default;
};

// A weapon, equipped or carried; an empty slot is written as the empty item.
struct WeaponRecord {
    int itemType = -1;
    std::string_view name = "Empty";
    int level = 0;
    int rarity = -1;
    int buyValue = 0;
    int sellValue = 0;
    int damageMin = 0;
    int damageMax = 0;

    bool operator==(const WeaponRecord&) const = default;
};

// A piece of armour, equipped or carried; its type name is not stored.
struct ArmorRecord {
    int itemType = -1;
    std::string_view name = "Empty";
    int level = 0;
    int rarity = -1;
    int buyValue = 0;
    int sellValue = 0;
    int defence = 0;
    int type = -1;

    bool operator==(const ArmorRecord&) const = default;
};

// The first line of a hero's block: the hero, then its equipment in slot order.
struct HeroLineRecord {
    HeroRecord hero;
    WeaponRecord weapon;
    // Head, chest, arms, legs.
    ArmorRecord armour[4];

    bool operator==(const HeroLineRecord&) const = default;
};
