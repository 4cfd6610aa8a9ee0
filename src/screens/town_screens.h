#pragma once

#include <string>
#include <vector>

#include "screens/item_rows.h"

// What the inn, the level-up menu and the character menu show.

struct InnVisit {
    int cost;
    int gold;
    int hp;
    int hpMax;
};

struct InnTooPoor {};
struct InnNotTired {};
struct RestQuestion {};
struct Rested {};
struct RestDeclined {};

// What a level-up came to: refused for want of experience, or the new level.
struct LevelUpReport {
    bool leveled;
    int level;
};

struct StatQuestion {};

// What an allocation of stat points came to.
struct StatReport {
    enum class Outcome { NotEnoughPoints, Increased, NoSuchStat };
    Outcome outcome;
    int stat;
};

struct CharacterMenuChoice {};

// The hero's inventory, numbered from 0, before the question whether to equip.
struct InventoryScreen {
    std::vector<CarriedRow> carried;
};

struct InventoryEmpty {};
struct EquipQuestion {};

// The inventory again, and which piece to equip, or -1 to cancel.
struct ItemToEquip {
    std::vector<CarriedRow> carried;
};

// What equipping came to.
struct EquipReport {
    enum class Outcome { Equipped, InvalidIndex, NoSuchArmorType, NotEquippable };
    Outcome outcome;
};
