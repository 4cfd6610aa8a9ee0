#pragma once

#include <memory>
#include <string>
#include <utility>

class Generator;

// Anything a hero can carry or wear. Items are values; clone() copies one through a
// base pointer without knowing its class, which is how the inventory stores them.
class Item {
public:
    virtual ~Item() = default;

    virtual std::unique_ptr<Item> clone() const = 0;
    // One line for the listings.
    virtual std::string toString() const = 0;
    // The item's record in the save file: eight fields, each followed by one blank.
    virtual std::string toSaveString() const = 0;

    // The item kinds as the save file writes them.
    static constexpr int WeaponType = 0;
    static constexpr int ArmorType = 1;

    int getItemType() const { return itemType; }
    const std::string& getName() const { return name; }
    int getLevel() const { return level; }
    int getBuyValue() const { return buyValue; }
    int getSellValue() const { return sellValue; }
    int getRarity() const { return rarity; }

    void setName(std::string newName) { name = std::move(newName); }

protected:
    // The empty item: what an equipment slot holds before anything is put in it.
    Item() = default;
    // A random item of the given kind: one draw for its level, 1 to baseLevel + 2;
    // the price follows from level and rarity. Named "Random" until the weapon or
    // armour generator names it.
    Item(Generator& generator, int itemType, int baseLevel, int rarity);
    // The name is taken over from the constructor of the weapon or armour piece.
    Item(int itemType, std::string&& name, int level, int buyValue, int sellValue, int rarity);

    // What the two rarest kinds add to a generated piece's main figure (damage or
    // defence): 5 or 10 per base level; nothing below rarity 3.
    static long long rarityBonus(int rarity, int baseLevel);

    // Protected so that a weapon is never sliced into a bare item.
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    Item(Item&&) = default;
    Item& operator=(Item&&) = default;

private:
    // The name leads so that the int fields pack behind it with those of the subclass.
    std::string name = "Empty";
    int itemType = -1;
    int level = 0;
    int buyValue = 0;
    int sellValue = 0;
    int rarity = -1;
};
