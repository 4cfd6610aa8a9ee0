#pragma once

#include <string>

#include "core/generator.h"
#include "items/armor.h"
#include "items/inventory.h"
#include "items/weapon.h"
#include "save/save_records.h"
#include "screens/character_sheet.h"
#include "screens/town_screens.h"

// The player's hero: primary stats, the combat figures derived from them, the
// experience curve, the carried inventory and the five equipped pieces.
// Copying a character copies everything, its inventory items included.
class Character {
public:
    Character();
    // Rebuilds a saved hero; the derived figures are computed afresh, so the saved
    // hp stays while stamina becomes its maximum.
    explicit Character(const HeroRecord& saved);
    virtual ~Character() = default;
    Character(const Character&) = default;
    Character& operator=(const Character&) = default;
    Character(Character&&) = default;
    Character& operator=(Character&&) = default;

    // Turns this character into a new level-1 hero called name.
    void initialize(const std::string& newName);
    void updateStats();
    // The new level, or a refusal for want of experience.
    LevelUpReport levelUp();
    // The stats as the level-up menu numbers them.
    static constexpr int StrengthStat = 1;
    static constexpr int VitalityStat = 2;
    static constexpr int DexterityStat = 3;
    static constexpr int IntelligenceStat = 4;
    StatReport addToStat(int stat, int amount);

    void takeDamage(int amount);
    bool isAlive() const { return hp > 0; }
    void rest() { hp = hpMax; }
    void gainExp(int amount);
    void gainGold(int amount);
    void payGold(int amount);
    void incrementDistance();
    int rollDamage(Generator& generator) const;

    // Equipment and inventory.
    // Equipped, or why not.
    EquipReport equipItem(int index);
    int getArmorDefenceTotal() const;
    // A bad index is a caller's mistake, thrown as out_of_range.
    const Item* getItem(int index) const;
    // False for a bad index, which removes nothing.
    bool removeItem(int index);
    void addItem(const Item& item);
    // Keeps a piece as it is, without copying its name: how a load fills the bags.
    void addItem(Weapon&& piece);
    void addItem(Armor&& piece);
    // Makes room for count items in all, so that they are added without moving any.
    void reserveItems(int count);
    int getInventorySize() const { return inventory.size(); }
    void setWeapon(Weapon newWeapon);
    void setHeadArmor(Armor armor);
    void setChestArmor(Armor armor);
    void setArmsArmor(Armor armor);
    void setLegsArmor(Armor armor);

    // Displays and the save record.
    // Everything the character sheet shows.
    CharacterSheet characterSheet() const;
    std::string inventoryToString(bool withSellValues) const;
    // The carried items as the lists show them, numbered from 0.
    std::vector<CarriedRow> carriedRows() const;
    // The first line of the hero's block in the save file.
    std::string toSaveString() const;
    // That line as a record: the hero and its equipment, viewing their names here.
    HeroLineRecord saveRecord() const;
    // Calls visit with every carried item in order, as the Weapon or Armor it is.
    template <typename Visit> void forEachCarried(Visit visit) const { inventory.forEach(visit); }

    const std::string& getName() const { return name; }
    int getDistanceTravelled() const { return distanceTravelled; }
    int getGold() const { return gold; }
    int getLevel() const { return level; }
    int getExp() const { return exp; }
    int getExpNext() const { return expNext; }
    int getHp() const { return hp; }
    int getHpMax() const { return hpMax; }
    int getStamina() const { return stamina; }
    int getStaminaMax() const { return staminaMax; }
    int getDamageMin() const { return damageMin; }
    int getDamageMax() const { return damageMax; }
    int getDefence() const { return defence; }
    int getAccuracy() const { return accuracy; }
    int getLuck() const { return luck; }
    int getStatPoints() const { return statPoints; }
    int getStrength() const { return strength; }
    int getVitality() const { return vitality; }
    int getDexterity() const { return dexterity; }
    int getIntelligence() const { return intelligence; }
    const Weapon& getWeapon() const { return weapon; }
    const Armor& getHeadArmor() const { return headArmor; }
    const Armor& getChestArmor() const { return chestArmor; }
    const Armor& getArmsArmor() const { return armsArmor; }
    const Armor& getLegsArmor() const { return legsArmor; }

    // Experience the next level costs at level L.
    static int expForNextLevel(int level);

private:
    Armor* armorSlotFor(int type);

    int distanceTravelled = 0;
    Inventory inventory;
    Weapon weapon;
    Armor headArmor;
    Armor chestArmor;
    Armor armsArmor;
    Armor legsArmor;
    int gold = 0;
    std::string name = " ";
    int level = 0;
    int exp = 0;
    int expNext = 0;
    int hp = 0;
    int hpMax = 0;
    int stamina = 0;
    int staminaMax = 0;
    int damageMin = 0;
    int damageMax = 0;
    int defence = 0;
    int accuracy = 0;
    int luck = 0;
    int statPoints = 0;
    int strength = 0;
    int vitality = 0;
    int dexterity = 0;
    int intelligence = 0;
};
