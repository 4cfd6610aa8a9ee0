#pragma once

#include <string>

#include "core/generator.h"
#include "screens/battle_screens.h"

// The Demon Lord Urizen, met once in the final battle; its figures are drawn from its level.
// Only its hit points change after it is made.
class Boss {
public:
    // A level below 1 is taken as 1: every figure is drawn modulo the level.
    Boss(Generator& generator, int requestedLevel);
    virtual ~Boss() = default;
    Boss(const Boss&) = default;
    Boss& operator=(const Boss&) = default;
    Boss(Boss&&) = default;
    Boss& operator=(Boss&&) = default;

    const std::string& getName() const { return name; }
    int getLevel() const { return level; }
    int getHp() const { return hp; }
    int getHpMax() const { return hpMax; }
    int getDamageMin() const { return damageMin; }
    int getDamageMax() const { return damageMax; }
    int getDefence() const { return defence; }
    int getAccuracy() const { return accuracy; }

    void takeDamage(int amount);
    bool isAlive() const { return hp > 0; }
    // damageMin plus 0 to damageMax - 1: one draw.
    int rollDamage(Generator& generator) const;
    int getExpReward() const;
    // " ~The Demon Lord Urizen | Level: 21 | Hp: 84 / 84 | Damage: 105 - 168 | ...\n"
    std::string toBattleString() const;
    // The foe as the target list's row shows it.
    FoeRow battleRow() const;

private:
    std::string name;
    int level = 1;
    int hp = 0;
    int hpMax = 0;
    int damageMin = 0;
    int damageMax = 0;
    int defence = 0;
    int accuracy = 0;
};
