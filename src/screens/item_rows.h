#pragma once

#include <string>
#include <variant>

// An item as the lists show it: the inventory, the store's stock.

struct WeaponRow {
    std::string name;
    int level;
    int rarity;
    int damageMin;
    int damageMax;
};

struct ArmorRow {
    std::string name;
    std::string typeName;
    int level;
    int rarity;
    int defence;
};

// A carried item in the inventory's listing, and what it sells for.
struct CarriedRow {
    std::variant<WeaponRow, ArmorRow> item;
    int sellValue;
};
