#pragma once

#include <memory>
#include <string>

#include "items/item.h"
#include "save/save_records.h"
#include "screens/item_rows.h"

class Generator;

// What a hero fights with; its damage range adds to the hero's own.
class Weapon final : public Item {
public:
    // The empty weapon: the empty item with damage 0 to 0.
    Weapon() = default;
    // A random weapon from a base level (1 or more) and a rarity (0 to 4). Three draws,
    // in this order: level, damage, name. Needs weaponNames filled.
    Weapon(Generator& generator, int baseLevel, int rarity);
    // A weapon as the save file holds it.
    Weapon(int damageMin, int damageMax, std::string name, int level, int buyValue, int sellValue,
           int rarity);

    std::unique_ptr<Item> clone() const override;
    std::string toString() const override;
    // The piece as the lists show it.
    WeaponRow row() const;
    std::string toSaveString() const override;
    // The piece as the save file records it; the record views this piece's name.
    WeaponRecord saveRecord() const;

    int getDamageMin() const { return damageMin; }
    int getDamageMax() const { return damageMax; }

private:
    int damageMin = 0;
    int damageMax = 0;
};
