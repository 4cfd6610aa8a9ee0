/*
 * Keeps the hero's primary stats and rebuilds every derived combat figure from them in
 * updateStats, which the load constructor, initialize, levelUp and addToStat call after changing a
 * stat. Stats, gold, experience and distance saturate at int's range instead of wrapping.
 * Equipping swaps an inventory item with the matching slot, and the sheet, listing and save record
 * are read-only snapshots of the same fields.
 */
#include "characters/character.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/int_math.h"
#include "save/save_format.h"
#include "screens/standard_text.h"

Character::Character() = default;

Character::Character(const HeroRecord& saved)
    : distanceTravelled(saved.distanceTravelled), gold(saved.gold), name(saved.name),
      level(saved.level), exp(saved.exp), hp(saved.hp), stamina(saved.stamina),
      statPoints(saved.statPoints), strength(saved.strength), vitality(saved.vitality),
      dexterity(saved.dexterity), intelligence(saved.intelligence) {
    // Derived figures are not saved, so they are rebuilt here, and this also sets expNext from the
    // saved level.
    updateStats();
}

void Character::initialize(const std::string& newName) {
    distanceTravelled = 0;
    gold = 100;
    name = newName;
    level = 1;
    exp = 0;
    strength = 5;
    vitality = 10;
    dexterity = 6;
    intelligence = 5;
    statPoints = 0;
    // With these starting stats at level 1, updateStats gives hpMax 35, staminaMax 14, damage 6 to
    // 8, defence 13, accuracy 8 and luck 5.
    updateStats();
}

int Character::expForNextLevel(int level) {
    const double l = level;
    // A cubic in the level: at level 1 the bracket is 0, so the cost is 100; at level 2 it is 6,
    // giving 96 + 100 = 196; at level 3 it is 292.
    const double cost = 16.0 * (std::pow(l, 3) - 6.0 * std::pow(l, 2) + 17.0 * l - 12.0);
    // Costs near or above int's maximum return INT_MAX before the cast, so neither the cast nor
    // the added 100 can overflow; a very negative level gives INT_MIN.
    if (cost >= static_cast<double>(INT_MAX) - 100.0) {
        return INT_MAX;
    }
    if (cost <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return saturatingAdd(static_cast<int>(cost), 100);
}

void Character::updateStats() {
    // The stats are widened to long long so sums such as str + 2 x vit cannot overflow before
    // clampToInt brings them back to int.
    const long long str = strength;
    const long long vit = vitality;
    const long long dex = dexterity;
    const long long intel = intelligence;
    expNext = expForNextLevel(level);
    hpMax = clampToInt(str + 2 * vit + 10LL * level);
    staminaMax = clampToInt(str / 2 + vit + dex / 3);
    // Stamina is refilled on every recompute, but hp is left as it is; only levelUp and rest
    // refill it.
    stamina = staminaMax;
    damageMin = clampToInt(str + 1);
    damageMax = clampToInt(str + 3);
    // Defence truncates toward zero: dexterity 6 and intelligence 5 give 6 + 7.5, stored as 13.
    defence = clampToInt(
        static_cast<long long>(static_cast<double>(dex) + 1.5 * static_cast<double>(intel)));
    accuracy = clampToInt(dex / 2 + intel);
    luck = intelligence;
}

LevelUpReport Character::levelUp() {
    // One level per call: the cost is taken from exp and the remainder carried, so at level 1 with
    // 250 exp a call leaves level 2, exp 150 and expNext 196.
    if (exp < expNext) {
        return {false, level};
    }
    const int cost = expNext;
    level = saturatingAdd(level, 1);
    exp = clampToInt(static_cast<long long>(exp) - cost);
    statPoints = saturatingAdd(statPoints, 1);
    updateStats();
    // hp is refilled after updateStats so it reaches the new, larger hpMax.
    hp = hpMax;
    return {true, level};
}

StatReport Character::addToStat(int stat, int amount) {
    // Points are checked before the stat is known, so an unknown stat with too few points reports
    // NotEnoughPoints rather than NoSuchStat.
    if (statPoints < amount) {
        return {StatReport::Outcome::NotEnoughPoints, stat};
    }
    switch (stat) {
    case StrengthStat:
        strength = saturatingAdd(strength, amount);
        break;
    case VitalityStat:
        vitality = saturatingAdd(vitality, amount);
        break;
    case DexterityStat:
        dexterity = saturatingAdd(dexterity, amount);
        break;
    case IntelligenceStat:
        intelligence = saturatingAdd(intelligence, amount);
        break;
    default:
        // A stat that does not exist costs nothing.
        return {StatReport::Outcome::NoSuchStat, stat};
    }
    statPoints -= amount;
    updateStats();
    return {StatReport::Outcome::Increased, stat};
}

void Character::takeDamage(int amount) {
    // The subtraction is done in long long so a large hit cannot wrap; hp then stops at 0.
    hp = clampToInt(static_cast<long long>(hp) - amount);
    if (hp <= 0) {
        hp = 0;
    }
}

void Character::gainExp(int amount) {
    exp = saturatingAdd(exp, amount);
}

void Character::gainGold(int amount) {
    gold = saturatingAdd(gold, amount);
}

void Character::payGold(int amount) {
    // The purse is not checked here: the difference is clamped to int's range and may be negative.
    gold = clampToInt(static_cast<long long>(gold) - amount);
}

void Character::incrementDistance() {
    distanceTravelled = saturatingAdd(distanceTravelled, 1);
}

int Character::rollDamage(Generator& generator) const {
    // The weapon's and hero's ranges add: with damage 6 to 8 and a weapon of 2 to 4, the base is 8
    // and the draw is below 12, so the roll runs from 8 to 19.
    const int base = saturatingAdd(weapon.getDamageMin(), damageMin);
    const int spread = saturatingAdd(weapon.getDamageMax(), damageMax);
    return saturatingAdd(base, generator.below(spread));
}

// Armour types 0 to 3 map to head, chest, arms and legs; any other type has no slot and gives
// nullptr.
Armor* Character::armorSlotFor(int type) {
    switch (type) {
    case 0:
        return &headArmor;
    case 1:
        return &chestArmor;
    case 2:
        return &armsArmor;
    case 3:
        return &legsArmor;
    default:
        return nullptr;
    }
}

EquipReport Character::equipItem(int index) {
    // The unsigned compare also rejects negative indices, which become huge values.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(inventory.size())) {
        return {EquipReport::Outcome::InvalidIndex};
    }
    const Item* chosen = inventory.get(index);
    // A replaced piece goes back into the inventory unless the slot was empty; the
    // one it replaces is the player's, whatever its rarity. The chosen piece is taken
    // out first: the inventory may move its items when it grows.
    if (const auto* newWeapon = dynamic_cast<const Weapon*>(chosen)) {
        Weapon taken = *newWeapon;
        // A negative rarity marks the slot as empty, so nothing is handed back for it.
        if (weapon.getRarity() >= 0) {
            inventory.add(weapon);
        }
        weapon = std::move(taken);
    } else if (const auto* newArmor = dynamic_cast<const Armor*>(chosen)) {
        Armor* slot = armorSlotFor(newArmor->getType());
        if (slot == nullptr) {
            return {EquipReport::Outcome::NoSuchArmorType};
        }
        Armor taken = *newArmor;
        if (slot->getRarity() >= 0) {
            inventory.add(*slot);
        }
        *slot = std::move(taken);
    } else {
        return {EquipReport::Outcome::NotEquippable};
    }
    inventory.remove(index);
    return {EquipReport::Outcome::Equipped};
}

int Character::getArmorDefenceTotal() const {
    long long total = headArmor.getDefence();
    total += chestArmor.getDefence();
    total += armsArmor.getDefence();
    total += legsArmor.getDefence();
    return clampToInt(total);
}

const Item* Character::getItem(int index) const {
    if (index < 0 || index >= inventory.size()) {
        throw std::out_of_range("Out of Bounds with getItem Character!!!");
    }
    return inventory.get(index);
}

bool Character::removeItem(int index) {
    if (index < 0 || index >= inventory.size()) {
        return false;
    }
    inventory.remove(index);
    return true;
}

void Character::addItem(const Item& item) {
    inventory.add(item);
}

void Character::addItem(Weapon&& piece) {
    inventory.add(std::move(piece));
}

void Character::addItem(Armor&& piece) {
    inventory.add(std::move(piece));
}

void Character::reserveItems(int count) {
    inventory.reserve(count);
}

void Character::setWeapon(Weapon newWeapon) {
    weapon = std::move(newWeapon);
}
void Character::setHeadArmor(Armor armor) {
    headArmor = std::move(armor);
}
void Character::setChestArmor(Armor armor) {
    chestArmor = std::move(armor);
}
void Character::setArmsArmor(Armor armor) {
    armsArmor = std::move(armor);
}
void Character::setLegsArmor(Armor armor) {
    legsArmor = std::move(armor);
}

CharacterSheet Character::characterSheet() const {
    // Each armour slot is reduced to its name, level and defence for the sheet, in head, chest,
    // arms, legs order.
    const auto armorOf = [](const Armor& piece) {
        return SheetArmor{piece.getName(), piece.getLevel(), piece.getDefence()};
    };
    return CharacterSheet{
        .name = name,
        .level = level,
        .exp = exp,
        .expNext = expNext,
        .statPoints = statPoints,
        .strength = strength,
        .vitality = vitality,
        .dexterity = dexterity,
        .intelligence = intelligence,
        .hp = hp,
        .hpMax = hpMax,
        .stamina = stamina,
        .staminaMax = staminaMax,
        .damageMin = damageMin,
        .damageMax = damageMax,
        .defence = defence,
        .armorDefence = getArmorDefenceTotal(),
        .accuracy = accuracy,
        .luck = luck,
        .distance = distanceTravelled,
        .gold = gold,
        .weaponName = weapon.getName(),
        .weaponLevel = weapon.getLevel(),
        .weaponDamageMin = weapon.getDamageMin(),
        .weaponDamageMax = weapon.getDamageMax(),
        .armor = {armorOf(headArmor), armorOf(chestArmor), armorOf(armsArmor), armorOf(legsArmor)},
    };
}

std::string Character::inventoryToString(bool withSellValues) const {
    return inventoryListing(carriedRows(), withSellValues);
}

std::vector<CarriedRow> Character::carriedRows() const {
    std::vector<CarriedRow> carried;
    carried.reserve(static_cast<std::size_t>(inventory.size()));
    inventory.forEach([&](const auto& item) {
        carried.push_back({item.row(), item.getSellValue()});
    });
    return carried;
}

std::string Character::toSaveString() const {
    return recordText(saveRecord());
}

HeroLineRecord Character::saveRecord() const {
    // The names in the record view this character's strings, so it must not outlive them; the
    // armour follows the same head, chest, arms, legs order as armorSlotFor.
    return {.hero = {.name = name,
                     .distanceTravelled = distanceTravelled,
                     .gold = gold,
                     .level = level,
                     .exp = exp,
                     .strength = strength,
                     .vitality = vitality,
                     .dexterity = dexterity,
                     .intelligence = intelligence,
                     .hp = hp,
                     .stamina = stamina,
                     .statPoints = statPoints},
            .weapon = weapon.saveRecord(),
            .armour = {headArmor.saveRecord(), chestArmor.saveRecord(), armsArmor.saveRecord(),
                       legsArmor.saveRecord()}};
}
