#pragma once

#include <memory>
#include <string>

#include "items/item.h"
#include "save/save_records.h"
#include "screens/item_rows.h"

class Generator;

// A piece of armour for one body part, chosen by its type: 0 head, 1 chest, 2 arms,
// 3 legs. The defence of the worn pieces adds up in a fight.
class Armor final : public Item {
public:
    // The empty armour: the empty item with type -1, no type name and defence 0.
    Armor() = default;
    // A random piece from a base level (1 or more) and a rarity (0 to 4). Four draws,
    // in this order: level, defence, type, name. Needs armorNames filled.
    Armor(Generator& generator, int baseLevel, int rarity);
    // A piece as the save file holds it; its type name comes back from its type.
    Armor(int type, int defence, std::string name, int level, int buyValue, int sellValue,
          int rarity);

    std::unique_ptr<Item> clone() const override;
    std::string toString() const override;
    // The piece as the lists show it.
    ArmorRow row() const;
    std::string toSaveString() const override;
    // The piece as the save file records it; the record views this piece's name.
    ArmorRecord saveRecord() const;

    int getType() const { return type; }
    // "Head", "Chest", "Arms" or "Legs"; empty for any other type.
    std::string getTypeName() const;
    int getDefence() const { return defence; }

private:
    int type = -1;
    int defence = 0;
};
